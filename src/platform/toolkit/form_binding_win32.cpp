#include "platform/toolkit/form_binding_win32.h"

#include <commctrl.h>

#include <algorithm>
#include <system_error>

#include "platform/toolkit/application.h"
#include "platform/toolkit/check_box.h"
#include "platform/toolkit/drawing_colours.h"
#include "platform/toolkit/error_report.h"
#include "platform/toolkit/label.h"
#include "platform/toolkit/window_styles_win32.h"
#include "platform/toolkit/window_system.h"

namespace quillmere::toolkit {
namespace {

constexpr wchar_t kFormClassName[] = L"QuillmereForm";
// Above the dialog manager's own command ids (IDOK = 1 to IDCONTINUE = 11), so Enter and
// Escape never pass for a click on one of the controls.
constexpr int kFirstControlId = 1000;
constexpr UINT_PTR kSubclassId = 1;
// The system menu's own commands start at SC_SIZE (0xF000) and the system keeps the low four
// bits of a command for itself: ours are multiples of 16 well below.
constexpr UINT kFirstSystemMenuCommand = 0x0100;
constexpr UINT kSystemMenuCommandStep = 0x10;

HINSTANCE ModuleInstance() { return ::GetModuleHandleW(nullptr); }

int SignedLow(LPARAM value) { return static_cast<short>(LOWORD(static_cast<DWORD_PTR>(value))); }
int SignedHigh(LPARAM value) { return static_cast<short>(HIWORD(static_cast<DWORD_PTR>(value))); }

ShiftState KeyboardShiftState() {
    return {::GetKeyState(VK_SHIFT) < 0, ::GetKeyState(VK_CONTROL) < 0, ::GetKeyState(VK_MENU) < 0};
}

RECT WorkAreaNear(const RECT& area) {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    ::GetMonitorInfoW(::MonitorFromRect(&area, MONITOR_DEFAULTTONEAREST), &info);
    return info.rcWork;
}

// The dialog manager keeps a typed character from a window that does not ask for it, and
// takes it for a mnemonic or drops it; the key-press handlers must see every one, the
// shortcuts' control characters included.
LRESULT CharactersWanted(LPARAM pendingMessage) {
    const auto* pending = reinterpret_cast<const MSG*>(pendingMessage);
    return pending != nullptr && pending->message == WM_CHAR ? DLGC_WANTCHARS : 0;
}

}  // namespace

// The window of one control; the model calls it after each change of the control.
class FormBinding::ControlPeer final : public Peer {
public:
    ControlPeer(FormBinding& owner, Control& model) : binding(owner), control(model) {}
    void Sync(Change what) override { binding.SyncControl(*this, what); }

