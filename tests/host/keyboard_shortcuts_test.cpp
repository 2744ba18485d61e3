#include "ui/keyboard_shortcuts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "options/option_catalogue.h"
#include "persistence/option_state_file.h"
#include "platform/toolkit/error_report.h"
#include "support/program_world.h"
#include "texts/texts.h"
#include "ui/message_dialog.h"

namespace quillmere::ui {
namespace {

using options::OptionId;
using options::OptionSet;
using platform::ShellCallKind;
using Names = std::vector<std::wstring>;

constexpr std::uint16_t kF1 = 112;
constexpr wchar_t kCtrlA = 1;
constexpr wchar_t kCtrlZ = 26;
constexpr wchar_t kSpace = 32;

OptionSet EveryOption() {
    OptionSet all;
    for (const OptionId id : options::kAllOptions) all.Set(id, true);
    return all;
}
const OptionSet kEveryOption = EveryOption();

// A pointer position in the window's client area.
toolkit::MouseEvent PointerAt(int x, int y) {
    toolkit::MouseEvent event;
    event.x = x;
    event.y = y;
    return event;
}

// The four boxes the probe or an apply may lock.
constexpr OptionId kLockable[] = {OptionId::DisableSystemRestore, OptionId::DisableSearchIndexing,
                                  OptionId::DisableDefragService, OptionId::KeepPageFileAtShutdown};

std::wstring BoxName(OptionId id) {
    return std::wstring(texts::Text(texts::Language::Russian, options::Option(id).caption));
}

// The names of the ticked boxes, for readable failures.
Names TickedBoxes(const OptionSet& ticks) {
    Names names;
    for (const OptionId id : options::kAllOptions) {
        if (ticks.Contains(id)) names.push_back(BoxName(id));
    }
    return names;
}

// Where a key can arrive: the window itself or one of the controls that take the focus.
struct KeySource {
    std::wstring name;
    std::function<void(MainWindow&, std::uint16_t&, toolkit::ShiftState)> keyDown;
    std::function<void(MainWindow&, wchar_t&)> keyPress;
    // The control the system's help request (F1) names: null for the window itself.
    std::function<toolkit::Control*(MainWindow&)> control;
};

KeySource ControlSource(std::function<toolkit::Control&(MainWindow&)> control, std::wstring name) {
    return {std::move(name),
            [control](MainWindow& window, std::uint16_t& key, toolkit::ShiftState shift) {
                control(window).RaiseKeyDown(key, shift);
            },
            [control](MainWindow& window, wchar_t& key) { control(window).RaiseKeyPress(key); },
            [control](MainWindow& window) { return &control(window); }};
}

std::vector<KeySource> AllKeySources() {
    std::vector<KeySource> sources;
    sources.push_back(
        {L"the window",
         [](MainWindow& window, std::uint16_t& key, toolkit::ShiftState shift) { window.RaiseKeyDown(key, shift); },
         [](MainWindow& window, wchar_t& key) { window.RaiseKeyPress(key); },
         [](MainWindow&) -> toolkit::Control* { return nullptr; }});
    sources.push_back(
        ControlSource([](MainWindow& window) -> toolkit::Control& { return window.ControlOf(WindowRole::ApplyButton); },
                      L"the apply button"));
    sources.push_back(
        ControlSource([](MainWindow& window) -> toolkit::Control& { return window.ControlOf(WindowRole::ExitButton); },
                      L"the exit button"));
    const std::pair<WindowRole, const wchar_t*> links[] = {
        {WindowRole::DefragmenterLink, L"the defragmenter link"},
        {WindowRole::DrivePropertiesLink, L"the drive properties link"},
        {WindowRole::PageFileLink, L"the page-file link"},
        {WindowRole::AhciLink, L"the AHCI link"},
        {WindowRole::SaveLink, L"the save link"},
        {WindowRole::LoadLink, L"the load link"},
    };
    for (const auto& [link, name] : links) {
        sources.push_back(ControlSource(
            [link = link](MainWindow& window) -> toolkit::Control& { return window.ControlOf(link); }, name));
    }
    for (const OptionId id : options::kAllOptions) {
        sources.push_back(
            ControlSource([id](MainWindow& window) -> toolkit::Control& { return window.OptionBox(id); }, BoxName(id)));
    }
    return sources;
}

// The program started on a Windows 7 machine, whose Trim is on.
class KeyboardShortcuts : public ::testing::Test {
protected:
    void SetUp() override {
        world.Start();
        ASSERT_FALSE(world.application.Terminated());
        ASSERT_TRUE(Facts().trimEnabled);
    }

