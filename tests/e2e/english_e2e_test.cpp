// Windows in English (the runner starts Wine without the Russian locale): the window speaks
// English, cuts no caption, writes what the Russian window writes, and its system menu
// switches it to Russian for this run and the next.
#include <string>
#include <vector>

#include "e2e_session.h"
#include "profile_expectations.h"
#include "profile_session.h"

namespace quillmere::e2e {
namespace {

namespace english {
// Each caption is matched exactly as the window shows it, so the trailing blanks of
// kSystemRestore, kLayoutIni and kLoadLink belong to the text and must stay.
inline constexpr wchar_t kSuperfetch[] = L"Disable Superfetch";
inline constexpr wchar_t kPrefetcher[] = L"Disable Prefetcher";
inline constexpr wchar_t kTrim[] = L"Enable Trim";
inline constexpr wchar_t kKernel[] = L"Keep the system kernel in memory";
inline constexpr wchar_t kSystemRestore[] = L"Disable System Protection ";
inline constexpr wchar_t kSearch[] = L"Disable Windows Search indexing";
inline constexpr wchar_t kFileCache[] = L"Enlarge the file system cache";
inline constexpr wchar_t kLayoutIni[] = L"Disable creation of Layout.ini ";
inline constexpr wchar_t kBootDefrag[] = L"Disable boot-time defragmentation of system files";
inline constexpr wchar_t kHibernation[] = L"Disable hibernation";
inline constexpr wchar_t kShortNames[] = L"Disable MS-DOS (8.3) file names";
inline constexpr wchar_t kDefragService[] = L"Disable the defragmentation service";
inline constexpr wchar_t kNtfsMemory[] = L"Raise the NTFS memory usage limit";
inline constexpr wchar_t kPageFileClear[] = L"Do not clear the page file at shutdown";
inline constexpr wchar_t kDefragLink[] = L"Turn off scheduled disk defragmentation";
inline constexpr wchar_t kPageFileLink[] = L"Turn off and delete the page file";
inline constexpr wchar_t kAhciLink[] = L"Enable AHCI mode in Windows";
inline constexpr wchar_t kApply[] = L"Apply changes";
inline constexpr wchar_t kExit[] = L"Exit";
inline constexpr wchar_t kSaveLink[] = L"Save option state.";
inline constexpr wchar_t kLoadLink[] = L"Load option state. ";
inline constexpr wchar_t kApplied[] = L"Changes applied successfully.";
}  // namespace english

// The hint marker's caption; it moves to wherever the pointer is, so its width says nothing about
// cut captions.
constexpr wchar_t kHintMarker[] = L"»";

// Adds keyboard navigation of the system menu to the profile session's start, clicks and checks.
class EnglishDisplay : public ProfileSession {
protected:
    // The system menu by the keyboard: Alt+Space opens it on its first item; Up goes round
    // to the last. The language switch comes before the two restore commands.
    void ChooseLanguageSwitch(const WindowDriver& window) {
        // Focusing a control of the main window first sends Alt+Space to that window, so the menu
        // that opens is its own.
        window.Focus(window.Control(english::kApply));
        window.PressKey(VK_SPACE, {VK_MENU});
        std::optional<HWND> menu;
        // The lambda stores the menu it finds, so after the wait `menu` holds the handle the
        // screenshot uses.
        ASSERT_TRUE(WaitUntil([&] { return (menu = FindOpenMenu(process_->Id())).has_value(); }))
            << "Alt+Space opened no system menu";
        SaveScreenshot(WindowDriver(*menu), L"system-menu");
        // Counting from the first item: one Up wraps to the last restore command, a second reaches
        // the other restore command, and the third lands on the language switch; changing the
        // menu's order changes this count.
        for (int step = 0; step < 3; ++step) window.PressKey(VK_UP);
        window.PressKey(VK_RETURN);
    }
};

TEST_F(EnglishDisplay, TheWindowSpeaksEnglishAppliesAsInRussianAndSwitchesToRussian) {
    WindowDriver window = Start();
    EXPECT_EQ(window.Title(), L"Quillmere");
    // Each entry is a caption, whether it is ticked and whether it is enabled: only Trim and the
    // page-file box start ticked, and every box, link and button is usable.
    ExpectControls(window, {{english::kTrim, true, true},           {english::kSuperfetch, false, true},
                            {english::kPrefetcher, false, true},    {english::kKernel, false, true},
                            {english::kSystemRestore, false, true}, {english::kSearch, false, true},
                            {english::kFileCache, false, true},     {english::kLayoutIni, false, true},
                            {english::kBootDefrag, false, true},    {english::kHibernation, false, true},
                            {english::kShortNames, false, true},    {english::kDefragService, false, true},
                            {english::kNtfsMemory, false, true},    {english::kPageFileClear, true, true},
                            {english::kDefragLink, false, true},    {english::kPageFileLink, false, true},
                            {english::kAhciLink, false, true},      {english::kApply, false, true},
                            {english::kExit, false, true},          {english::kSaveLink, false, true},
                            {english::kLoadLink, false, true}});
    // captions::kApply is the Russian caption; finding it would mean part of the window stayed
    // Russian.
    EXPECT_FALSE(window.FindControl(captions::kApply).has_value()) << "no Russian caption left";
    SaveScreenshot(window, L"english");

    // No caption is cut: a box's square and gap come before its text.
    int measured = 0;
    for (const ControlView& control : window.Controls()) {
        const bool label = IsTextControl(control);
        // Only visible labels and check boxes with a caption are measured; buttons and empty
        // controls are skipped.
        if (!control.visible || control.caption.empty() || !(label || IsCheckBox(control.window))) continue;
        if (control.caption == kHintMarker) continue;  // shown where the pointer happens to be
        // A check box needs 13 pixels more than its text for the square and gap: a caption 180
        // pixels wide at font height -13 needs a box at least 193 wide, while a label needs just
        // 180.
        const LONG needed = CaptionFont(-13).ExtentOf(control.caption).cx + (label ? 0 : 13);
        EXPECT_GE(control.bounds.right - control.bounds.left, needed) << testing::PrintToString(control.caption);
        // The right edge must also lie within the client area, so a wide enough control cannot run
        // off the window.
        EXPECT_LE(control.bounds.right, window.ClientSize().cx) << testing::PrintToString(control.caption);
        ++measured;
    }
    // 14 option boxes plus 11 labels make 25; the skipped hint marker is not counted, so a control
    // lost or added changes this total.
    EXPECT_EQ(measured, 14 + 11) << "every option box and every label with a caption";

    // The boxes of the Russian Windows 7 case, by their English captions: the same commands
    // and the same values.
    log_->Clear();
    // Eleven boxes, leaving Trim, System Protection and the page-file box untouched, as in the
    // Windows 7 case.
    ClickAll(window, {english::kSuperfetch, english::kPrefetcher, english::kKernel, english::kSearch,
                      english::kFileCache, english::kLayoutIni, english::kBootDefrag, english::kHibernation,
                      english::kShortNames, english::kDefragService, english::kNtfsMemory});
    window.Click(window.Control(english::kApply));
    std::optional<WindowDriver> notice = WaitForDialog(window);
    ASSERT_TRUE(notice.has_value()) << "no notice after apply";
    ASSERT_TRUE(notice->FindControl(english::kApplied).has_value()) << "no English notice";
    SaveScreenshot(*notice, L"applied-notice");
    notice->Click(notice->Control(english::kApplied));
    // The main window is disabled while the notice shows; it is enabled again only after the click
    // closes the notice.
    EXPECT_TRUE(WaitUntil([&] { return !notice->Visible() && window.Enabled(); }));
    const std::vector<std::wstring> applied = windows7::CommandsOfTicks();
    // The commands run unawaited, so the log is read only once as many entries as expected have
    // arrived; the comparison then also checks their order.
    EXPECT_EQ(CommandsOnceThere(applied.size()), applied);
    ExpectValues(windows7::ValuesOfTicks());

    ChooseLanguageSwitch(window);
    // The switch takes effect at some point after Return, so the test polls until the Russian
    // apply caption appears.
    ASSERT_TRUE(WaitUntil([&] { return window.FindControl(captions::kApply).has_value(); }))
        << "the system menu's switch left the window in English";
    SaveScreenshot(window, L"switched-to-russian");
    using namespace captions;
    // The eleven boxes applied above now show ticked; System Protection stays unticked, as it was
    // never clicked.
    ExpectControls(window, {{kTrim, true, true},
                            {kSuperfetch, true, true},
                            {kPrefetcher, true, true},
                            {kKernel, true, true},
                            {kSystemRestore, false, true},
                            {kSearch, true, true},
                            {kFileCache, true, true},
                            {kLayoutIni, true, true},
                            {kBootDefrag, true, true},
                            {kHibernation, true, true},
                            {kShortNames, true, true},
                            {kDefragService, true, true},
                            {kNtfsMemory, true, true},
                            {kPageFileClear, true, true},
                            {kExit, false, true},
                            {kSaveLink, false, true},
                            {kLoadLink, false, true}});
    EXPECT_FALSE(window.FindControl(english::kApply).has_value()) << "no English caption left";
    // The choice is stored as the two bytes "ru" in a file named Language in the program's folder.
    EXPECT_EQ(FileBytes(paths_.program.parent_path() / L"Language"), "ru") << "the choice is kept beside the program";

    // The dialogs speak Russian too; the next start does so from the first moment.
    ExitDecliningRestart(window);
    // The new start reads that file, so it shows Russian from the start without any menu choice.
    WindowDriver again = Start();
    // Superfetch stays ticked because the applied value is read back from the registry at start.
    ExpectControls(again, {{kApply, false, true}, {kSuperfetch, true, true}});
}

}  // namespace
}  // namespace quillmere::e2e