    FormBinding& binding;
    Control& control;
    HWND window = nullptr;
    // Whether a leave notification is requested for the pointer's current stay.
    bool trackingLeave = false;
};

FormBinding::FormBinding(Form& form)
    : form_(form), dpi_(resolution_.OfSystem()), highContrast_(form.App().System().HighContrast()) {
    INITCOMMONCONTROLSEX commonControls{};
    commonControls.dwSize = sizeof(commonControls);
    commonControls.dwICC = ICC_STANDARD_CLASSES;
    ::InitCommonControlsEx(&commonControls);

    ApplyBackground();
    CreateFormWindow();
    // From here on the form's text is measured at its window's resolution.
    Peer* const previousPeer = form_.AttachedPeer();
    form_.AttachPeer(this);
    try {
        AdoptWindowDpi();
        CreateControlWindows();
    } catch (...) {
        form_.AttachPeer(previousPeer);
        throw;
    }
    for (const auto& peer : controls_) peer->control.AttachPeer(peer.get());
    if (form_.Visible()) ShowFormWindow();
}

FormBinding::~FormBinding() {
    form_.AttachPeer(nullptr);
    for (const auto& peer : controls_) {
        peer->control.AttachPeer(nullptr);
        if (peer->window != nullptr) ::RemoveWindowSubclass(peer->window, ControlProc, kSubclassId);
    }
    // The windows' last messages go to the default handling, not to a half-gone binding.
    if (window_) ::SetWindowLongPtrW(window_.Get(), GWLP_USERDATA, 0);
    window_.Reset();
}

HWND FormBinding::WindowOf(const Control& control) const {
    const ControlPeer* peer = PeerOf(control);
    return peer != nullptr ? peer->window : nullptr;
}

HWND FormBinding::WindowOf(const Form* form) {
    if (form == nullptr) return nullptr;
    const auto* binding = dynamic_cast<const FormBinding*>(form->AttachedPeer());
    return binding != nullptr ? binding->Window() : nullptr;
}

std::optional<int> FormBinding::DpiOf(const Form& form) {
    const auto* binding = dynamic_cast<const FormBinding*>(form.AttachedPeer());
    if (binding == nullptr) return std::nullopt;
    return binding->dpi_;
}

bool FormBinding::IsFormWindow(HWND window) {
    wchar_t className[64] = {};
    if (::GetClassNameW(window, className, static_cast<int>(std::size(className))) == 0) return false;
    return std::wstring_view(className) == kFormClassName;
}

void FormBinding::CreateFormWindow() {
    const HINSTANCE instance = ModuleInstance();
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    if (!::GetClassInfoExW(instance, kFormClassName, &windowClass)) {
        windowClass.lpfnWndProc = WindowProc;
        windowClass.hInstance = instance;
        windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        windowClass.lpszClassName = kFormClassName;
        ::RegisterClassExW(&windowClass);
    }

    // Made at the system's resolution, which is its monitor's as a rule (AdoptWindowDpi).
    const WindowStyle style = FormWindowStyle(form_);
    const Size client = form_.ClientSize();
    const SIZE frame = resolution_.FrameSize({ToDevicePixels(client.width, dpi_), ToDevicePixels(client.height, dpi_)},
                                             style.style, style.exStyle, dpi_);
    // Dialogs stay above the main window; the main window alone has the taskbar button.
    const Form* mainForm = form_.App().MainForm();
    const HWND owner = mainForm != &form_ ? WindowOf(mainForm) : nullptr;
    const HWND window = ::CreateWindowExW(style.exStyle, kFormClassName, form_.Caption().c_str(), style.style,
                                          CW_USEDEFAULT, CW_USEDEFAULT, frame.cx, frame.cy, owner, nullptr, instance,
                                          this);
    if (window == nullptr) {
        throw std::system_error(static_cast<int>(::GetLastError()), std::system_category(), "CreateWindowExW");
    }
    AddSystemMenuCommands();
}

void FormBinding::AddSystemMenuCommands() {
    const auto& commands = form_.SystemMenuCommands();
    if (commands.empty()) return;
    const HMENU menu = ::GetSystemMenu(window_.Get(), FALSE);
    if (menu == nullptr) return;
    ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    for (std::size_t index = 0; index < commands.size(); ++index) {
        ::AppendMenuW(menu, MF_STRING, kFirstSystemMenuCommand + kSystemMenuCommandStep * index,
                      commands[index].caption.c_str());
    }
}

void FormBinding::ShowSystemMenuCommandCaptions() {
    const auto& commands = form_.SystemMenuCommands();
    if (commands.empty()) return;
    const HMENU menu = ::GetSystemMenu(window_.Get(), FALSE);
    if (menu == nullptr) return;
    for (std::size_t index = 0; index < commands.size(); ++index) {
        const UINT id = kFirstSystemMenuCommand + kSystemMenuCommandStep * static_cast<UINT>(index);
        ::ModifyMenuW(menu, id, MF_BYCOMMAND | MF_STRING, id, commands[index].caption.c_str());
    }
}

void FormBinding::ShowSystemMenuCommandStates(HMENU menu) {
    for (std::size_t index = 0; index < form_.SystemMenuCommands().size(); ++index) {
        const UINT state = form_.SystemMenuCommandAvailable(index) ? MF_ENABLED : MF_GRAYED;
        ::EnableMenuItem(menu, kFirstSystemMenuCommand + kSystemMenuCommandStep * index, MF_BYCOMMAND | state);
    }
}

bool FormBinding::HandleSystemCommand(WPARAM command) {
    const auto id = static_cast<UINT>(command & 0xFFF0);
    const std::size_t count = form_.SystemMenuCommands().size();
    if (id < kFirstSystemMenuCommand || id >= kFirstSystemMenuCommand + kSystemMenuCommandStep * count) return false;
    form_.RaiseSystemMenuCommand((id - kFirstSystemMenuCommand) / kSystemMenuCommandStep);
    return true;
}

void FormBinding::CreateControlWindows() {
    // Creation order is the z-order, which is the order Tab follows.
    std::vector<Control*> order = form_.TabSequence();
    for (Control* control : form_.Controls()) {
        if (std::find(order.begin(), order.end(), control) == order.end()) order.push_back(control);
    }
    for (Control* control : order) CreateControlWindow(*control);
}

void FormBinding::CreateControlWindow(Control& control) {
    auto peer = std::make_unique<ControlPeer>(*this, control);
    const WindowStyle style = ControlWindowStyle(control);
    const RECT bounds = DeviceRect(control.Bounds());
    const int id = kFirstControlId + static_cast<int>(controls_.size());
    peer->window = ::CreateWindowExW(style.exStyle, ControlWindowClass(control.Kind()), control.Caption().c_str(),
                                     style.style, bounds.left, bounds.top, bounds.right - bounds.left,
                                     bounds.bottom - bounds.top, window_.Get(),
                                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ModuleInstance(), nullptr);
    // A control whose window the system refuses keeps working in the model, unseen.
    if (peer->window != nullptr) {
        const HWND window = peer->window;
        ::SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_.Get(control.GetFont(), dpi_)), FALSE);
        if (control.Kind() == ControlKind::CheckBox) {
            const bool checked = static_cast<const CheckBox&>(control).Checked();
            ::SendMessageW(window, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
        }
        ::SetWindowSubclass(window, ControlProc, kSubclassId, reinterpret_cast<DWORD_PTR>(peer.get()));
    }
    controls_.push_back(std::move(peer));
}

