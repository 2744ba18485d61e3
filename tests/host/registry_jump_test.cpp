#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/registry_values.h"
#include "support/program_world.h"
#include "ui/registry_jump.h"

namespace quillmere::app {
namespace {

using platform::RegistryRoot;
using platform::ShellCall;
using platform::ShellCallKind;
using toolkit::MouseButton;
namespace values = platform::registry_values;

constexpr wchar_t kEditorKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Applets\\Regedit";

struct JumpCase {
    toolkit::CheckBox TForm1::*box;
    const char* name;
    const wchar_t* lastKey;  // the whole stored value
};

void PrintTo(const JumpCase& c, std::ostream* out) { *out << c.name; }

// The stored texts are spelt out in full here: a slip in the program's table, in the
// separator or in the case of a part shows as a difference.
const JumpCase kJumpCases[] = {
    {&TForm1::CheckBox1, "CheckBox1",
     L"Computer\\HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management\\PrefetchParameters"},
    {&TForm1::CheckBox2, "CheckBox2",
     L"Computer\\HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management\\PrefetchParameters"},
    {&TForm1::CheckBox4, "CheckBox4",
     L"Computer\\HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management"},
    {&TForm1::CheckBox5, "CheckBox5",
     L"Computer\\HKEY_LOCAL_MACHINE\\SOFTWARE\\Policies\\Microsoft\\Windows NT\\SystemRestore"},
    {&TForm1::CheckBox6, "CheckBox6", L"Computer\\HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\services\\WSearch"},
    {&TForm1::CheckBox7, "CheckBox7",
     L"Computer\\HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management"},
    {&TForm1::CheckBox8, "CheckBox8",
     L"Computer\\HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\OptimalLayout"},
    {&TForm1::CheckBox9, "CheckBox9", L"Computer\\HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Dfrg\\BootOptimizeFunction"},
    {&TForm1::CheckBox11, "CheckBox11", L"Computer\\HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\FileSystem"},
    {&TForm1::CheckBox12, "CheckBox12",
     L"Computer\\HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\services\\defragsvc"},
    {&TForm1::CheckBox13, "CheckBox13", L"Computer\\HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\FileSystem"},
    {&TForm1::CheckBox14, "CheckBox14",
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

    TForm1& Main() { return world.Main(); }
    void Press(toolkit::Control& control, MouseButton button) {
        control.RaiseMouseDown(toolkit::MouseEvent{5, 5, button, {}});
    }
    std::optional<platform::RegistryValue> LastKey() const {
        return world.registry.GetValue(RegistryRoot::CurrentUser, kEditorKey, L"Lastkey");
    }

    testing::ProgramWorld world;
};

class RegistryJumpPerBox : public RegistryJumpTest, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(RegistryJumpPerBox, RightPressStoresTheKeyAndRestartsTheEditor) {
    toolkit::CheckBox& box = Main().*GetParam().box;
    const bool ticked = box.Checked();
    ASSERT_FALSE(world.registry.KeyExists(RegistryRoot::CurrentUser, kEditorKey));

    Press(box, MouseButton::Right);

    EXPECT_EQ(LastKey(), values::String(GetParam().lastKey));
    EXPECT_EQ(world.shell.Calls(), kJumpCalls);
    EXPECT_EQ(box.Checked(), ticked);
    EXPECT_EQ(world.program->State().userChangedOptions, 0);
    EXPECT_TRUE(world.windows.messageBoxes.empty());
}

TEST_P(RegistryJumpPerBox, LeftAndMiddlePressesDoNothingHere) {
    for (const MouseButton button : {MouseButton::Left, MouseButton::Middle}) {
        Press(Main().*GetParam().box, button);
    }
    EXPECT_FALSE(world.registry.KeyExists(RegistryRoot::CurrentUser, kEditorKey));
    EXPECT_TRUE(world.shell.Calls().empty());
    // The middle press on a box belongs to the box, not to the window's colour.
    EXPECT_TRUE(world.windows.colourDialogInitialColours.empty());
}

INSTANTIATE_TEST_SUITE_P(Boxes, RegistryJumpPerBox, ::testing::ValuesIn(kJumpCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RegistryJumpTest, TrimAndHibernationBoxesHaveNoJump) {
    for (toolkit::CheckBox* box : {&Main().CheckBox3, &Main().CheckBox10}) {
        for (const MouseButton button : {MouseButton::Left, MouseButton::Right, MouseButton::Middle}) {
            Press(*box, button);
        }
    }
    EXPECT_FALSE(world.registry.KeyExists(RegistryRoot::CurrentUser, kEditorKey));
    EXPECT_TRUE(world.shell.Calls().empty());
}

TEST_F(RegistryJumpTest, TheTableCoversTwelveBoxesOnce) {
    std::vector<options::OptionId> options;
    for (const ui::RegistryJump& jump : ui::RegistryJumps()) options.push_back(jump.option);
    ASSERT_EQ(options.size(), 12u);
    for (int id = 1; id <= options::kOptionCount; ++id) {
        const auto option = static_cast<options::OptionId>(id);
        const auto count = std::count(options.begin(), options.end(), option);
        const bool hasJump = option != options::OptionId::EnableTrim && option != options::OptionId::DisableHibernation;
        EXPECT_EQ(count, hasJump ? 1 : 0) << "option " << id;
        EXPECT_EQ(ui::RegistryJumpPath(option).has_value(), hasJump) << "option " << id;
    }
}

TEST_F(RegistryJumpTest, EachJumpReplacesTheLastKeyOfTheOneBefore) {
    world.registry.SetValue(RegistryRoot::CurrentUser, kEditorKey, L"Lastkey",
                            values::String(L"Computer\\HKEY_CURRENT_USER\\Software"));
    world.registry.SetValue(RegistryRoot::CurrentUser, kEditorKey, L"View", values::Dword(1));

    Press(Main().CheckBox9, MouseButton::Right);
    Press(Main().CheckBox6, MouseButton::Right);

    EXPECT_EQ(LastKey(), values::String(L"Computer\\HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\services\\WSearch"));
    EXPECT_EQ(world.registry.GetValue(RegistryRoot::CurrentUser, kEditorKey, L"View"), values::Dword(1));
    EXPECT_EQ(world.shell.Calls().size(), 2 * kJumpCalls.size());
}

TEST_F(RegistryJumpTest, TheJumpGoesOnWhateverTheTerminationGave) {
    for (const bool terminated : {true, false}) {
        world.shell.SetTerminateAnswer(terminated);
        world.shell.ClearCalls();
        Press(Main().CheckBox12, MouseButton::Right);
        EXPECT_EQ(world.shell.Calls(), kJumpCalls) << "termination answered " << terminated;
    }
}

TEST_F(RegistryJumpTest, RegistryJumpLeavesTheOptionsRegistryAlone) {
    world.registry.ResetCounters();
    Press(Main().CheckBox13, MouseButton::Right);
    // One key opened, one value written: the editor's own.
    EXPECT_EQ(world.registry.Counters().opens, 1u);
    EXPECT_EQ(world.registry.Counters().writes, 1u);
}

enum class EditorKeyFault { DenyOpen, DenyWrites };

class RegistryJumpFault : public RegistryJumpTest, public ::testing::WithParamInterface<EditorKeyFault> {};

TEST_P(RegistryJumpFault, AFailedWriteIsReportedAndStartsNoEditor) {
    if (GetParam() == EditorKeyFault::DenyOpen) {
        world.registry.DenyOpen(RegistryRoot::CurrentUser, kEditorKey);
    } else {
        world.registry.DenyWrites(RegistryRoot::CurrentUser, kEditorKey);
    }

    Press(Main().CheckBox1, MouseButton::Right);

    EXPECT_EQ(world.shell.TextsOf(ShellCallKind::TerminateProcesses), std::vector<std::wstring>{L"regedit.exe"});
    EXPECT_TRUE(world.shell.TextsOf(ShellCallKind::StartSystemProgram).empty());
    ASSERT_EQ(world.windows.messageBoxes.size(), 1u);
    EXPECT_EQ(world.windows.messageBoxes[0].text, L"Failed to set data for 'Lastkey'");
    EXPECT_EQ(world.windows.messageBoxes[0].caption, world.application.Title());
    EXPECT_EQ(world.windows.messageBoxes[0].icon, toolkit::MessageIcon::Error);
    // The program goes on, and the next jump is tried afresh.
    EXPECT_FALSE(world.application.Terminated());
    EXPECT_TRUE(Main().Enabled());
    Press(Main().CheckBox2, MouseButton::Right);
    EXPECT_EQ(world.windows.messageBoxes.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Faults, RegistryJumpFault,
                         ::testing::Values(EditorKeyFault::DenyOpen, EditorKeyFault::DenyWrites));

}  // namespace
}  // namespace quillmere::app