    MainWindow& Main() { return world.Main(); }
    options::SystemFacts& Facts() { return Main().Session().facts; }
    toolkit::CheckBox& Box(OptionId id) { return Main().OptionBox(id); }

    // Every box ticked or unticked as the probe or the last apply left it, the given ones
    // locked (and so ticked).
    void Arrange(bool ticked, std::initializer_list<OptionId> locked = {}) {
        Facts().locked = {};
        Main().Session().applied = ticked ? kEveryOption : OptionSet{};
        for (const OptionId id : locked) {
            Facts().locked.Set(id, true);
            Main().Session().applied.Set(id, true);
        }
        Main().ShowSession();
    }

    // Typed while the apply button has the focus.
    void Press(wchar_t key) { Main().ControlOf(WindowRole::ApplyButton).RaiseKeyPress(key); }

    // Clicks the save link, reads the outcome and acknowledges it: the save is refused while
    // changes wait for an apply.
    bool SaveIsRefused() {
        toolkit::RunReportingFailures(world.application,
                                      [this] { Main().ControlOf(WindowRole::SaveLink).UserClick(); });
        ui::MessageDialog& notice = world.program->StateFileNotice();
        EXPECT_TRUE(notice.Visible());
        const bool refused = notice.message.Caption() ==
                             texts::Text(texts::Language::Russian, texts::TextId::ChangesNotApplied);
        notice.message.UserClick();
        return refused;
    }

    std::vector<std::wstring> HelpTopics() const { return world.shell.TextsOf(ShellCallKind::OpenHelpTopic); }

