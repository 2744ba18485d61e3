#include "platform/toolkit/window_system_win32.h"

#include <commdlg.h>

#include <string>

#include "platform/toolkit/device_context_win32.h"
#include "platform/toolkit/form_binding_win32.h"
#include "platform/toolkit/window_styles_win32.h"

namespace quillmere::toolkit {

Win32WindowSystem::Win32WindowSystem() : measuringDc_(::CreateCompatibleDC(nullptr)) {
    customColours_.fill(RGB(255, 255, 255));
}

Size Win32WindowSystem::MeasureText(const Form& on, const Font& font, std::wstring_view text) {
    const HDC dc = measuringDc_.Get();
    if (dc == nullptr) return {};
    // Glyph widths do not grow in proportion to the font's height: text is measured in the
    // very font the window draws with, never at 96 dpi and scaled.
    const int dpi = FormBinding::DpiOf(on).value_or(resolution_.OfSystem());
    const SelectedObject selected(dc, fonts_.Get(font, dpi));
    if (text.empty()) {
        TEXTMETRICW metrics{};
        ::GetTextMetricsW(dc, &metrics);
        return {0, ToDesignPixelsCovering(metrics.tmHeight, dpi)};
    }
    // The same layout rules as the label's own drawing (an ampersand marks a mnemonic).
    RECT bounds{0, 0, 0, 0};
    ::DrawTextW(dc, text.data(), static_cast<int>(text.size()), &bounds, DT_CALCRECT | DT_SINGLELINE);
    return {ToDesignPixelsCovering(bounds.right - bounds.left, dpi),
            ToDesignPixelsCovering(bounds.bottom - bounds.top, dpi)};
}

void Win32WindowSystem::ShowMessageBox(Form* owner, std::wstring_view text, std::wstring_view caption,
                                       MessageIcon icon) {
    const std::wstring textZ(text);
    const std::wstring captionZ(caption);
    UINT type = MB_OK;
    if (icon == MessageIcon::Information) type |= MB_ICONINFORMATION;
    if (icon == MessageIcon::Error) type |= MB_ICONERROR;
    ::MessageBoxW(FormBinding::WindowOf(owner), textZ.c_str(), captionZ.c_str(), type);
}

bool Win32WindowSystem::AskYesNo(Form* owner, std::wstring_view text, std::wstring_view caption) {
    const std::wstring textZ(text);
    const std::wstring captionZ(caption);
    return ::MessageBoxW(FormBinding::WindowOf(owner), textZ.c_str(), captionZ.c_str(), MB_YESNO | MB_ICONQUESTION) ==
           IDYES;
}

std::optional<Colour> Win32WindowSystem::ChooseColour(Form* owner, Colour initial) {
    CHOOSECOLORW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = FormBinding::WindowOf(owner);
    dialog.rgbResult = ToColorRef(initial);
    dialog.lpCustColors = customColours_.data();
    dialog.Flags = CC_RGBINIT;
    const auto chooseColour = commonDialogs_.Find<decltype(::ChooseColorW)>("ChooseColorW");
    if (chooseColour == nullptr || !chooseColour(&dialog)) return std::nullopt;
    return static_cast<Colour>(dialog.rgbResult & 0x00FFFFFF);
}

void Win32WindowSystem::PostQuit() { ::PostQuitMessage(0); }

bool Win32WindowSystem::HighContrast() const {
    HIGHCONTRASTW contrast{};
    contrast.cbSize = sizeof(contrast);
    return ::SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(contrast), &contrast, 0) != FALSE &&
           (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

int Win32WindowSystem::RunMessageLoop() {
    MSG message{};
    for (;;) {
        const BOOL got = ::GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) return static_cast<int>(message.wParam);
        if (got == -1) return -1;
        DispatchThroughActiveForm(message);
    }
}

void DispatchThroughActiveForm(MSG& message) {
    // The dialog manager moves the focus on Tab and the arrow keys and passes every other
    // key, translated, to the focused window: WM_KEYDOWN and WM_CHAR still reach the
    // control's handlers. The buttons, boxes and forms ask for every character, so the
    // dialog manager neither drops one nor takes it for a mnemonic.
    const HWND active = ::GetActiveWindow();
    if (active != nullptr && FormBinding::IsFormWindow(active) && ::IsDialogMessageW(active, &message)) return;
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
}

}  // namespace quillmere::toolkit
