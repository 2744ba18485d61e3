// The status lines under the pointer, the keyboard shortcuts typed into focused controls,
// and F1 opening the help file that lies beside the program, at the page that fits.
#include <string>

#include "e2e_session.h"
#include "profile_expectations.h"

namespace quillmere::e2e {
namespace {

using namespace captions;

// Wine cannot tell the system disk's kind.
constexpr wchar_t kVersionLine[] = L"Quillmere 1.0.0 · тип системного диска не определён";
constexpr wchar_t kDescriptionLine[] = L"Программа для быстрой настройки системы под SSD.";
constexpr wchar_t kLegendLine[] = L"Ctrl+A - выделить всё.Ctrl+Z - сбросить всё.F1 - справка.";
constexpr wchar_t kMarker[] = L"»";

const wchar_t* const kAllBoxes[] = {kTrim,        kSuperfetch,    kPrefetcher,    kKernel,       kFileCache,
                                    kNtfsMemory,  kBootDefrag,    kLayoutIni,     kShortNames,   kSearch,
                                    kHibernation, kSystemRestore, kDefragService, kPageFileClear};

bool ShowsText(const WindowDriver& window, const wchar_t* text) {
    const std::optional<ControlView> control = window.FindControl(text);
    return control.has_value() && control->visible;
}

class KeyboardAndHints : public ProgramSession {
protected:
    // The help viewer's starts, once there is one.
    std::vector<LoggedCommand> HelpViewerStarts() {
        std::vector<LoggedCommand> viewers;
        WaitUntil([&] {
            viewers.clear();
            for (const LoggedCommand& entry : log_->Entries()) {
                if (entry.command.rfind(L"hh ", 0) == 0) viewers.push_back(entry);
            }
            return !viewers.empty();
        });
        return viewers;
    }
};

TEST_F(KeyboardAndHints, HoveringABoxExplainsItAndLeavingRestoresTheLines) {
    WindowDriver window = Start();
    const ControlView box = window.Control(kPrefetcher);
    window.MovePointerTo(box);
    EXPECT_TRUE(
        WaitUntil([&] { return ShowsText(window, L"Компонент системы,сокращающий время запуска приложений."); }));
    EXPECT_TRUE(ShowsText(window, L"Для системы,установленной на SSD,абсолютно бесполезен."));
    EXPECT_TRUE(ShowsText(window, L"Ключ ветки реестра: EnablePrefetcher"));
    const std::optional<ControlView> marker = window.FindControl(kMarker);
    ASSERT_TRUE(marker.has_value() && marker->visible) << "no hint marker";
    EXPECT_EQ(marker->bounds.left, box.bounds.left - 16);
    SaveScreenshot(window, L"hint-over-prefetcher");

    window.MovePointer({437, 300});
    EXPECT_TRUE(WaitUntil([&] { return ShowsText(window, kVersionLine); }));
    EXPECT_TRUE(ShowsText(window, kDescriptionLine));
    EXPECT_TRUE(ShowsText(window, kLegendLine));
}

TEST_F(KeyboardAndHints, CtrlATicksEveryBoxFromACheckBoxAndCtrlZClearsThemFromAButton) {
    WindowDriver window = Start();
    window.Focus(window.Control(kSuperfetch));
    window.PressKey('A', {VK_CONTROL});
    EXPECT_TRUE(WaitUntil([&] { return window.Control(kSuperfetch).checked; }));
    for (const wchar_t* caption : kAllBoxes) {
        EXPECT_TRUE(window.Control(caption).checked) << testing::PrintToString(std::wstring(caption));
    }

    window.Focus(window.Control(kExit));
    window.PressKey('Z', {VK_CONTROL});
    EXPECT_TRUE(WaitUntil([&] { return !window.Control(kSuperfetch).checked; }));
    for (const wchar_t* caption : kAllBoxes) {
        // Trim is on in this system: Ctrl+Z leaves it ticked.
        const bool stays = std::wstring(caption) == kTrim;
        EXPECT_EQ(window.Control(caption).checked, stays) << testing::PrintToString(std::wstring(caption));
    }
    EXPECT_TRUE(window.Visible()) << "the exit button was not pressed by the keys";
}

TEST_F(KeyboardAndHints, F1OpensTheHelpFileBesideTheProgram) {
    WindowDriver window = Start();
    window.Focus(window.Control(kApply));
    window.PressKey(VK_F1);
    const std::vector<LoggedCommand> viewers = HelpViewerStarts();
    ASSERT_EQ(viewers.size(), 1u) << "the help viewer did not start";
    const std::wstring expected = (paths_.program.parent_path() / L"Quillmere.chm").wstring();
    EXPECT_NE(viewers[0].command.find(expected), std::wstring::npos) << testing::PrintToString(viewers[0].command);
}

// The AHCI link's hint says to read the help: Shift+F1 over the link opens the help viewer of
// the Windows folder at the link's page, whatever has the focus.
TEST_F(KeyboardAndHints, F1OverTheAhciLinkOpensItsPage) {
    WindowDriver window = Start();
    window.Focus(window.Control(kApply));
    window.MovePointerTo(window.Control(kAhciLink));
    ASSERT_TRUE(WaitUntil([&] { return ShowsText(window, L"Для дальнейших действий читайте файл справки."); }));
    window.PressKey(VK_F1, {VK_SHIFT});
    const std::vector<LoggedCommand> viewers = HelpViewerStarts();
    ASSERT_EQ(viewers.size(), 1u) << "the help viewer did not start";
    const std::wstring help = (paths_.program.parent_path() / L"Quillmere.chm").wstring();
    EXPECT_EQ(viewers[0].command, L"hh \"" + help + L"::/ahci.htm\"") << testing::PrintToString(viewers[0].command);
    EXPECT_EQ(_wcsicmp(viewers[0].toolPath.c_str(), L"C:\\windows\\hh.exe"), 0)
        << testing::PrintToString(viewers[0].toolPath);
}

// The control of the window that has the keyboard focus.
std::wstring FocusedCaption(const WindowDriver& window) {
    const HWND focused = window.FocusedWindow();
    for (const ControlView& control : window.Controls()) {
        if (control.window == focused) return control.caption;
    }
    return L"(not a control)";
}

// Without a mouse: from the first box Tab goes through the enabled boxes, then every enabled
// link and both buttons in the order the screen shows them, and round to the first box.
TEST_F(KeyboardAndHints, TabReachesEveryEnabledLinkAndBothButtonsInScreenOrder) {
    WindowDriver window = Start();
    window.Focus(window.Control(kSuperfetch));
    std::vector<std::wstring> reached;
    for (int step = 0; step < 40; ++step) {
        window.PressKey(VK_TAB);
        const std::wstring focused = FocusedCaption(window);
        if (focused == kSuperfetch) break;
        reached.push_back(focused);
    }
    std::vector<std::wstring> expected;
    for (const wchar_t* box : {kPrefetcher, kTrim, kKernel, kBootDefrag, kHibernation, kSearch, kFileCache, kLayoutIni,
                               kSystemRestore, kShortNames, kDefragService, kNtfsMemory, kPageFileClear}) {
        if (window.Control(box).enabled) expected.push_back(box);
    }
    std::vector<std::wstring> linksAndButtons;
    for (const wchar_t* control :
         {kDefragLink, kDriveIndexingLink, kPageFileLink, kAhciLink, kApply, kExit, kSaveLink, kLoadLink}) {
        if (window.Control(control).enabled) linksAndButtons.push_back(control);
    }
    ASSERT_GE(linksAndButtons.size(), 6u) << "the profile leaves most links enabled";
    expected.insert(expected.end(), linksAndButtons.begin(), linksAndButtons.end());
    EXPECT_EQ(reached, expected);
}

// Enter on the focused save link saves as a click does; the focus on a link or box shows its
// hint as the pointer does.
TEST_F(KeyboardAndHints, EnterOnTheFocusedSaveLinkSavesAndTheFocusShowsHints) {
    WindowDriver window = Start();
    window.MovePointer({437, 300});
    window.Focus(window.Control(kKernel));
    window.PressKey(VK_TAB, {VK_SHIFT});
    ASSERT_EQ(FocusedCaption(window), kTrim);
    EXPECT_TRUE(WaitUntil([&] { return ShowsText(window, L"Очень важная команда.Обязательно должна быть включена."); }))
        << "the focused box's hint";
    const std::optional<ControlView> marker = window.FindControl(kMarker);
    ASSERT_TRUE(marker.has_value() && marker->visible) << "no hint marker";
    EXPECT_EQ(marker->bounds.left, window.Control(kTrim).bounds.left - 16);

    window.Focus(window.Control(kExit));
    window.PressKey(VK_TAB);
    ASSERT_EQ(FocusedCaption(window), kSaveLink);
    EXPECT_TRUE(WaitUntil([&] { return ShowsText(window, L"Сохранение текущего состояния опций."); }));
    EXPECT_TRUE(ShowsText(window, kVersionLine));
    SaveScreenshot(window, L"save-link-focused");
    window.PressKey(VK_RETURN);
    std::optional<WindowDriver> notice = WaitForDialog(window);
    ASSERT_TRUE(notice.has_value()) << "Enter on the save link did not save";
    EXPECT_TRUE(notice->FindControl(kSaved).has_value());
}

// F1 is about the control with the focus, wherever the pointer rests.
TEST_F(KeyboardAndHints, F1OpensThePageOfTheFocusedBoxNotTheOneUnderThePointer) {
    WindowDriver window = Start();
    window.MovePointerTo(window.Control(kPrefetcher));
    ASSERT_TRUE(WaitUntil([&] { return ShowsText(window, L"Ключ ветки реестра: EnablePrefetcher"); }));
    window.Focus(window.Control(kHibernation));
    window.PressKey(VK_F1);
    const std::vector<LoggedCommand> viewers = HelpViewerStarts();
    ASSERT_EQ(viewers.size(), 1u) << "the help viewer did not start";
    const std::wstring help = (paths_.program.parent_path() / L"Quillmere.chm").wstring();
    EXPECT_EQ(viewers[0].command, L"hh \"" + help + L"::/hibernation.htm\"")
        << testing::PrintToString(viewers[0].command);
}

}  // namespace
}  // namespace quillmere::e2e