    testing::ProgramWorld world;
};

TEST_F(KeyboardShortcuts, CtrlATicksEveryBoxAndCtrlZUnticksAllButTheKeptOnes) {
    struct Case {
        const char* name;
        bool tickedBefore;
        bool trimEnabled;
        std::initializer_list<OptionId> locked;
        wchar_t key;
        OptionSet expected;
    };
    const Case cases[] = {
        {"Ctrl+A, Trim on", false, true, {}, kCtrlA, kEveryOption},
        {"Ctrl+A, Trim off", false, false, {}, kCtrlA, kEveryOption},
        {"Ctrl+A, the four lockable boxes locked",
         false,
         false,
         {kLockable[0], kLockable[1], kLockable[2], kLockable[3]},
         kCtrlA,
         kEveryOption},
        {"Ctrl+Z, Trim off", true, false, {}, kCtrlZ, {}},
        // The program never switches Trim off, so its box stays ticked while Trim is on.
        {"Ctrl+Z, Trim on", true, true, {}, kCtrlZ, {OptionId::EnableTrim}},
        {"Ctrl+Z, system protection locked",
         true,
         false,
         {OptionId::DisableSystemRestore},
         kCtrlZ,
         {OptionId::DisableSystemRestore}},
        {"Ctrl+Z, indexing locked",
         true,
         false,
         {OptionId::DisableSearchIndexing},
         kCtrlZ,
         {OptionId::DisableSearchIndexing}},
        {"Ctrl+Z, defragmentation service locked",
         true,
         false,
         {OptionId::DisableDefragService},
         kCtrlZ,
         {OptionId::DisableDefragService}},
        {"Ctrl+Z, page-file box locked",
         true,
         false,
         {OptionId::KeepPageFileAtShutdown},
         kCtrlZ,
         {OptionId::KeepPageFileAtShutdown}},
        {"Ctrl+Z, all four locked, Trim on",
         true,
         true,
         {kLockable[0], kLockable[1], kLockable[2], kLockable[3]},
         kCtrlZ,
         {OptionId::EnableTrim, kLockable[0], kLockable[1], kLockable[2], kLockable[3]}},
    };
    for (const Case& c : cases) {
        Facts().trimEnabled = c.trimEnabled;
        Arrange(c.tickedBefore, c.locked);
        Press(c.key);
        EXPECT_EQ(TickedBoxes(Main().Ticks()), TickedBoxes(c.expected)) << c.name;
        for (const OptionId id : c.locked) EXPECT_FALSE(Box(id).Enabled()) << c.name << ": " << BoxName(id);
    }
}

TEST_F(KeyboardShortcuts, ChangedTicksWaitForAnApplyAndReachNothingBeforeIt) {
    Arrange(false);
    world.shell.ClearCalls();
    world.registry.ResetCounters();
    Press(kCtrlA);
    EXPECT_TRUE(world.shell.Calls().empty());
    EXPECT_EQ(world.registry.Counters().writes, 0u);
    EXPECT_TRUE(SaveIsRefused());

    // The apply asks about the changes today's advice speaks against, then takes them and confirms.
    world.windows.yesNoAnswers.push_back(true);
    toolkit::RunReportingFailures(world.application, [this] { Main().ControlOf(WindowRole::ApplyButton).UserClick(); });
    EXPECT_GT(world.registry.Counters().writes, 0u);
    EXPECT_TRUE(world.program->AppliedNotice().Visible());
}

TEST_F(KeyboardShortcuts, ShortcutsThatEndOnTheAppliedTicksLeaveNoChange) {
    struct Case {
        const char* name;
        bool tickedBefore;
        bool trimEnabled;
        std::vector<wchar_t> keys;
    };
    const Case cases[] = {
        {"Ctrl+A with every box ticked", true, true, {kCtrlA}},
        {"Ctrl+Z with every box unticked, Trim off", false, false, {kCtrlZ}},
        {"Ctrl+A then Ctrl+Z, Trim off", false, false, {kCtrlA, kCtrlZ}},
        {"Ctrl+Z then Ctrl+A", true, true, {kCtrlZ, kCtrlA}},
    };
    for (const Case& c : cases) {
        Facts().trimEnabled = c.trimEnabled;
        Arrange(c.tickedBefore);
        const OptionSet before = Main().Ticks();
        for (const wchar_t key : c.keys) Press(key);
        EXPECT_EQ(TickedBoxes(Main().Ticks()), TickedBoxes(before)) << c.name;
        EXPECT_FALSE(SaveIsRefused()) << c.name;
    }
}

TEST_F(KeyboardShortcuts, CtrlZUnticksATrimBoxTickedWhileTrimIsOff) {
    Facts().trimEnabled = false;
    Arrange(false);
    Box(OptionId::EnableTrim).UserClick();
    ASSERT_TRUE(SaveIsRefused()) << "a Trim tick while Trim is off waits for an apply";
    Press(kCtrlZ);
    EXPECT_FALSE(Box(OptionId::EnableTrim).Checked());
    EXPECT_FALSE(SaveIsRefused());
}

TEST_F(KeyboardShortcuts, EveryFocusableControlAndTheWindowCarryTheShortcuts) {
    for (const KeySource& source : AllKeySources()) {
        Facts().trimEnabled = false;
        Arrange(false);
        wchar_t key = kCtrlA;
        source.keyPress(Main(), key);
        EXPECT_EQ(TickedBoxes(Main().Ticks()), TickedBoxes(kEveryOption)) << source.name << ": Ctrl+A";
        EXPECT_EQ(key, kCtrlA) << source.name << ": the character is never changed";

        key = kCtrlZ;
        source.keyPress(Main(), key);
        EXPECT_EQ(TickedBoxes(Main().Ticks()), Names{}) << source.name << ": Ctrl+Z";
        EXPECT_EQ(key, kCtrlZ) << source.name;

        // F1 comes as the system's help request naming the control; its key is left to
        // the system, which makes that request of it.
        world.shell.ClearCalls();
        std::uint16_t code = kF1;
        source.keyDown(Main(), code, {});
        EXPECT_EQ(code, kF1) << source.name << ": F1's key goes on to the system";
        EXPECT_TRUE(HelpTopics().empty()) << source.name << ": F1's key alone opens nothing";
        Main().RaiseHelp(source.control(Main()), {});
        Names topics = HelpTopics();
        ASSERT_EQ(topics.size(), 1u) << source.name << ": F1";
        EXPECT_EQ(topics[0].rfind(L"C:\\Quillmere\\Quillmere.chm::/", 0), 0u) << source.name << ": F1";

        // Shift+F1 is answered on its key, which goes no further.
        world.shell.ClearCalls();
        source.keyDown(Main(), code, {.shift = true});
        EXPECT_EQ(code, 0) << source.name << ": Shift+F1 is taken";
        EXPECT_EQ(HelpTopics().size(), 1u) << source.name << ": Shift+F1";
        Main().RaiseHelp(source.control(Main()), {.shift = true});
        EXPECT_EQ(HelpTopics().size(), 1u) << source.name << ": the help request with Shift+F1 is not answered twice";
    }
}

TEST_F(KeyboardShortcuts, OtherKeysDoNothing) {
    for (const KeySource& source : AllKeySources()) {
        Facts().trimEnabled = false;
        Arrange(false);
        world.shell.ClearCalls();
        for (wchar_t key : {L'a', L'A', L'z', static_cast<wchar_t>(2), static_cast<wchar_t>(27), L'\r'}) {
            source.keyPress(Main(), key);
        }
        for (std::uint16_t code : {std::uint16_t{65}, std::uint16_t{90}, std::uint16_t{113}, std::uint16_t{27}}) {
            source.keyDown(Main(), code, {.control = true});
        }
        EXPECT_EQ(TickedBoxes(Main().Ticks()), Names{}) << source.name;
        EXPECT_TRUE(world.shell.Calls().empty()) << source.name;
    }
}

// F1 with Ctrl or Alt is F1 about the focus; with Shift it is about what the pointer is over.
TEST_F(KeyboardShortcuts, F1WithModifiersIsAboutTheFocusUnlessShiftIsHeld) {
    struct Case {
        toolkit::ShiftState shift;
        std::wstring page;
    };
    const Case cases[] = {
        {{}, L"apply.htm"},
        {{.control = true}, L"apply.htm"},
        {{.alt = true}, L"apply.htm"},
        {{.shift = true}, L"trim.htm"},
        {{.shift = true, .control = true, .alt = true}, L"trim.htm"},
    };
    Main().DispatchPointerMove(&Box(OptionId::EnableTrim), {});
    for (const Case& c : cases) {
        world.shell.ClearCalls();
        std::uint16_t code = kF1;
        Main().ControlOf(WindowRole::ExitButton).RaiseKeyDown(code, c.shift);
        if (code != 0) Main().RaiseHelp(&Main().ControlOf(WindowRole::ExitButton), c.shift);
        EXPECT_EQ(world.shell.Calls(),
                  (std::vector<platform::ShellCall>{
                      {ShellCallKind::OpenHelpTopic, L"C:\\Quillmere\\Quillmere.chm::/" + c.page}}))
            << "shift " << c.shift.shift << " control " << c.shift.control << " alt " << c.shift.alt;
    }
}

TEST_F(KeyboardShortcuts, HelpFileComesFromTheProgramsFolderNotTheCurrentDirectory) {
    world.files.SetCurrentDirectory(L"D:\\Downloads");
    world.files.AddFile(L"D:\\Downloads\\Quillmere.chm");
    world.files.AddFile(L"C:\\Program Files\\Quillmere\\Quillmere.chm");
    world.shell.SetProgramFilePath(L"C:\\Program Files\\Quillmere\\quillmere.exe");
    Main().RaiseHelp(nullptr, {});
    EXPECT_EQ(HelpTopics(), Names{L"C:\\Program Files\\Quillmere\\Quillmere.chm::/index.htm"});

    // Only a copy in the current directory: the file beside the program is missing.
    world.shell.ClearCalls();
    ASSERT_TRUE(world.files.RemoveFile(L"C:\\Program Files\\Quillmere\\Quillmere.chm"));
    Main().RaiseHelp(nullptr, {});
    EXPECT_TRUE(world.shell.Calls().empty());
    EXPECT_EQ(world.windows.messageBoxes.size(), 1u);

    // Without a full path of its own the program opens nothing rather than a bare name.
    world.shell.ClearCalls();
    world.windows.messageBoxes.clear();
    world.shell.SetProgramFilePath(L"");
    Main().RaiseHelp(nullptr, {});
    EXPECT_TRUE(world.shell.Calls().empty());
    EXPECT_TRUE(world.windows.messageBoxes.empty());
}

TEST_F(KeyboardShortcuts, AMissingHelpFileIsReportedAndNothingStarts) {
    ASSERT_TRUE(world.files.RemoveFile(L"C:\\Quillmere\\Quillmere.chm"));
    Main().DispatchPointerMove(&Main().ControlOf(WindowRole::AhciLink), {});
    std::uint16_t code = kF1;
    Box(OptionId::EnableTrim).RaiseKeyDown(code, {.shift = true});
    EXPECT_TRUE(world.shell.Calls().empty());
    ASSERT_EQ(world.windows.messageBoxes.size(), 1u);
    EXPECT_EQ(world.windows.messageBoxes[0].text, L"Файл справки Quillmere.chm не найден рядом с программой.");
    EXPECT_EQ(world.windows.messageBoxes[0].caption, L"Quillmere");
    EXPECT_EQ(world.windows.messageBoxes[0].icon, toolkit::MessageIcon::Information);
    EXPECT_FALSE(world.application.Terminated());
}

// F1's page is about the control with the focus, Shift+F1's about the control under the
// pointer, whatever the other one is; the start page for the window itself or its free surface.
TEST_F(KeyboardShortcuts, F1IsAboutTheFocusAndShiftF1AboutWhatIsUnderThePointer) {
    using Pick = std::function<toolkit::Control*(MainWindow&)>;
    const auto box = [](OptionId id) -> Pick { return [id](MainWindow& w) { return &w.OptionBox(id); }; };
    const auto role = [](WindowRole played) -> Pick {
        return [played](MainWindow& w) -> toolkit::Control* { return &w.ControlOf(played); };
    };
    const Pick nowhere = [](MainWindow&) -> toolkit::Control* { return nullptr; };
    struct Case {
        const char* name;
        Pick pointerOver;  // null: the free surface
        Pick focused;      // null: the window itself
        std::wstring f1Page;
        std::wstring shiftF1Page;
    };
    const Case cases[] = {
        {"nothing in particular", nowhere, nowhere, L"index.htm", L"index.htm"},
        {"focus on the Trim box", nowhere, box(OptionId::EnableTrim), L"trim.htm", L"index.htm"},
        {"focus on the apply button", nowhere, role(WindowRole::ApplyButton), L"apply.htm", L"index.htm"},
        {"focus on the exit button", nowhere, role(WindowRole::ExitButton), L"apply.htm", L"index.htm"},
        {"focus on the page-file box", nowhere, box(OptionId::KeepPageFileAtShutdown), L"page_file_clearing.htm",
         L"index.htm"},
        {"focus on the AHCI link", nowhere, role(WindowRole::AhciLink), L"ahci.htm", L"index.htm"},
        {"focus on the page-file link", nowhere, role(WindowRole::PageFileLink), L"remove_page_file.htm", L"index.htm"},
        {"focus on the defragmenter link", nowhere, role(WindowRole::DefragmenterLink), L"manual_actions.htm",
         L"index.htm"},
        {"focus on the drive properties link", nowhere, role(WindowRole::DrivePropertiesLink), L"manual_actions.htm",
         L"index.htm"},
        {"focus on the save link", nowhere, role(WindowRole::SaveLink), L"save_load.htm", L"index.htm"},
        {"focus on the load link", nowhere, role(WindowRole::LoadLink), L"save_load.htm", L"index.htm"},
        {"over the AHCI link", role(WindowRole::AhciLink), nowhere, L"index.htm", L"ahci.htm"},
        {"over the AHCI link, focus on a box", role(WindowRole::AhciLink), box(OptionId::EnableTrim), L"trim.htm",
         L"ahci.htm"},
        {"over the page-file link", role(WindowRole::PageFileLink), nowhere, L"index.htm", L"remove_page_file.htm"},
        {"over the defragmenter link", role(WindowRole::DefragmenterLink), nowhere, L"index.htm",
         L"manual_actions.htm"},
        {"over the drive properties link", role(WindowRole::DrivePropertiesLink), nowhere, L"index.htm",
         L"manual_actions.htm"},
        {"over the save link", role(WindowRole::SaveLink), nowhere, L"index.htm", L"save_load.htm"},
        {"over the load link, focus on a box", role(WindowRole::LoadLink), box(OptionId::DisablePrefetcher),
         L"prefetcher.htm", L"save_load.htm"},
        {"over the version line", role(WindowRole::VersionLine), nowhere, L"index.htm", L"main_window.htm"},
        {"over the description line", role(WindowRole::DescriptionLine), nowhere, L"index.htm", L"main_window.htm"},
        {"over the shortcut legend", role(WindowRole::ShortcutLegend), nowhere, L"index.htm", L"keyboard_mouse.htm"},
        {"over the manual heading", role(WindowRole::ManualStepsHeading), nowhere, L"index.htm", L"manual_actions.htm"},
        {"over the special heading", role(WindowRole::SpecialActionsHeading), nowhere, L"index.htm",
         L"special_actions.htm"},
        {"over the exit button, focus on a box", role(WindowRole::ExitButton), box(OptionId::EnableTrim), L"trim.htm",
         L"apply.htm"},
        {"over Trim, focus on the apply button", box(OptionId::EnableTrim), role(WindowRole::ApplyButton), L"apply.htm",
         L"trim.htm"},
        {"over Superfetch", box(OptionId::DisableSuperfetch), nowhere, L"index.htm", L"superfetch.htm"},
        {"over Prefetcher", box(OptionId::DisablePrefetcher), nowhere, L"index.htm", L"prefetcher.htm"},
        {"over the kernel box", box(OptionId::KeepKernelInMemory), nowhere, L"index.htm", L"kernel_in_memory.htm"},
        {"over the file cache box", box(OptionId::EnlargeFileCache), nowhere, L"index.htm", L"file_cache.htm"},
        {"over the NTFS memory box", box(OptionId::RaiseNtfsMemoryLimit), nowhere, L"index.htm", L"ntfs_memory.htm"},
        {"over the boot defrag box", box(OptionId::DisableBootDefrag), nowhere, L"index.htm", L"boot_defrag.htm"},
        {"over the Layout.ini box", box(OptionId::DisableLayoutIni), nowhere, L"index.htm", L"layout_ini.htm"},
        {"over the 8.3 names box", box(OptionId::DisableShortNames), nowhere, L"index.htm", L"short_names.htm"},
        {"over the indexing box", box(OptionId::DisableSearchIndexing), nowhere, L"index.htm", L"search_indexing.htm"},
        {"over the hibernation box", box(OptionId::DisableHibernation), nowhere, L"index.htm", L"hibernation.htm"},
        {"over the protection box", box(OptionId::DisableSystemRestore), nowhere, L"index.htm",
         L"system_protection.htm"},
        {"over the defrag service box", box(OptionId::DisableDefragService), nowhere, L"index.htm",
         L"defrag_service.htm"},
        {"over the page-file box, focus on Trim", box(OptionId::KeepPageFileAtShutdown), box(OptionId::EnableTrim),
         L"trim.htm", L"page_file_clearing.htm"},
    };
    for (const Case& c : cases) {
        // From the free surface first, so that no control stays under the pointer.
        Main().DispatchPointerMove(nullptr, PointerAt(437, 300));
        if (toolkit::Control* over = c.pointerOver(Main())) Main().DispatchPointerMove(over, {});
        toolkit::Control* const focused = c.focused(Main());
        world.shell.ClearCalls();
        Main().RaiseHelp(focused, {});
        std::uint16_t code = kF1;
        if (focused != nullptr) {
            focused->RaiseKeyDown(code, {.shift = true});
        } else {
            Main().RaiseKeyDown(code, {.shift = true});
        }
        EXPECT_EQ(HelpTopics(), (Names{L"C:\\Quillmere\\Quillmere.chm::/" + c.f1Page,
                                       L"C:\\Quillmere\\Quillmere.chm::/" + c.shiftF1Page}))
            << c.name;
    }
}

// The AHCI link's hint sends the user to the help: pressed after the click, which disables
// the link, Shift+F1 still opens its page, also once the pointer moved on the link.
TEST_F(KeyboardShortcuts, ShiftF1OverTheClickedAhciLinkOpensItsPage) {
    toolkit::Control& link = Main().ControlOf(WindowRole::AhciLink);
    ASSERT_TRUE(link.Enabled());
    Main().DispatchPointerMove(&link, {});
    link.UserClick();
    ASSERT_FALSE(link.Enabled());
    const auto pressShiftF1 = [this] {
        std::uint16_t code = kF1;
        Box(OptionId::EnableTrim).RaiseKeyDown(code, {.shift = true});
    };
    pressShiftF1();
    // The disabled link's window gets no moves: they come to the window's surface.
    Main().DispatchPointerMove(nullptr, PointerAt(link.Left() + 3, link.Top() + 3));
    pressShiftF1();
    Main().DispatchPointerMove(nullptr, PointerAt(437, 300));
    pressShiftF1();
    EXPECT_EQ(HelpTopics(),
              (Names{L"C:\\Quillmere\\Quillmere.chm::/ahci.htm", L"C:\\Quillmere\\Quillmere.chm::/ahci.htm",
                     L"C:\\Quillmere\\Quillmere.chm::/index.htm"}));
}

TEST(HelpFilePath, BesideTheProgramOnlyForAFullPath) {
    struct Case {
        std::wstring programFile;
        std::optional<std::wstring> help;
    };
    const Case cases[] = {
        {L"C:\\Program Files\\Quillmere\\quillmere.exe", L"C:\\Program Files\\Quillmere\\Quillmere.chm"},
        {L"C:\\quillmere.exe", L"C:\\Quillmere.chm"},
        {L"\\\\server\\tools\\quillmere.exe", L"\\\\server\\tools\\Quillmere.chm"},
        {L"\\\\?\\C:\\Tools\\quillmere.exe", L"\\\\?\\C:\\Tools\\Quillmere.chm"},
        {L"quillmere.exe", std::nullopt},
        {L"", std::nullopt},
        {L"C:quillmere.exe", std::nullopt},
        {L"Tools\\quillmere.exe", std::nullopt},
        {L"\\Tools\\quillmere.exe", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ui::HelpFilePath(c.programFile, texts::Language::Russian), c.help)
            << ::testing::PrintToString(c.programFile);
    }
}

TEST_F(KeyboardShortcuts, SpaceOnTheTrimBoxWhileTrimIsOnEndsTicked) {
    toolkit::CheckBox& trim = Box(OptionId::EnableTrim);
    Facts().trimEnabled = true;
    ASSERT_TRUE(trim.Checked());
    wchar_t key = kSpace;
    trim.RaiseKeyPress(key);
    EXPECT_EQ(key, kSpace) << "the box's own reaction still follows";
    trim.UserClick();  // the box's own toggle on the key's release
    EXPECT_TRUE(trim.Checked());
    EXPECT_FALSE(SaveIsRefused()) << "nothing waits for an apply";
}

TEST_F(KeyboardShortcuts, SpaceTogglesTheTrimBoxWhileTrimIsOffAndEveryOtherBoxAlways) {
    toolkit::CheckBox& trim = Box(OptionId::EnableTrim);
    Facts().trimEnabled = false;
    for (const bool ticked : {false, true}) {
        trim.SetChecked(ticked);
        wchar_t key = kSpace;
        trim.RaiseKeyPress(key);
        EXPECT_EQ(trim.Checked(), ticked) << "the key press leaves it alone";
        trim.UserClick();
        EXPECT_EQ(trim.Checked(), !ticked);
    }

    Facts().trimEnabled = true;
    trim.SetChecked(true);
    for (const OptionId id : options::kAllOptions) {
        if (id == OptionId::EnableTrim) continue;
        toolkit::CheckBox& box = Box(id);
        for (const bool ticked : {false, true}) {
            box.SetChecked(ticked);
            wchar_t key = kSpace;
            box.RaiseKeyPress(key);
            EXPECT_EQ(box.Checked(), ticked) << BoxName(id) << ": no shortcut handling takes part";
            EXPECT_TRUE(trim.Checked()) << BoxName(id) << ": the space rule is the Trim box's own";
            box.UserClick();
            EXPECT_EQ(box.Checked(), !ticked) << BoxName(id);
        }
    }
}

}  // namespace
}  // namespace quillmere::ui
