#include "platform/shell_services_recording.h"

#include <gtest/gtest.h>

#include "platform/file_system_memory.h"

namespace quillmere::platform {
namespace {

TEST(RecordingShellServices, RecordsActionsInOrderWithTheTextCmdGets) {
    RecordingShellServices shell;
    shell.RunHiddenCommand(L"/c sc stop SysMain");
    shell.StartSystemProgram(L"regedit.exe");
    shell.OpenHelpTopic(L"C:\\Program Files\\Quillmere\\Quillmere.chm", L"ahci.htm");
    EXPECT_FALSE(shell.TerminateOwnSessionProcessesByName(L"regedit.exe"));
    shell.SetTerminateAnswer(true);
    EXPECT_TRUE(shell.TerminateOwnSessionProcessesByName(L"regedit.exe"));
    EXPECT_TRUE(shell.ShutdownWithPrivilege(0x12, 0x80020004));
    EXPECT_EQ(shell.WindowsDirectory(), L"C:\\Windows");  // queries are not recorded
    EXPECT_EQ(shell.Calls(), (std::vector<ShellCall>{
                                 {ShellCallKind::HiddenCommand, L"/c sc stop SysMain"},
                                 {ShellCallKind::StartSystemProgram, L"regedit.exe"},
                                 {ShellCallKind::OpenHelpTopic, L"C:\\Program Files\\Quillmere\\Quillmere.chm::/ahci.htm"},
                                 {ShellCallKind::TerminateProcesses, L"regedit.exe"},
                                 {ShellCallKind::TerminateProcesses, L"regedit.exe"},
                                 {ShellCallKind::Shutdown, L"flags 0x12 reason 0x80020004"},
                             }));
    EXPECT_EQ(shell.TextsOf(ShellCallKind::TerminateProcesses).size(), 2u);
}

// Another user's registry editor, in another session, may hold unsaved edits.
TEST(RecordingShellServices, TerminationEndsMatchesInTheOwnSessionOnly) {
    RecordingShellServices shell;
    shell.SetOwnSessionId(2);
    shell.AddRunningProcess(L"regedit.exe", 1);
    shell.AddRunningProcess(L"C:\\Windows\\REGEDIT.EXE", 2);
    shell.AddRunningProcess(L"regedit.exe.bak", 2);
    shell.AddRunningProcess(L"regedit.exe", 3);

    EXPECT_TRUE(shell.TerminateOwnSessionProcessesByName(L"regedit.exe"));
    EXPECT_EQ(shell.RunningProcesses(), (std::vector<RunningProcess>{
                                            {L"regedit.exe", 1}, {L"regedit.exe.bak", 2}, {L"regedit.exe", 3}}));
    // Nothing of ours is left to end.
    EXPECT_FALSE(shell.TerminateOwnSessionProcessesByName(L"regedit.exe"));
    EXPECT_EQ(shell.RunningProcesses().size(), 3u);
}

TEST(RecordingShellServices, CommandToEndHookCanLeaveOutputBehind) {
    RecordingShellServices shell;
    MemoryFileSystem files;
    shell.SetCommandToEndHook([&files](std::wstring_view command) {
        if (command.find(L"trim.txt") != std::wstring_view::npos) {
            files.AddTextFile(L"trim.txt", "DisableDeleteNotify = 0\r\n");
        }
    });
    shell.RunCommandToEnd(L"fsutil behavior query DisableDeleteNotify > trim.txt");
    EXPECT_EQ(files.FileText(L"trim.txt"), "DisableDeleteNotify = 0\r\n");
    EXPECT_EQ(shell.TextsOf(ShellCallKind::CommandToEnd),
              std::vector<std::wstring>{L"fsutil behavior query DisableDeleteNotify > trim.txt"});
}

TEST(RecordingShellServices, CountsInstanceHandlesStillHeld) {
    RecordingShellServices shell;
    shell.SetInstanceClaimed(false);
    {
        const InstanceClaim claim = shell.ClaimSingleInstance(L"QuillmereOneInstance32.Default");
        EXPECT_FALSE(claim.claimed);
        EXPECT_EQ(shell.OpenInstanceHandles(), 1);
    }
    EXPECT_EQ(shell.OpenInstanceHandles(), 0);
}

}  // namespace
}  // namespace quillmere::platform
