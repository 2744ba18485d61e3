#include "ui/registry_jump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/registry_values.h"
#include "platform/toolkit/error_report.h"
#include "support/program_world.h"

namespace quillmere::ui {
namespace {

using options::OptionId;
using platform::RegistryRoot;
using platform::ShellCall;
using platform::ShellCallKind;
using toolkit::MouseButton;
namespace values = platform::registry_values;

constexpr wchar_t kEditorKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Applets\\Regedit";

struct JumpCase {
    OptionId option;
    const char* name;
    const wchar_t* lastKey;  // the whole stored value
};

void PrintTo(const JumpCase& c, std::ostream* out) { *out << c.name; }

// The stored texts are spelt out in full here: a slip in the program's table, in the
// separator or in the case of a part shows as a difference.
const JumpCase kJumpCases[] = {
    {OptionId::DisableSuperfetch, "Superfetch",
     L"Computer\\HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management\\PrefetchParameters"},
    {OptionId::DisablePrefetcher, "Prefetcher",
     L"Computer\\HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management\\PrefetchParameters"},
    {OptionId::KeepKernelInMemory, "KernelInMemory",
     L"Computer\\HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management"},
    {OptionId::DisableSystemRestore, "SystemRestore",
     L"Computer\\HKEY_LOCAL_MACHINE\\SOFTWARE\\Policies\\Microsoft\\Windows NT\\SystemRestore"},
    {OptionId::DisableSearchIndexing, "SearchIndexing",
     L"Computer\\HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\services\\WSearch"},
    {OptionId::EnlargeFileCache, "FileCache",
     L"Computer\\HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management"},
    {OptionId::DisableLayoutIni, "LayoutIni",
     L"Computer\\HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\OptimalLayout"},
    {OptionId::DisableBootDefrag, "BootDefrag",
     L"Computer\\HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Dfrg\\BootOptimizeFunction"},
    {OptionId::DisableShortNames, "ShortNames",
     L"Computer\\HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\FileSystem"},
    {OptionId::DisableDefragService, "DefragService",
     L"Computer\\HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\services\\defragsvc"},
    {OptionId::RaiseNtfsMemoryLimit, "NtfsMemory",
     L"Computer\\HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\FileSystem"},
    {OptionId::KeepPageFileAtShutdown, "PageFileClearing",
     L"Computer\\HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Control\\Session Manager\\Memory Management"},
};

// The editor is ended, its last key stored, then a new one started from the system folder.
const std::vector<ShellCall> kJumpCalls = {
    {ShellCallKind::TerminateProcesses, L"regedit.exe"},
    {ShellCallKind::StartSystemProgram, L"regedit.exe"},
};

class RegistryJumpTest : public ::testing::Test {
protected:
    void SetUp() override { world.Start(); }

    MainWindow& Main() { return world.Main(); }
    toolkit::CheckBox& Box(OptionId option) { return Main().OptionBox(option); }
    // As the window delivers it: a failure is reported and the program goes on.
    void Press(toolkit::Control& control, MouseButton button) {
        toolkit::RunReportingFailures(world.application, [&] {
            control.RaiseMouseDown(toolkit::MouseEvent{5, 5, button, {}});
        });
    }
    std::optional<platform::RegistryValue> LastKey() const {
        return world.registry.GetValue(RegistryRoot::CurrentUser, kEditorKey, L"Lastkey");
    }

    testing::ProgramWorld world;
};

class RegistryJumpPerBox : public RegistryJumpTest, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(RegistryJumpPerBox, RightPressStoresTheKeyAndRestartsTheEditor) {
    const options::OptionSet ticks = Main().Ticks();
    ASSERT_FALSE(world.registry.KeyExists(RegistryRoot::CurrentUser, kEditorKey));

    Press(Box(GetParam().option), MouseButton::Right);

