#pragma once

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quillmere::e2e {

// A child window of the program as a user sees it.
struct ControlView {
    HWND window = nullptr;
    std::wstring className;
    std::wstring caption;
    RECT bounds{};  // in the client coordinates of its top-level window
    bool visible = false;
    bool enabled = false;
    bool checked = false;
};

// Text as a label shows it: a label, or a link (a button the program draws as its text).
bool IsTextControl(const ControlView& control);
bool IsCheckBox(HWND window);
// The id of the process that made a window; 0 for no window.
DWORD ProcessOf(HWND window);

// The font the program draws its captions with, Arial, at a pixel height (-13 at 96 dots per
// inch): made here, since a font handle means nothing in another process.
class CaptionFont {
public:
    explicit CaptionFont(int height);
    ~CaptionFont();
    CaptionFont(const CaptionFont&) = delete;
    CaptionFont& operator=(const CaptionFont&) = delete;

    SIZE ExtentOf(const std::wstring& text) const;

private:
    HFONT font_;
};

// Drives another process's windows the way a user would: the pointer and the keyboard go
// through SendInput, so the program sees the same messages a person would cause.
class WindowDriver {
public:
    // The visible top-level window of the given process with exactly this title.
    static std::optional<HWND> FindTopWindow(DWORD processId, const std::wstring& title);
    static std::optional<HWND> WaitForTopWindow(DWORD processId, const std::wstring& title,
                                                std::chrono::milliseconds timeout);
    // A visible top-level window of the process other than the given one (a dialog over
    // the main window, which shares its title).
    static std::optional<HWND> FindOtherTopWindow(DWORD processId, HWND other);

    explicit WindowDriver(HWND topWindow) : top_(topWindow) {}
    HWND Top() const { return top_; }

    std::wstring Title() const;
    SIZE ClientSize() const;
    bool Enabled() const;
    bool Visible() const;
    std::vector<ControlView> Controls() const;
    // The control with exactly this caption; fails the test when there is none.
    ControlView Control(const std::wstring& caption) const;
    std::optional<ControlView> FindControl(const std::wstring& caption) const;
    void Click(const ControlView& control) const { ClickAt(Centre(control), MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP); }
    void RightClick(const ControlView& control) const {
        ClickAt(Centre(control), MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
    }
    // A press of the middle button at a point of the window's client area.
    void MiddleClickAt(POINT client) const { ClickAt(client, MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP); }
    void ClickAt(POINT client) const { ClickAt(client, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP); }
    void MovePointerTo(const ControlView& control) const { MovePointer(Centre(control)); }
    void MovePointer(POINT client) const;

    // Gives a control the keyboard focus without clicking it.
    void Focus(const ControlView& control) const;
    HWND FocusedWindow() const;
    // Presses and releases a key with the given modifiers held (VK_CONTROL, VK_SHIFT, VK_MENU).
    void PressKey(WORD virtualKey, std::vector<WORD> modifiers = {}) const;

    // Asks the window to close as its frame's close box does.
    void Close() const;

    // Saves what the window's client area shows, as far as it is on the screen, as a 24-bit
    // BMP file.
    bool SaveScreenshot(const std::filesystem::path& file) const;

    // Lets the program handle what was sent: waits until its thread has gone idle.
    void Settle() const;

private:
    static POINT Centre(const ControlView& control);
    void ClickAt(POINT client, DWORD down, DWORD up) const;
    void PlacePointer(POINT screen) const;
    POINT ToScreen(POINT client) const;

    HWND top_;
};

// Waits until the condition holds or the time is up; true when it held.
template <typename Condition>
bool WaitUntil(Condition condition, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition()) return true;
        ::Sleep(25);
    }
    return condition();
}

}  // namespace quillmere::e2e
