// At 150 % (144 dots per inch, seeded by the profile) on a 1024 x 768 screen: the main window
// is laid out one and a half times as large, cuts no caption and keeps its title bar on the
// screen though it is taller than the screen.
#include <cstdio>
#include <string>

#include "e2e_session.h"
#include "profile_expectations.h"

namespace quillmere::e2e {
namespace {

using namespace captions;

constexpr int kSeededDpi = 144;
constexpr wchar_t kMarker[] = L"»";

int ScreenDpi() {
    const HDC screen = ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSX);
    ::ReleaseDC(nullptr, screen);
    return dpi;
}

bool IsCheckBox(HWND window) {
    return (::GetWindowLongPtrW(window, GWL_STYLE) & BS_TYPEMASK) == BS_CHECKBOX;
}

// How wide a control's caption is in the font the control draws it with.
LONG CaptionWidth(const ControlView& control, LONG* fontHeight) {
    const auto font = reinterpret_cast<HFONT>(::SendMessageW(control.window, WM_GETFONT, 0, 0));
    LOGFONTW description{};
    if (font == nullptr || ::GetObjectW(font, sizeof(description), &description) == 0) return -1;
    *fontHeight = description.lfHeight;
    const HDC dc = ::GetDC(control.window);
    const HGDIOBJ previous = ::SelectObject(dc, font);
    SIZE extent{};
    ::GetTextExtentPoint32W(dc, control.caption.c_str(), static_cast<int>(control.caption.size()), &extent);
    ::SelectObject(dc, previous);
    ::ReleaseDC(control.window, dc);
    return extent.cx;
}

LONG WidthOf(const RECT& rect) { return rect.right - rect.left; }

using HighDpi = ProgramSession;

TEST_F(HighDpi, MainWindowIsScaledCutsNoCaptionAndKeepsItsTitleBarOnTheScreen) {
    // The program's windows are read in the device pixels they are laid out in.
    ::SetProcessDPIAware();
    ASSERT_EQ(ScreenDpi(), kSeededDpi) << "the profile seeds 144 dots per inch";
    WindowDriver window = Start();
    ASSERT_NE(window.Top(), nullptr);

    const SIZE client = window.ClientSize();
    EXPECT_NEAR(client.cx, 670, 670 * 2 / 100) << "447 design pixels at 150 %";
    std::printf("client area at %d dpi: %ld x %ld\n", kSeededDpi, client.cx, client.cy);

    int measured = 0;
    for (const ControlView& control : window.Controls()) {
        const bool label = _wcsicmp(control.className.c_str(), L"Static") == 0;
        if (!control.visible || control.caption.empty() || !(label || IsCheckBox(control.window))) continue;
        LONG fontHeight = 0;
        const LONG needed = CaptionWidth(control, &fontHeight);
        ASSERT_GT(needed, 0) << "the control's font cannot be read: " << testing::PrintToString(control.caption);
        EXPECT_LE(fontHeight, -18) << "a 9 or 10 point font at 144 dpi: " << testing::PrintToString(control.caption);
        EXPECT_GE(WidthOf(control.bounds), needed) << testing::PrintToString(control.caption);
        std::printf("%-9s %4ld wide, caption needs %4ld (font %ld): %ls\n", label ? "label" : "check box",
                    WidthOf(control.bounds), needed, fontHeight, control.caption.c_str());
        ++measured;
    }
    EXPECT_EQ(measured, 14 + 11) << "every option box and every label with a caption";

    // Taller than the screen: the title bar stays in the work area, at its top.
    RECT frame{};
    ::GetWindowRect(window.Top(), &frame);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    ASSERT_TRUE(::GetMonitorInfoW(::MonitorFromWindow(window.Top(), MONITOR_DEFAULTTONEAREST), &monitor));
    const RECT work = monitor.rcWork;
    POINT clientTop{0, 0};
    ::ClientToScreen(window.Top(), &clientTop);
    std::printf("window %ld,%ld - %ld,%ld; work area %ld,%ld - %ld,%ld\n", frame.left, frame.top, frame.right,
                frame.bottom, work.left, work.top, work.right, work.bottom);
    EXPECT_GT(frame.bottom - frame.top, work.bottom - work.top) << "the case needs a window taller than the screen";
    EXPECT_EQ(frame.top, work.top);
    EXPECT_LE(clientTop.y, work.bottom);
    EXPECT_GE(frame.left, work.left);
    EXPECT_LE(frame.right, work.right);
    SaveScreenshot(window, L"main-window-144-dpi");

    // The hint marker keeps its distance at the window's scale: 16 design pixels, 24 here.
    const ControlView box = window.Control(kPrefetcher);
    window.MovePointerTo(box);
    ASSERT_TRUE(WaitUntil([&] {
        const std::optional<ControlView> marker = window.FindControl(kMarker);
        return marker.has_value() && marker->visible;
    })) << "no hint marker";
    EXPECT_EQ(window.Control(kMarker).bounds.left, box.bounds.left - 24);
    SaveScreenshot(window, L"hint-over-prefetcher-144-dpi");

    window.Close();
    ExpectExit();
}

TEST_F(HighDpi, NoticeIsScaledAndShowsItsWholeText) {
    ::SetProcessDPIAware();
    ASSERT_EQ(ScreenDpi(), kSeededDpi) << "the profile seeds 144 dots per inch";
    WindowDriver window = Start();
    window.Click(window.Control(kSaveLink));
    std::optional<WindowDriver> notice = WaitForDialog(window);
    ASSERT_TRUE(notice.has_value()) << "no notice after saving the options' state";

    EXPECT_EQ(notice->ClientSize().cx, 465) << "310 design pixels at 150 %";
    const ControlView text = notice->Control(kSaved);
    LONG fontHeight = 0;
    const LONG needed = CaptionWidth(text, &fontHeight);
    EXPECT_EQ(fontHeight, -20) << "10 points at 144 dpi";
    EXPECT_GE(WidthOf(text.bounds), needed);
    SaveScreenshot(*notice, L"notice-144-dpi");

    notice->Click(text);
    EXPECT_TRUE(WaitUntil([&] { return window.Enabled(); }));
    window.Close();
    ExpectExit();
}

}  // namespace
}  // namespace quillmere::e2e
