#include "platform/shell_services_recording.h"

#include <gtest/gtest.h>

#include "platform/file_system_memory.h"

namespace quillmere::platform {
namespace {

TEST(RecordingShellServices, RecordsActionsInOrderWithTheTextCmdGets) {
    RecordingShellServices shell;
    shell.RunHiddenCommand(L"/c sc stop SysMain");
    shell.StartSystemProgram(L"regedit.exe");
    EXPECT_FALSE(shell.TerminateProcessesByName(L"regedit.exe"));
    shell.SetTerminateAnswer(true);
    EXPECT_TRUE(shell.TerminateProcessesByName(L"regedit.exe"));
    EXPECT_TRUE(shell.ShutdownWithPrivilege(6));
    EXPECT_EQ(shell.WindowsDirectory(), L"C:\\Windows");  // queries are not recorded
    EXPECT_EQ(shell.Calls(), (std::vector<ShellCall>{
                                 {ShellCallKind::HiddenCommand, L"/c sc stop SysMain"},
                                 {ShellCallKind::StartSystemProgram, L"regedit.exe"},
                                 {ShellCallKind::TerminateProcesses, L"regedit.exe"},
                                 {ShellCallKind::TerminateProcesses, L"regedit.exe"},
                                 {ShellCallKind::Shutdown, L"6"},
                             }));
    EXPECT_EQ(shell.TextsOf(ShellCallKind::TerminateProcesses).size(), 2u);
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
