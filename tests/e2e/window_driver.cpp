#include "window_driver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>

namespace quillmere::e2e {
namespace {

struct TopWindowSearch {
    DWORD processId;
    const std::wstring* title;
    HWND found;
};

std::wstring WindowText(HWND window) {
    const int length = ::GetWindowTextLengthW(window);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = ::GetWindowTextW(window, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(copied));
    return text;
}

std::wstring ClassName(HWND window) {
    wchar_t name[256] = {};
    const int length = ::GetClassNameW(window, name, 256);
    return std::wstring(name, static_cast<std::size_t>(length));
}

BOOL CALLBACK CollectTopWindow(HWND window, LPARAM parameter) {
    auto& search = *reinterpret_cast<TopWindowSearch*>(parameter);
    if (ProcessOf(window) == search.processId && ::IsWindowVisible(window) && WindowText(window) == *search.title) {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

struct OtherWindowSearch {
    DWORD processId;
    HWND other;
    HWND found;
};

BOOL CALLBACK CollectOtherWindow(HWND window, LPARAM parameter) {
    auto& search = *reinterpret_cast<OtherWindowSearch*>(parameter);
    if (ProcessOf(window) == search.processId && window != search.other && ::IsWindowVisible(window)) {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

struct ChildSearch {
    HWND top;
    std::vector<ControlView>* controls;
};

BOOL CALLBACK CollectChild(HWND window, LPARAM parameter) {
    auto& search = *reinterpret_cast<ChildSearch*>(parameter);
    ControlView view;
    view.window = window;
    view.className = ClassName(window);
    view.caption = WindowText(window);
    RECT screen{};
    ::GetWindowRect(window, &screen);
    POINT corners[2] = {{screen.left, screen.top}, {screen.right, screen.bottom}};
    ::MapWindowPoints(HWND_DESKTOP, search.top, corners, 2);
    view.bounds = {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    view.visible = ::IsWindowVisible(window) != FALSE;
    view.enabled = ::IsWindowEnabled(window) != FALSE;
    view.checked = ::SendMessageW(window, BM_GETCHECK, 0, 0) == BST_CHECKED &&
                   _wcsicmp(view.className.c_str(), L"Button") == 0;
    search.controls->push_back(view);
    return TRUE;
}

INPUT MouseInput(DWORD flags, POINT screen = {}) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    if (flags & MOUSEEVENTF_ABSOLUTE) {
        const int width = ::GetSystemMetrics(SM_CXSCREEN);
        const int height = ::GetSystemMetrics(SM_CYSCREEN);
        input.mi.dx = static_cast<LONG>((screen.x * 65535LL + width / 2) / (width - 1));
        input.mi.dy = static_cast<LONG>((screen.y * 65535LL + height / 2) / (height - 1));
    }
    input.mi.dwFlags = flags;
    return input;
}

INPUT KeyInput(WORD virtualKey, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.wScan = static_cast<WORD>(::MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return input;
}

void Send(std::vector<INPUT> inputs) { ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)); }

}  // namespace

bool IsCheckBox(HWND window) { return (::GetWindowLongPtrW(window, GWL_STYLE) & BS_TYPEMASK) == BS_CHECKBOX; }

DWORD ProcessOf(HWND window) {
    DWORD process = 0;
    if (window != nullptr) ::GetWindowThreadProcessId(window, &process);
    return process;
}

CaptionFont::CaptionFont(int height)
    : font_(::CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"Arial")) {}

CaptionFont::~CaptionFont() { ::DeleteObject(font_); }

SIZE CaptionFont::ExtentOf(const std::wstring& text) const {
    const HDC screen = ::GetDC(nullptr);
    const HGDIOBJ previous = ::SelectObject(screen, font_);
    SIZE extent{};
    ::GetTextExtentPoint32W(screen, text.c_str(), static_cast<int>(text.size()), &extent);
    ::SelectObject(screen, previous);
    ::ReleaseDC(nullptr, screen);
    return extent;
}

bool IsTextControl(const ControlView& control) {
    if (_wcsicmp(control.className.c_str(), L"Static") == 0) return true;
    return _wcsicmp(control.className.c_str(), L"Button") == 0 &&
           (::GetWindowLongPtrW(control.window, GWL_STYLE) & BS_TYPEMASK) == BS_OWNERDRAW;
}

std::optional<HWND> WindowDriver::FindTopWindow(DWORD processId, const std::wstring& title) {
    TopWindowSearch search{processId, &title, nullptr};
    ::EnumWindows(CollectTopWindow, reinterpret_cast<LPARAM>(&search));
    if (search.found == nullptr) return std::nullopt;
    return search.found;
}

std::optional<HWND> WindowDriver::WaitForTopWindow(DWORD processId, const std::wstring& title,
                                                   std::chrono::milliseconds timeout) {
    std::optional<HWND> found;
    WaitUntil([&] { return (found = FindTopWindow(processId, title)).has_value(); }, timeout);
    return found;
}

std::optional<HWND> WindowDriver::FindOtherTopWindow(DWORD processId, HWND other) {
    OtherWindowSearch search{processId, other, nullptr};
    ::EnumWindows(CollectOtherWindow, reinterpret_cast<LPARAM>(&search));
    if (search.found == nullptr) return std::nullopt;
    return search.found;
}

std::wstring WindowDriver::Title() const { return WindowText(top_); }

SIZE WindowDriver::ClientSize() const {
    RECT client{};
    ::GetClientRect(top_, &client);
    return {client.right - client.left, client.bottom - client.top};
}

bool WindowDriver::Enabled() const { return ::IsWindowEnabled(top_) != FALSE; }
bool WindowDriver::Visible() const { return ::IsWindowVisible(top_) != FALSE; }

std::vector<ControlView> WindowDriver::Controls() const {
    std::vector<ControlView> controls;
    ChildSearch search{top_, &controls};
    ::EnumChildWindows(top_, CollectChild, reinterpret_cast<LPARAM>(&search));
    return controls;
}

std::optional<ControlView> WindowDriver::FindControl(const std::wstring& caption) const {
    for (const ControlView& control : Controls()) {
        if (control.caption == caption) return control;
    }
    return std::nullopt;
}

ControlView WindowDriver::Control(const std::wstring& caption) const {
    std::optional<ControlView> control = FindControl(caption);
    if (!control) {
        ADD_FAILURE() << "no control captioned \"" << testing::PrintToString(caption) << "\"";
        return {};
    }
    return *control;
}

POINT WindowDriver::Centre(const ControlView& control) {
    // Left of centre: a check box's caption is hit-tested like its box, and a wide label
    // is sized to its text anyway.
    return {control.bounds.left + std::min<LONG>(8, (control.bounds.right - control.bounds.left) / 2),
            (control.bounds.top + control.bounds.bottom) / 2};
}

POINT WindowDriver::ToScreen(POINT client) const {
    ::ClientToScreen(top_, &client);
    return client;
}

void WindowDriver::MovePointer(POINT client) const { PlacePointer(ToScreen(client)); }

void WindowDriver::PlacePointer(POINT screen) const {
    // A window just mapped may still report the display's pointer where it was before and so
    // move it back there: the move is made again until the pointer stays where it was sent.
    for (int attempt = 0; attempt < 20; ++attempt) {
        Send({MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, screen)});
        Settle();
        POINT now{};
        if (::GetCursorPos(&now) && now.x == screen.x && now.y == screen.y) return;
    }
    ADD_FAILURE() << "the pointer does not stay at " << screen.x << "," << screen.y;
}

void WindowDriver::ClickAt(POINT client, DWORD down, DWORD up) const {
    const POINT screen = ToScreen(client);
    PlacePointer(screen);
    // Each button carries its place too: a press without one lands wherever the pointer is.
    Send({MouseInput(MOUSEEVENTF_MOVE | down | MOUSEEVENTF_ABSOLUTE, screen),
          MouseInput(MOUSEEVENTF_MOVE | up | MOUSEEVENTF_ABSOLUTE, screen)});
    Settle();
}

void WindowDriver::Focus(const ControlView& control) const {
    const DWORD programThread = ::GetWindowThreadProcessId(top_, nullptr);
    const DWORD ownThread = ::GetCurrentThreadId();
    ::AttachThreadInput(ownThread, programThread, TRUE);
    ::SetForegroundWindow(top_);
    ::SetFocus(control.window);
    ::AttachThreadInput(ownThread, programThread, FALSE);
    Settle();
}

HWND WindowDriver::FocusedWindow() const {
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    ::GetGUIThreadInfo(::GetWindowThreadProcessId(top_, nullptr), &info);
    return info.hwndFocus;
}

void WindowDriver::PressKey(WORD virtualKey, std::vector<WORD> modifiers) const {
    std::vector<INPUT> inputs;
    for (WORD modifier : modifiers) inputs.push_back(KeyInput(modifier, false));
    inputs.push_back(KeyInput(virtualKey, false));
    inputs.push_back(KeyInput(virtualKey, true));
    for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it) inputs.push_back(KeyInput(*it, true));
    Send(inputs);
    Settle();
}

void WindowDriver::Close() const { ::PostMessageW(top_, WM_CLOSE, 0, 0); }

void WindowDriver::Settle() const {
    ::Sleep(60);
    DWORD_PTR ignored = 0;
    ::SendMessageTimeoutW(top_, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &ignored);
}

bool WindowDriver::SaveScreenshot(const std::filesystem::path& file) const {
    // The client area: without a window manager nobody draws the frame. Only what is on the
    // screen can be copied from it.
    RECT bounds{};
    ::GetClientRect(top_, &bounds);
    ::MapWindowPoints(top_, HWND_DESKTOP, reinterpret_cast<POINT*>(&bounds), 2);
    const RECT screenArea{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    if (!::IntersectRect(&bounds, &bounds, &screenArea)) return false;
    const int width = bounds.right - bounds.left;
    const int height = bounds.bottom - bounds.top;
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ previous = ::SelectObject(memory, bitmap);
    ::BitBlt(memory, 0, 0, width, height, screen, bounds.left, bounds.top, SRCCOPY);
    ::SelectObject(memory, previous);

    BITMAPINFOHEADER header{};
    header.biSize = sizeof(header);
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    const int stride = (width * 3 + 3) & ~3;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(stride) * height);
    const int lines =
        ::GetDIBits(memory, bitmap, 0, height, pixels.data(), reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    if (lines != height) return false;

    BITMAPFILEHEADER fileHeader{};
    fileHeader.bfType = 0x4D42;
    fileHeader.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    fileHeader.bfSize = fileHeader.bfOffBits + static_cast<DWORD>(pixels.size());
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(&fileHeader), sizeof(fileHeader));
    out.write(reinterpret_cast<const char*>(&header), sizeof(header));
    out.write(reinterpret_cast<const char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
    return static_cast<bool>(out);
}

}  // namespace quillmere::e2e