// ---- Model to windows ----

void FormBinding::Sync(Change what) {
    const HWND window = window_.Get();
    if (window == nullptr) return;
    switch (what) {
    case Change::Caption:
        ::SetWindowTextW(window, form_.Caption().c_str());
        ShowSystemMenuCommandCaptions();
        break;
    case Change::Bounds: ApplyClientSize(); break;
    case Change::Colour: ApplyBackground(); break;
    case Change::Visible:
        if (form_.Visible()) {
            ShowFormWindow();
        } else {
            ::ShowWindow(window, SW_HIDE);
        }
        break;
    case Change::Enabled: ::EnableWindow(window, form_.Enabled() ? TRUE : FALSE); break;
    case Change::Focus: ApplyFocus(); break;
    case Change::Position:
        if (::IsWindowVisible(window)) PlaceFormWindow();
        break;
    case Change::Font:
    case Change::Checked:
    case Change::WindowsWanted: break;
    }
}

void FormBinding::SyncControl(ControlPeer& peer, Change what) {
    const HWND window = peer.window;
    if (window == nullptr) return;
    Control& control = peer.control;
    switch (what) {
    case Change::Bounds: {
        const RECT bounds = DeviceRect(control.Bounds());
        ::SetWindowPos(window, nullptr, bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top,
                       SWP_NOZORDER | SWP_NOACTIVATE);
        break;
    }
    case Change::Caption:
        if (control.Kind() == ControlKind::Label) {
            const LONG_PTR style = ::GetWindowLongPtrW(window, GWL_STYLE);
            const DWORD alignment = LabelAlignmentStyle(static_cast<const Label&>(control).Centred());
            ::SetWindowLongPtrW(window, GWL_STYLE, (style & ~static_cast<LONG_PTR>(kLabelAlignmentMask)) | alignment);
        }
        ::SetWindowTextW(window, control.Caption().c_str());
        ::InvalidateRect(window, nullptr, TRUE);
        break;
    case Change::Font:
        ::SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_.Get(control.GetFont(), dpi_)), TRUE);
        // The font's colour is applied when the control asks for its colours.
        ::InvalidateRect(window, nullptr, TRUE);
        break;
    case Change::Visible: {
        const bool hadFocus = ::GetFocus() == window;
        ::ShowWindow(window, control.Visible() ? SW_SHOWNA : SW_HIDE);
        LeaveFocusIfLost(window, hadFocus);
        break;
    }
    case Change::Enabled: {
        const bool hadFocus = ::GetFocus() == window;
        ::EnableWindow(window, control.Enabled() ? TRUE : FALSE);
        LeaveFocusIfLost(window, hadFocus);
        break;
    }
    case Change::Checked:
        if (control.Kind() == ControlKind::CheckBox) {
            const bool checked = static_cast<const CheckBox&>(control).Checked();
            ::SendMessageW(window, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
        }
        break;
    case Change::Colour:
    case Change::Focus:
    case Change::Position:
    case Change::WindowsWanted: break;
    }
}

