/*
 * Tests the run log and the lines it writes. The fixture ties a RunLog to a fixed clock, an
 * in-memory file system and an in-memory console. The tests cover the time stamp format, the
 * default log path, appending one stamped line per event to the file and the console, and what
 * happens when there is no console or the file is read-only. A second part checks how registry
 * data is printed, and that carrying out a change plan through a LogJournal logs each registry
 * step and command with its before and after data or its ending.
 */
#include "command_line/run_log.h"

#include <gtest/gtest.h>

#include <string>

#include "command_line/log_journal.h"
#include "command_line/registry_data_text.h"
#include "platform/app_error.h"
#include "platform/registry.h"
#include "platform/registry_values.h"
#include "platform/text_encoding.h"
#include "support/fakes/console_output_memory.h"
#include "support/fakes/file_system_memory.h"
#include "support/fakes/local_machine_fixed.h"
#include "support/fakes/registry_store_memory.h"
#include "support/fakes/shell_services_recording.h"

namespace quillmere::command_line {
namespace {

using platform::RegistryRoot;
namespace values = platform::registry_values;

constexpr wchar_t kLogPath[] = L"C:\\Logs\\run.log";

class RunLogTest : public ::testing::Test {
protected:
    // The directory must exist before the log file can be created in it.
    RunLogTest() { files.AddDirectory(L"C:\\Logs"); }

    // Returns the "(no log file)" sentinel when the file was never created, so a test can tell
    // "nothing written" apart from an empty file.
    std::string LogText() const { return files.FileText(kLogPath).value_or("(no log file)"); }

    platform::FixedLocalMachine clock{L"SSD-PC", {2024, 3, 9, 7, 5, 1}};
    platform::MemoryFileSystem files;
    platform::MemoryConsoleOutput console;
    // RunLog holds the three members above, so it is declared after them and built after them.
    RunLog log{clock, files, console, kLogPath};
};

TEST(RunLogTimeStamp, AlwaysTheSameWidth) {
    const struct {
        platform::LocalTime time;
        const char* stamp;
    } cases[] = {
        {{2024, 3, 9, 7, 5, 1}, "2024-03-09 07:05:01"},
        {{1999, 12, 31, 23, 59, 59}, "1999-12-31 23:59:59"},
        {{2030, 1, 1, 0, 0, 0}, "2030-01-01 00:00:00"},
        {{987, 10, 10, 10, 10, 10}, "0987-10-10 10:10:10"},
    };
    // Every field is zero-padded to a fixed width. For example, a three-digit year gets one
    // leading zero, giving "0987".
    for (const auto& c : cases) EXPECT_EQ(ToUtf8(TimeStamp(c.time)), c.stamp);
}

TEST(RunLogPath, BesideTheProgramUnlessNamed) {
    // The file name becomes quillmere.log whatever the program is called, and only the directory
    // part is kept.
    EXPECT_EQ(DefaultLogPath(L"C:\\Program Files\\Quillmere\\quillmere64.exe"),
              L"C:\\Program Files\\Quillmere\\quillmere.log");
    // A network share path keeps its leading double backslash.
    EXPECT_EQ(DefaultLogPath(L"\\\\server\\share\\quillmere.exe"), L"\\\\server\\share\\quillmere.log");
    // A bare program name with no directory gives a bare log name.
    EXPECT_EQ(DefaultLogPath(L"quillmere.exe"), L"quillmere.log");
}

TEST_F(RunLogTest, EachEventIsOneTimedLineAppendedToWhatIsThere) {
    files.AddTextFile(kLogPath, "2024-03-08 10:00:00 an earlier run\r\n");
    log.Write(L"first");
    clock.SetNow({2024, 3, 9, 7, 5, 2});
    // The CR and the LF in the middle each become a space, which leaves two spaces between
    // "failure" and "with". The trailing LF becomes one trailing space, so the event still makes
    // one line.
    log.Write(L"a failure\r\nwith its second line\n");
    log.BackupWritten(L"C:\\Backups\\before.reg");
    EXPECT_EQ(LogText(),
              "2024-03-08 10:00:00 an earlier run\r\n"
              "2024-03-09 07:05:01 first\r\n"
              "2024-03-09 07:05:02 a failure  with its second line \r\n"
              "2024-03-09 07:05:02 Backup of the values to change: \"C:\\Backups\\before.reg\".\r\n");
    // The console gets the same lines as this run added to the file, but not the earlier file
    // content.
    EXPECT_EQ(ToUtf8(console.Text()), LogText().substr(LogText().find("2024-03-09")));
}

TEST_F(RunLogTest, WithoutAConsoleTheFileStillGetsEverything) {
    // Passing false makes a console that is not there. Nothing should appear on it.
    platform::MemoryConsoleOutput none(false);
    RunLog quiet(clock, files, none, kLogPath);
    quiet.Write(L"Опция");
    // Non-ASCII text still reaches the file, compared here byte for byte.
    EXPECT_EQ(LogText(), "2024-03-09 07:05:01 \xD0\x9E\xD0\xBF\xD1\x86\xD0\xB8\xD1\x8F\r\n");
    EXPECT_TRUE(none.Text().empty());
}

TEST_F(RunLogTest, ALogFileThatCannotBeWrittenIsToldOnceOnTheConsole) {
    files.AddTextFile(kLogPath, "kept\r\n");
    // Every write to the file fails, but the run continues.
    files.MakeFileReadOnly(kLogPath);
    log.Write(L"one");
    log.Write(L"two");
    // The content that was already there stays untouched.
    EXPECT_EQ(LogText(), "kept\r\n");
    EXPECT_EQ(
        ToUtf8(console.Text()),
        "2024-03-09 07:05:01 The log file \"C:\\Logs\\run.log\" cannot be written; the run goes on without it.\r\n"
        "2024-03-09 07:05:01 one\r\n"
        "2024-03-09 07:05:01 two\r\n");
}

// ---- Registry changes ---------------------------------------------------------------------

TEST(RegistryDataText, EachTypeAsAnAdministratorReadsIt) {
    // A missing value prints "(none)". Each type prints its registry type name followed by its
    // data.
    const struct {
        std::optional<platform::RegistryValue> value;
        const char* text;
    } cases[] = {
        {std::nullopt, "(none)"},
        {values::Dword(3), "REG_DWORD 3"},
        {values::Dword(0xFFFFFFFF), "REG_DWORD 4294967295"},
        {values::Qword(5), "REG_QWORD 5"},
        {values::String(L"N"), "REG_SZ \"N\""},
        {values::String(L""), "REG_SZ \"\""},
        {values::ExpandString(L"%SystemRoot%"), "REG_EXPAND_SZ \"%SystemRoot%\""},
        {values::MultiString({L"?:\\pagefile.sys", L"D:\\p.sys 16 32"}),
         "REG_MULTI_SZ \"?:\\pagefile.sys\" \"D:\\p.sys 16 32\""},
        {values::MultiString({}), "REG_MULTI_SZ (empty)"},
        {values::Binary({0x01, 0xAB}), "REG_BINARY 01 AB"},
        // A number of the wrong size, as a damaged registry may hold, shows its bytes.
        {values::Raw(platform::registry_type::kDword, {0x01, 0x02}), "REG_DWORD 01 02"},
        {values::Raw(platform::registry_type::kBinary, {}), "REG_BINARY (empty)"},
        {values::Raw(99, {0x7F}), "type 99 7F"},
    };
    for (const auto& c : cases) EXPECT_EQ(ToUtf8(RegistryDataText(c.value)), c.text);
}

// Every registry step of a plan is logged as it is carried out, an apply's and a restore's
// alike: the data the value held before and holds now.
class RegistryStepLogTest : public RunLogTest {
protected:
    // Logs through a LogJournal over the fixture's log. It waits for commands and stops at the
    // first failure.
    options::PlanOutcome CarryOut(const options::ChangePlan& plan) {
        LogJournal journal(log);
        return options::CarryOut(plan, {registry, shell, files}, options::CommandWaiting::Awaited,
                                 options::OnFailure::Stop, journal);
    }

