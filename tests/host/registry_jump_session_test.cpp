#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/program_world.h"

namespace quillmere::ui {
namespace {

using platform::RunningProcess;

// The program runs elevated: a registry editor another user runs in their own session may
// hold unsaved edits and is left alone; only the one in this session makes way.
TEST(RegistryJumpSession, EndsOnlyTheEditorOfTheProgramsOwnSession) {
    testing::ProgramWorld world;
    world.shell.SetOwnSessionId(3);
    world.shell.AddRunningProcess(L"regedit.exe", 1);
    world.shell.AddRunningProcess(L"regedit.exe", 3);
    world.shell.AddRunningProcess(L"notepad.exe", 3);
    world.Start();

    world.Main()
        .OptionBox(options::OptionId::DisableSearchIndexing)
        .RaiseMouseDown(toolkit::MouseEvent{5, 5, toolkit::MouseButton::Right, {}});

    EXPECT_EQ(world.shell.RunningProcesses(), (std::vector<RunningProcess>{{L"regedit.exe", 1}, {L"notepad.exe", 3}}));
    EXPECT_EQ(world.shell.TextsOf(platform::ShellCallKind::StartSystemProgram),
              std::vector<std::wstring>{L"regedit.exe"});
}

}  // namespace
}  // namespace quillmere::ui