void FormBinding::ApplyClientSize() {
    const SIZE frame = FrameSizeAt(dpi_);
    ::SetWindowPos(window_.Get(), nullptr, 0, 0, frame.cx, frame.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

SIZE FormBinding::FrameSizeAt(int dpi) {
    const HWND window = window_.Get();
    const Size client = form_.ClientSize();
    return resolution_.FrameSize({ToDevicePixels(client.width, dpi), ToDevicePixels(client.height, dpi)},
                                 static_cast<DWORD>(::GetWindowLongPtrW(window, GWL_STYLE)),
                                 static_cast<DWORD>(::GetWindowLongPtrW(window, GWL_EXSTYLE)), dpi);
}

void FormBinding::AdoptWindowDpi() {
    // A window made on a monitor of another resolution than the system's takes that one.
    if (const int dpi = resolution_.OfWindow(window_.Get()).value_or(dpi_); dpi != dpi_) {
        dpi_ = dpi;
        ApplyClientSize();
    }
    // The model may have been measured before there was a window, or on another screen.
    form_.FitControlsToText();
}

void FormBinding::ChangeDpi(int dpi, const RECT& suggested) {
    dpi_ = dpi;
    // The labels measure their text in the fonts of the new resolution first, so that each
    // child is then placed once, in its final size.
    form_.FitControlsToText();
    for (const auto& peer : controls_) {
        const HWND child = peer->window;
        if (child == nullptr) continue;
        ::SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_.Get(peer->control.GetFont(), dpi_)), FALSE);
        const RECT bounds = DeviceRect(peer->control.Bounds());
        ::SetWindowPos(child, nullptr, bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top,
                       SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // The system's suggestion keeps the window where the user dragged it, at its new size.
    ::SetWindowPos(window_.Get(), nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                   suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    ::RedrawWindow(window_.Get(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void FormBinding::ApplyBackground() {
    backgroundColour_ = ToColorRef(BackgroundColourOf(form_, highContrast_));
    background_.Reset(::CreateSolidBrush(backgroundColour_));
    if (window_) {
        ::RedrawWindow(window_.Get(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
}

void FormBinding::ShowFormWindow() {
    PlaceFormWindow();
    ::ShowWindow(window_.Get(), SW_SHOW);
    ApplyFocus();
}

void FormBinding::PlaceFormWindow() {
    const int dpiBefore = dpi_;
    MoveToPlace();
    // Placed on a monitor of another resolution (a dialog over a main window on another
    // screen), a window the system did not tell, being hidden, takes it all the same.
    const HWND window = window_.Get();
    if (const int dpi = resolution_.OfWindow(window).value_or(dpi_); dpi != dpi_) {
        RECT frame{};
        ::GetWindowRect(window, &frame);
        const SIZE size = FrameSizeAt(dpi);
        ChangeDpi(dpi, {frame.left, frame.top, frame.left + size.cx, frame.top + size.cy});
    }
    // At another resolution it has another size, to be centred anew.
    if (dpi_ != dpiBefore) MoveToPlace();
}

void FormBinding::MoveToPlace() {
    const HWND window = window_.Get();
    RECT frame{};
    ::GetWindowRect(window, &frame);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;

    RECT area{};
    switch (form_.Position()) {
    case FormPosition::Designed: return;
    case FormPosition::MainFormCenter:
        if (const HWND main = WindowOf(form_.App().MainForm());
            main != nullptr && main != window && ::IsWindowVisible(main) && !::IsIconic(main)) {
            ::GetWindowRect(main, &area);
            break;
        }
        area = WorkAreaNear(frame);
        break;
    case FormPosition::ScreenCenter: area = WorkAreaNear(frame); break;
    }
    const RECT work = WorkAreaNear(area);
    int left = area.left + (area.right - area.left - width) / 2;
    int top = area.top + (area.bottom - area.top - height) / 2;
    // Centred on a main window near the screen's edge, a dialog still stays on the screen;
    // a window larger than the work area keeps its title bar and left edge on it.
    left = std::max<int>(work.left, std::min<int>(left, work.right - width));
    top = std::max<int>(work.top, std::min<int>(top, work.bottom - height));
    ::SetWindowPos(window, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

HWND FormBinding::FocusTarget() const {
    const Control* active = form_.ActiveControl();
    const ControlPeer* peer = active != nullptr ? PeerOf(*active) : nullptr;
    if (peer != nullptr && peer->window != nullptr && ::IsWindowVisible(peer->window) &&
        ::IsWindowEnabled(peer->window)) {
        return peer->window;
    }
    return window_.Get();
}

void FormBinding::ApplyFocus() {
    const HWND window = window_.Get();
    if (!::IsWindowVisible(window) || !::IsWindowEnabled(window)) return;  // applied when shown or enabled
    const HWND target = FocusTarget();
    // Also the way out of the focus's own notification: it is already where the model says.
    if (::GetFocus() == target) return;
    if (::GetForegroundWindow() != window) ::SetForegroundWindow(window);
    ::SetFocus(target);
}

void FormBinding::LeaveFocusIfLost(HWND child, bool hadFocus) {
    // A hidden or disabled control cannot keep the keys: the next control in the tab order
    // takes them, as the dialog manager would pass them on, else the form.
    if (!hadFocus || (::IsWindowVisible(child) && ::IsWindowEnabled(child))) return;
    const HWND window = window_.Get();
    if (!::IsWindowVisible(window)) return;
    const HWND next = ::GetNextDlgTabItem(window, child, FALSE);
    // The program moved it, not the user: the model takes the new place before the window
    // does, so the move is not announced as the user's.
    if (ControlPeer* peer = next != child ? PeerOf(next) : nullptr; peer != nullptr) {
        form_.SetActiveControl(&peer->control);
        return;
    }
    ::SetFocus(window);
}

FormBinding::ControlPeer* FormBinding::PeerOf(HWND child) const {
    if (child == nullptr) return nullptr;
    const auto found =
        std::find_if(controls_.begin(), controls_.end(), [child](const auto& peer) { return peer->window == child; });
    return found == controls_.end() ? nullptr : found->get();
}

FormBinding::ControlPeer* FormBinding::PeerOf(const Control& control) const {
    const auto found = std::find_if(controls_.begin(), controls_.end(),
                                    [&control](const auto& peer) { return &peer->control == &control; });
    return found == controls_.end() ? nullptr : found->get();
}

RECT FormBinding::DeviceRect(const Rect& bounds) const {
    const int left = ToDevicePixels(bounds.left, dpi_);
    const int top = ToDevicePixels(bounds.top, dpi_);
    return {left, top, left + ToDevicePixels(bounds.width, dpi_), top + ToDevicePixels(bounds.height, dpi_)};
}

MouseEvent FormBinding::DesignMouseEvent(LPARAM position, WPARAM keys, MouseButton button) const {
    MouseEvent event;
    event.x = ToDesignPixels(SignedLow(position), dpi_);
    event.y = ToDesignPixels(SignedHigh(position), dpi_);
    event.button = button;
    event.shift = {(keys & MK_SHIFT) != 0, (keys & MK_CONTROL) != 0, ::GetKeyState(VK_MENU) < 0};
    return event;
}

// ---- Windows to model ----

namespace {

// Nothing may unwind through the window system: a failure a handler leaves uncaught is shown
// by the application's error report, as for every event, and the program goes on.
template <typename Handle>
LRESULT Guarded(Application& application, Handle handle) {
    LRESULT result = 0;
    RunReportingFailures(application, [&] { result = handle(); });
    return result;
}

}  // namespace

LRESULT CALLBACK FormBinding::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* binding = static_cast<FormBinding*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(binding));
        binding->window_.Reset(window);
    }
    auto* binding = reinterpret_cast<FormBinding*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (binding == nullptr) return ::DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        // Destroyed by someone else: the binding must not destroy it again.
        ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        (void)binding->window_.Release();
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
    return Guarded(binding->form_.App(), [&] { return binding->HandleFormMessage(message, wParam, lParam); });
}

LRESULT FormBinding::HandleFormMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND window = window_.Get();
    switch (message) {
    case WM_ERASEBKGND: {
        RECT client{};
        ::GetClientRect(window, &client);
        ::FillRect(reinterpret_cast<HDC>(wParam), &client, background_.Get());
        return 1;
    }
    case WM_CTLCOLORSTATIC: return ControlColours(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_CTLCOLORBTN:
        // The corners around a push button show the form.
        return reinterpret_cast<LRESULT>(background_.Get());
    case WM_DRAWITEM:
        if (DrawLink(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam))) return TRUE;
        break;
    case WM_SYSCOLORCHANGE:
    case WM_SETTINGCHANGE:
        // A high-contrast theme went on or off, or its colours changed: everything is
        // painted again in the colours that hold now.
        highContrast_ = form_.App().System().HighContrast();
        ApplyBackground();
        break;
    case WM_HELP: {
        // F1: the control with the focus is named, or the form itself.
        const auto* info = reinterpret_cast<const HELPINFO*>(lParam);
        const ControlPeer* about = info != nullptr && info->iContextType == HELPINFO_WINDOW
                                       ? PeerOf(static_cast<HWND>(info->hItemHandle))
                                       : nullptr;
        form_.RaiseHelp(about != nullptr ? &about->control : nullptr, KeyboardShiftState());
        return TRUE;
    }
    case WM_COMMAND: HandleCommand(wParam, lParam); return 0;
    case WM_SETFOCUS:
        // Activation gives the focus to the form's window; it belongs to the active control.
        if (const HWND target = FocusTarget(); target != window) ::SetFocus(target);
        return 0;
    case WM_MOUSEMOVE:
        // Also reached over a disabled control, which gets no mouse input of its own.
        form_.DispatchPointerMove(nullptr, DesignMouseEvent(lParam, wParam, MouseButton::Left));
        return 0;
    case WM_LBUTTONDOWN: form_.RaiseMouseDown(DesignMouseEvent(lParam, wParam, MouseButton::Left)); return 0;
    case WM_RBUTTONDOWN: form_.RaiseMouseDown(DesignMouseEvent(lParam, wParam, MouseButton::Right)); return 0;
    case WM_MBUTTONDOWN: form_.RaiseMouseDown(DesignMouseEvent(lParam, wParam, MouseButton::Middle)); return 0;
    case WM_LBUTTONUP: {
        RECT client{};
        ::GetClientRect(window, &client);
        const POINT point{SignedLow(lParam), SignedHigh(lParam)};
        if (::PtInRect(&client, point)) form_.RaiseClick();
        return 0;
    }
    // A key held with Alt comes as a system key; the handlers see it all the same.
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
        auto key = static_cast<std::uint16_t>(wParam);
        form_.RaiseKeyDown(key, KeyboardShiftState());
        if (key == 0) return 0;
        wParam = key;
        break;
    }
    case WM_CHAR: {
        auto key = static_cast<wchar_t>(wParam);
        form_.RaiseKeyPress(key);
        if (key == 0) return 0;
        wParam = static_cast<WPARAM>(key);
        break;
    }
    case WM_GETDLGCODE: return ::DefWindowProcW(window, message, wParam, lParam) | CharactersWanted(lParam);
    case WM_CLOSE: HandleClose(); return 0;
    case WM_INITMENUPOPUP:
        // The system menu opens: its commands show whether they can be chosen now.
        if (HIWORD(lParam) != 0) ShowSystemMenuCommandStates(reinterpret_cast<HMENU>(wParam));
        break;
    case WM_SYSCOMMAND:
        if (HandleSystemCommand(wParam)) return 0;
        break;
    case WM_DPICHANGED:
        // Moved to a monitor of another resolution (or its resolution changed).
        if (lParam != 0) ChangeDpi(LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    default: break;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK FormBinding::ControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                          UINT_PTR /*subclassId*/, DWORD_PTR peerData) {
    auto* peer = reinterpret_cast<ControlPeer*>(peerData);
    if (message == WM_NCDESTROY) {
        ::RemoveWindowSubclass(window, ControlProc, kSubclassId);
        return ::DefSubclassProc(window, message, wParam, lParam);
    }
    return Guarded(peer->binding.form_.App(),
                   [&] { return peer->binding.HandleControlMessage(*peer, message, wParam, lParam); });
}

LRESULT FormBinding::HandleControlMessage(ControlPeer& peer, UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND window = peer.window;
    Control& control = peer.control;
    switch (message) {
    case WM_MOUSEMOVE:
        if (!peer.trackingLeave) {
            TRACKMOUSEEVENT track{};
            track.cbSize = sizeof(track);
            track.dwFlags = TME_LEAVE;
            track.hwndTrack = window;
            peer.trackingLeave = ::TrackMouseEvent(&track) != FALSE;
        }
        form_.DispatchPointerMove(&control, DesignMouseEvent(lParam, wParam, MouseButton::Left));
        break;
    case WM_MOUSELEAVE:
        peer.trackingLeave = false;
        form_.DispatchPointerLeave(&control);
        break;
    // The control's own handling follows, so a left press still ticks a box or clicks.
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: control.RaiseMouseDown(DesignMouseEvent(lParam, wParam, MouseButton::Left)); break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK: control.RaiseMouseDown(DesignMouseEvent(lParam, wParam, MouseButton::Right)); break;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK: control.RaiseMouseDown(DesignMouseEvent(lParam, wParam, MouseButton::Middle)); break;
    // A key held with Alt comes as a system key; the handlers see it all the same.
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
        auto key = static_cast<std::uint16_t>(wParam);
        control.RaiseKeyDown(key, KeyboardShiftState());
        if (key == 0) return 0;
        wParam = key;
        break;
    }
    case WM_CHAR: {
        auto key = static_cast<wchar_t>(wParam);
        control.RaiseKeyPress(key);
        if (key == 0) return 0;
        wParam = static_cast<WPARAM>(key);
        break;
    }
    case WM_GETDLGCODE:
        if (control.Kind() != ControlKind::Label) {
            return ::DefSubclassProc(window, message, wParam, lParam) | CharactersWanted(lParam);
        }
        break;
    case WM_SETFOCUS: {
        const LRESULT result = ::DefSubclassProc(window, message, wParam, lParam);
        // Only a move of the focus to another control is the user's: the focus that comes
        // back with the window, or that code placed, is not announced again.
        if (form_.ActiveControl() != &control) {
            form_.SetActiveControl(&control);
            control.RaiseFocus();
        }
        return result;
    }
    case WM_GETOBJECT:
        if (const LRESULT answer = accessibility_.Answer(window, control.Kind(), wParam, lParam); answer != 0) {
            return answer;
        }
        break;
    case WM_SETCURSOR:
        if (LOWORD(lParam) == HTCLIENT && control.GetCursor() == Cursor::Hand) {
            ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
            return TRUE;
        }
        break;
    default: break;
    }
    return ::DefSubclassProc(window, message, wParam, lParam);
}

void FormBinding::HandleCommand(WPARAM wParam, LPARAM lParam) {
    const auto from = reinterpret_cast<HWND>(lParam);
    if (from == nullptr) {
        // Enter in a form: the dialog manager asks for the default button, which is the
        // focused push button, as in a dialog.
        if (LOWORD(wParam) == IDOK) {
            const ControlPeer* focused = PeerOf(::GetFocus());
            if (focused != nullptr &&
                (focused->control.Kind() == ControlKind::Button || focused->control.Kind() == ControlKind::Link)) {
                focused->control.UserClick();
            }
        }
        return;
    }
    const ControlPeer* peer = PeerOf(from);
    if (peer == nullptr) return;
    const WORD code = HIWORD(wParam);
    switch (peer->control.Kind()) {
    case ControlKind::CheckBox:
    case ControlKind::Button:
    case ControlKind::Link:
        // The model toggles a box and the tick comes back through Sync: one path for the
        // user and for code.
        if (code == BN_CLICKED) peer->control.UserClick();
        break;
    case ControlKind::Label:
        if (code == STN_CLICKED) peer->control.UserClick();
        break;
    }
}

LRESULT FormBinding::ControlColours(HDC dc, HWND child) {
    const ControlPeer* peer = PeerOf(child);
    ::SetBkMode(dc, TRANSPARENT);
    ::SetBkColor(dc, backgroundColour_);
    if (peer != nullptr) {
        const Control& control = peer->control;
        ::SetTextColor(dc, ToColorRef(TextColourOf(control, highContrast_)));
    }
    return reinterpret_cast<LRESULT>(background_.Get());
}

bool FormBinding::DrawLink(const DRAWITEMSTRUCT& item) {
    const ControlPeer* peer = PeerOf(item.hwndItem);
    if (peer == nullptr || peer->control.Kind() != ControlKind::Link) return false;
    const auto& link = static_cast<const Label&>(peer->control);
    const HDC dc = item.hDC;
    ::FillRect(dc, &item.rcItem, background_.Get());
    const HGDIOBJ previousFont = ::SelectObject(dc, fonts_.Get(link.GetFont(), dpi_));
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, ToColorRef(TextColourOf(link, highContrast_)));
    RECT text = item.rcItem;
    const std::wstring& caption = link.Caption();
    ::DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text,
                (link.Centred() ? DT_CENTER : DT_LEFT) | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    // The system hides focus rectangles until the keyboard is used, and says so here.
    if ((item.itemState & ODS_FOCUS) != 0 && (item.itemState & ODS_NOFOCUSRECT) == 0) {
        ::DrawFocusRect(dc, &item.rcItem);
    }
    ::SelectObject(dc, previousFont);
    return true;
}

void FormBinding::HandleClose() {
    Application& application = form_.App();
    if (application.MainForm() == &form_) {
        form_.RaiseClose();
        // The window goes with the binding, after the message loop has ended.
        if (!application.Terminated()) application.Terminate();
        return;
    }
    // Without a system menu a form has no close box; Alt+F4 must not hide a notice and
    // leave the main window disabled behind it.
    if (!form_.GetBorderIcons().systemMenu) return;
    form_.RaiseClose();
    form_.Hide();
}

}  // namespace quillmere::toolkit