    platform::MemoryRegistryStore registry;
    platform::RecordingShellServices shell;
};

TEST_F(RegistryStepLogTest, WritesDeletionsAndKeyRemovalsWithTheDataBeforeAndAfter) {
    registry.SetValue(RegistryRoot::LocalMachine, L"SOFTWARE\\Q", L"Kept", values::Dword(1));
    registry.SetValue(RegistryRoot::LocalMachine, L"SOFTWARE\\Q", L"Path", values::String(L"C:\\x.ini"));
    registry.CreateKey(RegistryRoot::LocalMachine, L"SOFTWARE\\Q\\Made");
    options::ChangePlan plan;
    // New does not exist yet, so its line reads "(none)" before the write.
    plan.SetValue(L"SOFTWARE\\Q", L"New", values::Dword(0), registry);
    // Writing the data the value already holds is still logged, with an "(unchanged)" suffix.
    plan.SetValue(L"SOFTWARE\\Q", L"Kept", values::Dword(1), registry);
    plan.WriteBack(L"SOFTWARE\\Q", L"Kept", values::String(L"Y"), registry);
    // Writing back no value deletes Path, and the log shows its old string followed by "deleted".
    plan.WriteBack(L"SOFTWARE\\Q", L"Path", std::nullopt, registry);
    plan.DeleteValue(L"SOFTWARE\\Q", L"Path", registry);  // nothing left to delete, nothing logged
    // The leading backslash is dropped in the log, and the root is shown as HKLM. A value named
    // "0" is quoted like any other name.
    plan.SetValue(L"\\SYSTEM\\CurrentControlSet\\Services\\storahci\\StartOverride", L"0", values::Dword(0), registry);
    // Removing a key is logged as "key deleted" and shows no data.
    plan.RemoveKey(L"SOFTWARE\\Q\\Made");

    EXPECT_TRUE(CarryOut(plan).completed);
    EXPECT_EQ(LogText(),
              "2024-03-09 07:05:01 Registry HKLM\\SOFTWARE\\Q \"New\": (none) -> REG_DWORD 0\r\n"
              "2024-03-09 07:05:01 Registry HKLM\\SOFTWARE\\Q \"Kept\": REG_DWORD 1 -> REG_DWORD 1 (unchanged)\r\n"
              "2024-03-09 07:05:01 Registry HKLM\\SOFTWARE\\Q \"Kept\": REG_DWORD 1 -> REG_SZ \"Y\"\r\n"
              "2024-03-09 07:05:01 Registry HKLM\\SOFTWARE\\Q \"Path\": REG_SZ \"C:\\x.ini\" -> deleted\r\n"
              "2024-03-09 07:05:01 Registry HKLM\\SYSTEM\\CurrentControlSet\\Services\\storahci\\StartOverride "
              "\"0\": (none) -> REG_DWORD 0\r\n"
              "2024-03-09 07:05:01 Registry HKLM\\SOFTWARE\\Q\\Made: key deleted\r\n");
    // What it logged is what the registry holds.
    EXPECT_EQ(registry.GetValue(RegistryRoot::LocalMachine, L"SOFTWARE\\Q", L"Kept"), values::String(L"Y"));
    EXPECT_FALSE(registry.GetValue(RegistryRoot::LocalMachine, L"SOFTWARE\\Q", L"Path").has_value());
    EXPECT_FALSE(registry.KeyExists(RegistryRoot::LocalMachine, L"SOFTWARE\\Q\\Made"));
}

TEST_F(RegistryStepLogTest, AWriteThatFailsIsNotLoggedAsDone) {
    registry.SetValue(RegistryRoot::LocalMachine, L"SOFTWARE\\Locked", L"V", values::Dword(1));
    registry.DenyWrites(RegistryRoot::LocalMachine, L"SOFTWARE\\Locked");
    // One write of a DWORD and one write-back of no value (a deletion), each against the key whose
    // writes are denied.
    for (const auto& data : {std::optional(values::Dword(0)), std::optional<platform::RegistryValue>()}) {
        options::ChangePlan plan;
        plan.WriteBack(L"SOFTWARE\\Locked", L"V", data, registry);
        const options::PlanOutcome outcome = CarryOut(plan);
        EXPECT_FALSE(outcome.completed);
        EXPECT_TRUE(outcome.changed.empty());
    }
    // The log file was never created, so neither failed step left a line.
    EXPECT_EQ(LogText(), "(no log file)");
}

// ---- Commands ----------------------------------------------------------------------------

TEST_F(RunLogTest, EveryCommandOfAPlanIsAwaitedAndLoggedWithHowItEnded) {
    platform::RecordingShellServices recorder;
    platform::MemoryRegistryStore registry;
    // The first command ends with this nonzero exit code. The second command is still running when
    // the wait ends, and the third never starts.
    recorder.SetAwaitedCommandAnswer(L"/c sc stop SysMain", {platform::CommandOutcome::Ended, 1062});
    recorder.SetAwaitedCommandAnswer(L"/c powercfg /h off", {platform::CommandOutcome::StillRunning});
    recorder.SetAwaitedCommandAnswer(L"/c wmic pagefileset delete", {platform::CommandOutcome::NotStarted});
    options::ChangePlan plan;
    for (const wchar_t* command :
         {L"/c sc stop SysMain", L"/c powercfg /h off", L"/c wmic pagefileset delete", L"/c sc start SysMain"}) {
        // The fourth command has no answer set, and it is logged with exit code 0.
        plan.RunCommand(command, {});
    }
    LogJournal journal(log);
    const options::PlanOutcome outcome = options::CarryOut(
        plan, {registry, recorder, files}, options::CommandWaiting::Awaited, options::OnFailure::Undo, journal);
    // Each command is logged with cmd.exe in front of its arguments.
    EXPECT_EQ(LogText(),
              "2024-03-09 07:05:01 Command \"cmd.exe /c sc stop SysMain\": exit code 1062\r\n"
              "2024-03-09 07:05:01 Command \"cmd.exe /c powercfg /h off\": still running after 20 s\r\n"
              "2024-03-09 07:05:01 Command \"cmd.exe /c wmic pagefileset delete\": not started\r\n"
              "2024-03-09 07:05:01 Command \"cmd.exe /c sc start SysMain\": exit code 0\r\n");
    // Every command gets the same wait. It is recorded as 20000 ms and logged as 20 s when it runs
    // out.
    EXPECT_EQ(recorder.TextsOf(platform::ShellCallKind::WaitForCommand), std::vector<std::wstring>(4, L"20000 ms"));
    // A service that was already stopped is no failure; a setting that did not finish is.
    EXPECT_TRUE(outcome.completed);
    // Only the command that did not finish and the one that never started count as failed. The one
    // with a nonzero exit code does not.
    EXPECT_EQ(outcome.failedCommands,
              (std::vector<std::wstring>{L"/c powercfg /h off", L"/c wmic pagefileset delete"}));
}

}  // namespace
}  // namespace quillmere::command_line