    EXPECT_EQ(LastKey(), values::String(GetParam().lastKey));
    EXPECT_EQ(world.shell.Calls(), kJumpCalls);
    EXPECT_EQ(Main().Ticks(), ticks) << "the press changes no tick";
    EXPECT_FALSE(options::ChangesPending(Main().Session(), Main().Ticks()));
    EXPECT_TRUE(world.windows.messageBoxes.empty());
}

TEST_P(RegistryJumpPerBox, LeftAndMiddlePressesDoNothingHere) {
    for (const MouseButton button : {MouseButton::Left, MouseButton::Middle}) {
        Press(Box(GetParam().option), button);
    }
    EXPECT_FALSE(world.registry.KeyExists(RegistryRoot::CurrentUser, kEditorKey));
    EXPECT_TRUE(world.shell.Calls().empty());
    // The middle press on a box belongs to the box, not to the window's colour.
    EXPECT_TRUE(world.windows.colourDialogInitialColours.empty());
}

INSTANTIATE_TEST_SUITE_P(Boxes, RegistryJumpPerBox, ::testing::ValuesIn(kJumpCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RegistryJumpTest, TrimAndHibernationBoxesHaveNoJump) {
    for (const OptionId option : {OptionId::EnableTrim, OptionId::DisableHibernation}) {
        EXPECT_FALSE(ui::RegistryJumpPath(option).has_value());
        for (const MouseButton button : {MouseButton::Left, MouseButton::Right, MouseButton::Middle}) {
            Press(Box(option), button);
        }
    }
    EXPECT_FALSE(world.registry.KeyExists(RegistryRoot::CurrentUser, kEditorKey));
    EXPECT_TRUE(world.shell.Calls().empty());
}

TEST_F(RegistryJumpTest, EveryBoxWithAJumpIsAmongTheCasesAbove) {
    for (const OptionId option : options::kAllOptions) {
        const bool tested = std::any_of(std::begin(kJumpCases), std::end(kJumpCases),
                                        [option](const JumpCase& c) { return c.option == option; });
        EXPECT_EQ(ui::RegistryJumpPath(option).has_value(), tested) << "option " << options::Number(option);
    }
}

TEST_F(RegistryJumpTest, EachJumpReplacesTheLastKeyOfTheOneBefore) {
    world.registry.SetValue(RegistryRoot::CurrentUser, kEditorKey, L"Lastkey",
                            values::String(L"Computer\\HKEY_CURRENT_USER\\Software"));
    world.registry.SetValue(RegistryRoot::CurrentUser, kEditorKey, L"View", values::Dword(1));

    Press(Box(OptionId::DisableBootDefrag), MouseButton::Right);
    Press(Box(OptionId::DisableSearchIndexing), MouseButton::Right);

    EXPECT_EQ(LastKey(), values::String(L"Computer\\HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\services\\WSearch"));
    EXPECT_EQ(world.registry.GetValue(RegistryRoot::CurrentUser, kEditorKey, L"View"), values::Dword(1));
    EXPECT_EQ(world.shell.Calls().size(), 2 * kJumpCalls.size());
}

TEST_F(RegistryJumpTest, TheJumpGoesOnWhateverTheTerminationGave) {
    for (const bool terminated : {true, false}) {
        world.shell.SetTerminateAnswer(terminated);
        world.shell.ClearCalls();
        Press(Box(OptionId::DisableDefragService), MouseButton::Right);
        EXPECT_EQ(world.shell.Calls(), kJumpCalls) << "termination answered " << terminated;
    }
}

TEST_F(RegistryJumpTest, RegistryJumpLeavesTheOptionsRegistryAlone) {
    world.registry.ResetCounters();
    Press(Box(OptionId::RaiseNtfsMemoryLimit), MouseButton::Right);
    // One key opened, one value written: the editor's own.
    EXPECT_EQ(world.registry.Counters().opens, 1u);
    EXPECT_EQ(world.registry.Counters().writes, 1u);
}

enum class EditorKeyFault { DenyOpen, DenyWrites };

struct FaultCase {
    EditorKeyFault fault;
    const wchar_t* report;
};

void PrintTo(const FaultCase& c, std::ostream* out) {
    *out << (c.fault == EditorKeyFault::DenyOpen ? "DenyOpen" : "DenyWrites");
}

class RegistryJumpFault : public RegistryJumpTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(RegistryJumpFault, AFailedWriteIsReportedAndStartsNoEditor) {
    if (GetParam().fault == EditorKeyFault::DenyOpen) {
        world.registry.DenyOpen(RegistryRoot::CurrentUser, kEditorKey);
    } else {
        world.registry.DenyWrites(RegistryRoot::CurrentUser, kEditorKey);
    }

    Press(Box(OptionId::DisableSuperfetch), MouseButton::Right);

    EXPECT_EQ(world.shell.TextsOf(ShellCallKind::TerminateProcesses), std::vector<std::wstring>{L"regedit.exe"});
    EXPECT_TRUE(world.shell.TextsOf(ShellCallKind::StartSystemProgram).empty());
    ASSERT_EQ(world.windows.messageBoxes.size(), 1u);
    EXPECT_EQ(world.windows.messageBoxes[0].text, GetParam().report);
    EXPECT_EQ(world.windows.messageBoxes[0].caption, world.application.Title());
    EXPECT_EQ(world.windows.messageBoxes[0].icon, toolkit::MessageIcon::Error);
    // The program goes on, and the next jump is tried afresh.
    EXPECT_FALSE(world.application.Terminated());
    EXPECT_TRUE(Main().Enabled());
    Press(Box(OptionId::DisablePrefetcher), MouseButton::Right);
    EXPECT_EQ(world.windows.messageBoxes.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, RegistryJumpFault,
    ::testing::Values(FaultCase{EditorKeyFault::DenyOpen,
                                L"Failed to open key 'Software\\Microsoft\\Windows\\CurrentVersion\\Applets\\Regedit'"},
                      FaultCase{EditorKeyFault::DenyWrites, L"Failed to set data for 'Lastkey'"}));

}  // namespace
}  // namespace quillmere::ui
