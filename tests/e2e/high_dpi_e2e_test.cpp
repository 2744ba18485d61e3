// At 150 % (144 dots per inch, seeded by the profile): the windows are laid out one and a
// half times as large and cut no caption; on a screen 768 pixels high the main window, now
// taller than the screen, keeps its title bar on it.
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

// Arial at 10 points, -13 design pixels, is -20 at 144 dpi.
constexpr int kCaptionFontHeight = -20;

LONG WidthOf(const RECT& rect) { return rect.right - rect.left; }

std::string Utf8(const std::wstring& text) {
    const int size =
        ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), result.data(), size, nullptr,
                          nullptr);
    return result;
}

using HighDpiSmallScreen = ProgramSession;
using HighDpi = ProgramSession;

TEST_F(HighDpiSmallScreen, MainWindowIsScaledCutsNoCaptionAndKeepsItsTitleBarOnTheScreen) {
    // The program's windows are read in the device pixels they are laid out in.
    ::SetProcessDPIAware();
    ASSERT_EQ(ScreenDpi(), kSeededDpi) << "the profile seeds 144 dots per inch";
    WindowDriver window = Start();
    ASSERT_NE(window.Top(), nullptr);

    const SIZE client = window.ClientSize();
    EXPECT_NEAR(client.cx, 670, 670 * 2 / 100) << "447 design pixels at 150 %";
    std::printf("client area at %d dpi: %ld x %ld\n", kSeededDpi, client.cx, client.cy);

    const CaptionFont font(kCaptionFontHeight);
    int measured = 0;
    for (const ControlView& control : window.Controls()) {
        const bool label = IsTextControl(control);
        if (!control.visible || control.caption.empty() || !(label || IsCheckBox(control.window))) continue;
        const SIZE needed = font.ExtentOf(control.caption);
        EXPECT_GE(WidthOf(control.bounds), needed.cx) << testing::PrintToString(control.caption);
        // A label is as high as its own font's line: no smaller font than the one measured here.
        if (label) {
            EXPECT_GE(control.bounds.bottom - control.bounds.top, needed.cy) << testing::PrintToString(control.caption);
        }
        std::printf("%-9s %4ld wide, caption needs %4ld: %s\n", label ? "label" : "check box", WidthOf(control.bounds),
                    needed.cx, Utf8(control.caption).c_str());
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

// On a screen the whole main window fits, so that its lower links can be clicked.
TEST_F(HighDpi, NoticeIsScaledAndShowsItsWholeText) {
    ::SetProcessDPIAware();
    ASSERT_EQ(ScreenDpi(), kSeededDpi) << "the profile seeds 144 dots per inch";
    WindowDriver window = Start();
    // Once painted: the form and each label's corner are white.
    EXPECT_TRUE(WaitUntil([&] {
        if (PixelAt(window, {2, 2}) != RGB(255, 255, 255)) return false;
        for (const ControlView& control : window.Controls()) {
            const bool label = IsTextControl(control);
            const POINT corner{control.bounds.left, control.bounds.top};
            if (label && control.visible && PixelAt(window, corner) != RGB(255, 255, 255)) return false;
        }
        return true;
    }));
    SaveScreenshot(window, L"main-window-144-dpi");
    window.Click(window.Control(kSaveLink));
    std::optional<WindowDriver> notice = WaitForDialog(window);
    ASSERT_TRUE(notice.has_value()) << "no notice after saving the options' state";

    EXPECT_EQ(notice->ClientSize().cx, 465) << "310 design pixels at 150 %";
    const ControlView text = notice->Control(kSaved);
    EXPECT_GE(WidthOf(text.bounds), CaptionFont(kCaptionFontHeight).ExtentOf(text.caption).cx);
    SaveScreenshot(*notice, L"notice-144-dpi");

    notice->Click(text);
    EXPECT_TRUE(WaitUntil([&] { return window.Enabled(); }));
    window.Close();
    ExpectExit();
}

}  // namespace
}  // namespace quillmere::e2e
