/*
 * Checks the recording shell services used by host tests. Each action call appends a ShellCall, a
 * kind with a text, to an ordered log that Calls and TextsOf read back, while queries such as
 * WindowsDirectory leave the log alone. Settable answers steer what later calls return: the
 * terminate result, the session and process list, lock availability, awaited-command outcomes, the
 * administrator flag and the instance claim. A started tool runs only when it is awaited, through
 * a hook that may write its output and decides whether the tool ended.
 */
#include "support/fakes/shell_services_recording.h"

#include <gtest/gtest.h>

#include "support/fakes/file_system_memory.h"

namespace quillmere::platform {
namespace {

TEST(RecordingShellServices, RecordsActionsInOrderWithTheTextCmdGets) {
    RecordingShellServices shell;
    shell.RunHiddenCommand(L"/c sc stop SysMain");
    shell.StartSystemProgram(L"regedit.exe");
    // The help file and topic are joined with "::/" into one logged text, which is why the log
    // shows the topic after the file path.
    shell.OpenHelpTopic(L"C:\\Program Files\\Quillmere\\Quillmere.chm", L"ahci.htm");
    // The terminate answer starts false, but the attempt is still logged. That is why
    // TerminateProcesses appears twice below even though only the second call succeeds.
    EXPECT_FALSE(shell.TerminateOwnSessionProcessesByName(L"regedit.exe"));
    shell.SetTerminateAnswer(true);
    EXPECT_TRUE(shell.TerminateOwnSessionProcessesByName(L"regedit.exe"));
    // Flags and reason are written in hex into a single text, so a test can match the exact
    // numbers that were passed.
    EXPECT_TRUE(shell.ShutdownWithPrivilege(0x12, 0x80020004));
    EXPECT_EQ(shell.WindowsDirectory(), L"C:\\Windows");  // queries are not recorded
    EXPECT_EQ(shell.Calls(),
              (std::vector<ShellCall>{
                  {ShellCallKind::HiddenCommand, L"/c sc stop SysMain"},
                  {ShellCallKind::StartSystemProgram, L"regedit.exe"},
                  {ShellCallKind::OpenHelpTopic, L"C:\\Program Files\\Quillmere\\Quillmere.chm::/ahci.htm"},
                  {ShellCallKind::TerminateProcesses, L"regedit.exe"},
                  {ShellCallKind::TerminateProcesses, L"regedit.exe"},
                  {ShellCallKind::Shutdown, L"flags 0x12 reason 0x80020004"},
              }));
    // TextsOf keeps only entries of one kind, in log order, so both terminate attempts count here.
    EXPECT_EQ(shell.TextsOf(ShellCallKind::TerminateProcesses).size(), 2u);
}

// Another user's registry editor, in another session, may hold unsaved edits.
TEST(RecordingShellServices, TerminationEndsMatchesInTheOwnSessionOnly) {
    RecordingShellServices shell;
    // Only a process in session 2 whose file name matches, ignoring its folder and letter case, is
    // ended. Of the four added below, only the upper-case full path in session 2 goes; the ".bak"
    // name and the two in sessions 1 and 3 stay.
    shell.SetOwnSessionId(2);
    shell.AddRunningProcess(L"regedit.exe", 1);
    shell.AddRunningProcess(L"C:\\Windows\\REGEDIT.EXE", 2);
    shell.AddRunningProcess(L"regedit.exe.bak", 2);
    shell.AddRunningProcess(L"regedit.exe", 3);

    // True because one process was ended.
    EXPECT_TRUE(shell.TerminateOwnSessionProcessesByName(L"regedit.exe"));
    EXPECT_EQ(shell.RunningProcesses(),
              (std::vector<RunningProcess>{{L"regedit.exe", 1}, {L"regedit.exe.bak", 2}, {L"regedit.exe", 3}}));
    // Nothing of ours is left to end.
    EXPECT_FALSE(shell.TerminateOwnSessionProcessesByName(L"regedit.exe"));
    // The second call finds nothing to end, returns false and removes nothing, so the three others
    // remain.
    EXPECT_EQ(shell.RunningProcesses().size(), 3u);
}

TEST(RecordingShellServices, ToolHookLeavesOutputAndTellsWhetherTheToolEnded) {
    RecordingShellServices shell;
    MemoryFileSystem files;
    std::vector<std::wstring> hooked;
    bool ends = true;
    // The hook receives the whole command line: tool, arguments, then " > " and the quoted output
    // path. Its return value decides whether the wait sees the tool end. Because `ends` is
    // captured by reference, the second start answers differently.
    shell.SetCommandToEndHook([&](std::wstring_view tool) {
        hooked.emplace_back(tool);
        files.AddTextFile(L"C:\\Q\\trim.txt", "DisableDeleteNotify = 0\r\n");
        return ends;
    });
    const auto ending = shell.StartSystemToolWithOutput(L"fsutil.exe", L"behavior query X", L"C:\\Q\\trim.txt");
    EXPECT_TRUE(hooked.empty()) << "the tool runs when it is awaited";
    // The wait runs the hook, which writes the output file, and logs the timeout in milliseconds:
    // seconds(20) gives "20000 ms".
    EXPECT_TRUE(ending->WaitForEnd(std::chrono::seconds(20)));
    EXPECT_EQ(files.FileText(L"C:\\Q\\trim.txt"), "DisableDeleteNotify = 0\r\n");

    ends = false;
    // The ampersand in the output path stays as it is inside the quotes, as the hooked text at the
    // end shows.
    const auto hanging = shell.StartSystemToolWithOutput(L"fsutil.exe", L"behavior query Y", L"C:\\Q\\a&b.txt");
    EXPECT_FALSE(hanging->WaitForEnd(std::chrono::milliseconds(5)));
    // The hook ran once for this tool (hooked ends with two entries), yet each later wait still
    // returns false and is logged again.
    EXPECT_FALSE(hanging->WaitForEnd(std::chrono::milliseconds(5))) << "it never ends";

    EXPECT_EQ(hooked, (std::vector<std::wstring>{L"fsutil.exe behavior query X > \"C:\\Q\\trim.txt\"",
                                                 L"fsutil.exe behavior query Y > \"C:\\Q\\a&b.txt\""}));
    EXPECT_EQ(shell.Calls(), (std::vector<ShellCall>{
                                 {ShellCallKind::SystemTool, L"fsutil.exe behavior query X > \"C:\\Q\\trim.txt\""},
                                 {ShellCallKind::WaitForTool, L"20000 ms"},
                                 {ShellCallKind::SystemTool, L"fsutil.exe behavior query Y > \"C:\\Q\\a&b.txt\""},
                                 {ShellCallKind::WaitForTool, L"5 ms"},
                                 {ShellCallKind::WaitForTool, L"5 ms"},
                             }));

    // Without a hook a tool ends at once and leaves nothing.
    RecordingShellServices silent;
    // Even a zero timeout ({}) reports an ended tool when no hook is set.
    EXPECT_TRUE(silent.StartSystemToolWithOutput(L"fsutil.exe", L"x", L"C:\\out.txt")->WaitForEnd({}));
}

TEST(RecordingShellServices, NamedLockThatCannotBeHadGivesNoHandle) {
    RecordingShellServices shell;
    // The returned handle is a temporary destroyed at the end of the statement, so HeldLocks is
    // back to 0 on the next line. The log text holds the name and the timeout in milliseconds.
    EXPECT_NE(shell.HoldNamedLock(L"Quillmere.TrimQuery", std::chrono::seconds(20)), nullptr);
    EXPECT_EQ(shell.HeldLocks(), 0) << "the handle went";
    shell.SetNamedLockAvailable(false);
    // An unavailable lock gives null, but the attempt is still logged with its 1 ms timeout.
    EXPECT_EQ(shell.HoldNamedLock(L"Quillmere.TrimQuery", std::chrono::milliseconds(1)), nullptr);
    EXPECT_EQ(shell.TextsOf(ShellCallKind::HoldNamedLock),
              (std::vector<std::wstring>{L"Quillmere.TrimQuery, 20000 ms", L"Quillmere.TrimQuery, 1 ms"}));
}

TEST(RecordingShellServices, AwaitedCommandsEndAsTheTestSays) {
    RecordingShellServices shell;
    // Answers are keyed by the exact command text. A command with no answer, like the defragsvc
    // one below, ends with exit code 0.
    shell.SetAwaitedCommandAnswer(L"/c sc stop SysMain", {CommandOutcome::Ended, 1062});
    shell.SetAwaitedCommandAnswer(L"/c powercfg /h off", {CommandOutcome::StillRunning});
    // Each awaited run logs a HiddenCommand and then a WaitForCommand with the timeout converted
    // to milliseconds.
    EXPECT_EQ(shell.RunHiddenCommandAwaited(L"/c sc stop SysMain", std::chrono::seconds(20)),
              (AwaitedCommand{CommandOutcome::Ended, 1062}));
    EXPECT_EQ(shell.RunHiddenCommandAwaited(L"/c powercfg /h off", std::chrono::milliseconds(5)).outcome,
              CommandOutcome::StillRunning);
    EXPECT_EQ(shell.RunHiddenCommandAwaited(L"/c sc stop defragsvc", std::chrono::seconds(1)),
              (AwaitedCommand{CommandOutcome::Ended, 0}));
    EXPECT_EQ(shell.Calls(), (std::vector<ShellCall>{
                                 {ShellCallKind::HiddenCommand, L"/c sc stop SysMain"},
                                 {ShellCallKind::WaitForCommand, L"20000 ms"},
                                 {ShellCallKind::HiddenCommand, L"/c powercfg /h off"},
                                 {ShellCallKind::WaitForCommand, L"5 ms"},
                                 {ShellCallKind::HiddenCommand, L"/c sc stop defragsvc"},
                                 {ShellCallKind::WaitForCommand, L"1000 ms"},
                             }));
    // The administrator flag starts true.
    EXPECT_TRUE(shell.RunningAsAdministrator());
    shell.SetRunningAsAdministrator(false);
    EXPECT_FALSE(shell.RunningAsAdministrator());
}

TEST(RecordingShellServices, CountsInstanceHandlesStillHeld) {
    RecordingShellServices shell;
    shell.SetInstanceClaimed(false);
    {
        // Even a refused claim hands back an open handle. OpenInstanceHandles counts it until the
        // InstanceClaim is destroyed at the end of the block.
        const InstanceClaim claim = shell.ClaimSingleInstance(L"QuillmereOneInstance32.Default");
        EXPECT_FALSE(claim.claimed);
        EXPECT_EQ(shell.OpenInstanceHandles(), 1);
    }
    EXPECT_EQ(shell.OpenInstanceHandles(), 0);
}

}  // namespace
}  // namespace quillmere::platform
