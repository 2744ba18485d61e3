#include "platform/toolkit/window_styles_win32.h"

#include "platform/toolkit/device_context_win32.h"
#include "platform/toolkit/label.h"

namespace quillmere::toolkit {

int ScreenDpi() {
    const WindowDc screen(nullptr);
    const int dpi = screen.Get() != nullptr ? ::GetDeviceCaps(screen.Get(), LOGPIXELSX) : 0;
    return dpi > 0 ? dpi : kDesignDpi;
}

COLORREF ToColorRef(Colour colour) {
    if (colour < 0) return ::GetSysColor(static_cast<int>(colour & 0xFF));
    return static_cast<COLORREF>(colour) & 0x00FFFFFF;
}

WindowStyle FormWindowStyle(const Form& form) {
    const BorderIcons& icons = form.GetBorderIcons();
    WindowStyle result;
    result.exStyle = WS_EX_CONTROLPARENT;
    if (form.GetBorderStyle() == BorderStyle::Dialog) {
        // A dialog frame has no minimise or maximise box, only the system menu if asked.
        result.style = WS_CAPTION | WS_DLGFRAME;
        result.exStyle |= WS_EX_DLGMODALFRAME;
        if (icons.systemMenu) result.style |= WS_SYSMENU;
    } else {
        // Fixed single border: no sizing frame.
        result.style = WS_CAPTION | WS_BORDER;
        if (icons.systemMenu) {
            result.style |= WS_SYSMENU;
            if (icons.minimize) result.style |= WS_MINIMIZEBOX;
            if (icons.maximize) result.style |= WS_MAXIMIZEBOX;
        }
    }
    result.style |= WS_CLIPCHILDREN;
    return result;
}

WindowStyle ControlWindowStyle(const Control& control) {
    WindowStyle result;
    result.style = WS_CHILD;
    if (control.Visible()) result.style |= WS_VISIBLE;
    if (!control.Enabled()) result.style |= WS_DISABLED;
    if (control.TabOrder() >= 0) result.style |= WS_TABSTOP;
    switch (control.Kind()) {
    case ControlKind::CheckBox:
        // Not an automatic box: the model owns the tick and the binding mirrors it.
        result.style |= BS_CHECKBOX;
        break;
    case ControlKind::Button: result.style |= BS_PUSHBUTTON; break;
    case ControlKind::Label:
        result.style |= SS_NOTIFY | LabelAlignmentStyle(static_cast<const Label&>(control).Centred());
        break;
    case ControlKind::Link:
        // A push button the form draws as text: the system gives it the focus, Enter and
        // Space, and tells screen readers it can be pressed.
        result.style |= BS_OWNERDRAW;
        break;
    }
    return result;
}

const wchar_t* ControlWindowClass(ControlKind kind) {
    switch (kind) {
    case ControlKind::CheckBox:
    case ControlKind::Button:
    case ControlKind::Link: return L"BUTTON";
    case ControlKind::Label: return L"STATIC";
    }
    return L"STATIC";
}

DWORD LabelAlignmentStyle(bool centred) {
    // A label that is narrower than its text (one of fixed size) must clip it, not wrap the
    // last word onto an invisible second line.
    return centred ? SS_CENTER : SS_LEFTNOWORDWRAP;
}

}  // namespace quillmere::toolkit
