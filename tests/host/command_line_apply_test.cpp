#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "command_line/command_line_run.h"
#include "options/advice.h"
#include "options/option_session.h"
#include "options/registry_paths.h"
#include "persistence/option_state_file.h"
#include "platform/registry_values.h"
#include "platform/text_encoding.h"
#include "platform/toolkit/application.h"
#include "support/command_line_world.h"
#include "support/fakes/console_output_memory.h"
#include "support/program_world.h"
#include "support/registry_tree.h"
#include "support/windows7_machine.h"
#include "texts/texts.h"
#include "ui/message_dialog.h"
#include "ui/program.h"

namespace quillmere::command_line {
namespace {

using run::ExitCode;

using platform::RegistryRoot;
using testing::CommandLineWorld;
using Lines = std::vector<std::wstring>;
namespace paths = options::paths;
namespace values = platform::registry_values;

// The Windows 7 PC of the tests as the probe finds it, in the state file's order: Trim on,
// page-file clearing off, every other box clear.
constexpr char kAsFound[] = "10000000000001";
// Superfetch off: a change that wants a restart.
constexpr char kSuperfetchOff[] = "11000000000001";
// Hibernation off: a change that needs none.
constexpr char kHibernationOff[] = "10000000001001";

std::string Utf8Lines(const Lines& lines) {
    std::string text;
    for (const std::wstring& line : lines) text += ToUtf8(line) + "\n";
    return text;
}

// Whether `expected` appears in `lines` in this order, other lines between them allowed.
::testing::AssertionResult InOrder(const Lines& lines, const Lines& expected) {
    auto from = lines.begin();
    for (const std::wstring& line : expected) {
        from = std::find(from, lines.end(), line);
        if (from == lines.end()) {
            return ::testing::AssertionFailure() << "missing or out of order: " << ToUtf8(line) << "\nin:\n"
                                                 << Utf8Lines(lines);
        }
        ++from;
    }
    return ::testing::AssertionSuccess();
}

std::size_t CountStartingWith(const Lines& lines, std::wstring_view start) {
    return static_cast<std::size_t>(
        std::count_if(lines.begin(), lines.end(), [&](const std::wstring& line) { return line.starts_with(start); }));
}

// ---- Exit codes ------------------------------------------------------------------------

struct ExitCase {
    const char* name;
    std::function<void(CommandLineWorld&)> arrange;
    ExitCode code;
    std::wstring logged;  // a line the log must hold
};

// Gates and bad files end the run before anything is written or started.
TEST(CommandLineApplyExitCodes, RefusalsChangeNothingAndSayWhy) {
    const ExitCase cases[] = {
        {"damaged state file", [](CommandLineWorld& w) { w.WriteStateFile("1100000000000"); }, ExitCode::BadArguments,
         L"The state file \"C:\\Work\\ssd.txt\" is damaged: its first line must be 14 characters, each 0 or 1."},
        {"state file with other characters", [](CommandLineWorld& w) { w.WriteStateFile("11000000000002\r\n"); },
         ExitCode::BadArguments,
         L"The state file \"C:\\Work\\ssd.txt\" is damaged: its first line must be 14 characters, each 0 or 1."},
        {"missing state file", [](CommandLineWorld&) {}, ExitCode::BadArguments,
         L"The state file \"C:\\Work\\ssd.txt\" does not exist."},
        {"state file that cannot be opened",
         [](CommandLineWorld& w) {
             w.WriteStateFile(kSuperfetchOff);
             w.files.MakeFileUnopenable(CommandLineWorld::kStateFile);
         },
         ExitCode::BadArguments, L"Cannot open the file \"C:\\Work\\ssd.txt\"."},
        {"32-bit program on 64-bit Windows",
         [](CommandLineWorld& w) {
             w.WriteStateFile(kSuperfetchOff);
             w.shell.SetRunningUnderWow64(true);
         },
         ExitCode::UnsupportedWindows,
         L"Эта версия Quillmere работает только в 32-разрядной Windows. Для 64-разрядной Windows запустите "
         L"quillmere64.exe."},
        {"another copy running",
         [](CommandLineWorld& w) {
             w.WriteStateFile(kSuperfetchOff);
             w.shell.SetInstanceClaimed(false);
         },
         ExitCode::AnotherCopyRunning, L"Another copy of the program is running."},
    };
    for (const ExitCase& c : cases) {
        SCOPED_TRACE(c.name);
        CommandLineWorld world;
        c.arrange(world);
        EXPECT_EQ(world.Apply(), c.code);
        EXPECT_TRUE(world.SystemUntouched()) << ::testing::PrintToString(world.loggedRegistry.Notes());
        const Lines lines = world.LogLines();
        EXPECT_TRUE(InOrder(lines, {c.logged}));
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(ToUtf8(lines.back()).find("Result: nothing changed"), 0u) << ToUtf8(lines.back());
        EXPECT_TRUE(world.windows.messageBoxes.empty());
    }
}

// These gates read the registry's version first; still nothing is written or started.
// The same holds where no backup can be written.
TEST(CommandLineApplyExitCodes, VersionAndRightsGatesWriteAndStartNothing) {
    const ExitCase cases[] = {
        {"Windows Vista",
         [](CommandLineWorld& w) {
             w.registry.SetValue(RegistryRoot::LocalMachine, paths::kCurrentVersionKey, L"CurrentVersion",
                                 values::String(L"6.0"));
         },
         ExitCode::UnsupportedWindows, L"Windows version \"6.0\" is below 6.1."},
        {"no version at all",
         [](CommandLineWorld& w) {
             w.registry.DeleteValue(RegistryRoot::LocalMachine, paths::kCurrentVersionKey, L"CurrentVersion");
         },
         ExitCode::UnsupportedWindows, L"Windows version \"\" is below 6.1."},
        {"no administrator", [](CommandLineWorld& w) { w.shell.SetRunningAsAdministrator(false); },
         ExitCode::NotAdministrator, L"The program is not running as administrator."},
        // Start-up's repairs would be in no backup.
        {"no backup possible", [](CommandLineWorld& w) { w.files.AddFile(L"C:\\Quillmere\\Backups"); },
         ExitCode::Failure,
         L"The backup folder \"C:\\Quillmere\\Backups\" does not accept files: nothing was changed."},
        {"backup folder read-only",
         [](CommandLineWorld& w) {
             w.files.AddDirectory(L"C:\\Quillmere\\Backups");
             w.files.MakeDirectoryReadOnly(L"C:\\Quillmere\\Backups");
         },
         ExitCode::Failure,
         L"The backup folder \"C:\\Quillmere\\Backups\" does not accept files: nothing was changed."},
    };
    for (const ExitCase& c : cases) {
        SCOPED_TRACE(c.name);
        CommandLineWorld world;
        world.WriteStateFile(kSuperfetchOff);
        c.arrange(world);
        EXPECT_EQ(world.Apply(), c.code);
        EXPECT_TRUE(world.loggedRegistry.Writes().empty()) << ::testing::PrintToString(world.loggedRegistry.Writes());
        EXPECT_TRUE(world.HiddenCommands().empty());
        EXPECT_TRUE(world.shell.TextsOf(platform::ShellCallKind::SystemTool).empty()) << "the Trim query ran";
        EXPECT_TRUE(InOrder(world.LogLines(), {c.logged}));
    }
}

TEST(CommandLineApplyExitCodes, AppliedWithAndWithoutARestartToFollow) {
    const struct {
        const char* name;
        const char* state;
        ExitCode code;
    } cases[] = {
        {"Superfetch off", kSuperfetchOff, ExitCode::DoneRestartNeeded},
        {"hibernation off", kHibernationOff, ExitCode::Done},
        {"nothing to change", kAsFound, ExitCode::Done},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CommandLineWorld world;
        world.WriteStateFile(c.state);
        EXPECT_EQ(world.Apply(), c.code);
        EXPECT_EQ(world.LogLines().back(),
                  std::wstring(L"Result: ") + (c.code == ExitCode::Done
                                                   ? L"applied, no restart needed; exit code 0."
                                                   : L"applied, a restart is needed; exit code 3010."));
        EXPECT_TRUE(world.shell.TextsOf(platform::ShellCallKind::Shutdown).empty()) << "never restarts";
    }
}

TEST(CommandLineApplyExitCodes, AFailingWriteIsAFailureWithTheMessageInTheLog) {
    CommandLineWorld world;
    world.WriteStateFile(kSuperfetchOff);
    world.registry.DenyWrites(RegistryRoot::LocalMachine, paths::kPrefetchParametersKey);
    EXPECT_EQ(world.Apply(), ExitCode::Failure);
    const Lines lines = world.LogLines();
    // The writes before it are undone, last first, each logged; the commands that ran are named.
    const std::wstring memory = L"Undone: registry HKLM\\" + std::wstring(paths::kMemoryManagementKey);
    EXPECT_TRUE(InOrder(
        lines,
        {memory + L" \"DisablePagingExecutive\" back to REG_DWORD 0",
         memory + L" \"LargeSystemCache\" back to REG_DWORD 0",
         L"Undone: registry HKLM\\" + std::wstring(paths::kBootOptimizeKey) + L" \"Enable\" back to REG_SZ \"Y\"",
         L"Undone: registry HKLM\\" + std::wstring(paths::kSearchServiceKey) + L" \"Start\" back to REG_DWORD 2",
         L"Failure: Failed to set data for 'EnableSuperfetch'. Изменения реестра, внесённые до "
         L"ошибки, отменены. Уже выполненные команды отменить нельзя: cmd.exe /c powercfg /h on, "
         L"cmd.exe /c sc stop SysMain",
         L"Result: failed; exit code 1."}));
    // The failure ends the run: the exit's commands never start.
    EXPECT_EQ(world.HiddenCommands(), (std::vector<std::wstring>{L"/c powercfg /h on", L"/c sc stop SysMain"}));
}

// ---- The same apply as the window's ----------------------------------------------------

// The window, the same PC: the state file loaded by the load link, applied by the button, the
// exit button pressed. Its registry writes and commands, in order.
struct WindowRun {
    std::vector<std::wstring> writes;
    std::vector<std::wstring> commands;
    bool restartAsked = false;
};

WindowRun RunWindow(std::string_view state) {
    testing::ProgramWorld world({.programFile = CommandLineWorld::kProgramFile, .forgetStartUpCalls = false});
    testing::LoggingRegistryStore loggedRegistry(world.registry);
    world.UseRegistry(loggedRegistry);
    world.files.AddTextFile(persistence::kOptionStateFileName, state);

    ui::Program& program = world.Start();
    ui::MainWindow& main = program.MainForm();
    main.ControlOf(ui::WindowRole::LoadLink).UserClick();
    program.StateFileNotice().RaiseClick();
    // The window asks before a change today's advice speaks against; the user goes on, as
    // the command line does without asking.
    world.windows.yesNoAnswers.push_back(true);
    main.ControlOf(ui::WindowRole::ApplyButton).UserClick();
    if (program.AppliedNotice().Visible()) program.AppliedNotice().message.UserClick();
    main.ControlOf(ui::WindowRole::ExitButton).UserClick();
    return {loggedRegistry.Writes(), world.HiddenCommands(), program.RestartQuestion().Visible()};
}

TEST(CommandLineApplyLikeTheWindow, SameWritesAndCommandsInTheSameOrder) {
    for (const char* state :
         {kSuperfetchOff, kHibernationOff, kAsFound, "01111111111111", "00000000000000", "11111111111011"}) {
        SCOPED_TRACE(state);
        const WindowRun window = RunWindow(state);
        // The window took the file: Superfetch is switched off as the file says.
        EXPECT_EQ(std::count(window.commands.begin(), window.commands.end(), L"/c sc stop SysMain"),
                  state[1] == '1' ? 1 : 0);
        CommandLineWorld world;
        world.WriteStateFile(state);
        const ExitCode code = world.Apply();
        EXPECT_EQ(world.loggedRegistry.Writes(), window.writes);
        EXPECT_EQ(world.HiddenCommands(), window.commands);
        EXPECT_EQ(code, window.restartAsked ? ExitCode::DoneRestartNeeded : ExitCode::Done);
        // Every command was awaited, 20 seconds at most.
        EXPECT_EQ(world.shell.TextsOf(platform::ShellCallKind::WaitForCommand),
                  std::vector<std::wstring>(window.commands.size(), L"20000 ms"));
    }
}

// ---- The log ---------------------------------------------------------------------------

TEST(CommandLineApplyLog, NamesTheRunTheOptionsEveryChangeEveryCommandAndTheResult) {
    CommandLineWorld world;
    world.WriteStateFile(kSuperfetchOff);
    world.shell.SetAwaitedCommandAnswer(L"/c sc config SysMain start= disabled", {platform::CommandOutcome::Ended, 5});
    world.shell.SetAwaitedCommandAnswer(L"/c powercfg /h on", {platform::CommandOutcome::StillRunning});
    ASSERT_EQ(world.Apply(), ExitCode::Failure);
    const Lines lines = world.LogLines();

    const std::wstring prefetch = L"Registry HKLM\\" + std::wstring(paths::kPrefetchParametersKey);
    EXPECT_TRUE(InOrder(
        lines,
        {
            L"Quillmere " QUILLMERE_VERSION_TEXT L", quillmere64.exe /apply C:\\Work\\ssd.txt",
            L"Applying the state file \"C:\\Work\\ssd.txt\".",
            L"State file \"C:\\Work\\ssd.txt\": 11000000000001",
            L"Windows version \"6.1\".",
            L"Trim query answer: \"DisableDeleteNotify = 0\"",
            // Start-up's default for a value the PC lacks.
            L"Registry HKLM\\" + std::wstring(paths::kFileSystemKey) + L" \"NtfsMemoryUsage\": (none) -> REG_DWORD 0",
            // Top to bottom as the window shows them.
            L"Option \"Включить Trim\": ticked",
            L"Option \"Отключить Superfetch\": ticked, was unticked",
            L"Option \"Отключить Prefetcher\": unticked",
            L"Option \"Не производить очистку файла подкачки\": ticked",
            L"Backup of the values to change: \"C:\\Quillmere\\Backups\\SSD-PC-2024-03-09-070501.reg\".",
            L"Command \"cmd.exe /c powercfg /h on\": still running after 20 s",
            L"Registry HKLM\\" + std::wstring(paths::kBootOptimizeKey) +
                L" \"Enable\": REG_SZ \"Y\" -> REG_SZ \"Y\" (unchanged)",
            L"Command \"cmd.exe /c sc stop SysMain\": exit code 0",
            prefetch + L" \"EnableSuperfetch\": REG_DWORD 3 -> REG_DWORD 0",
            L"Command \"cmd.exe /c sc config SysMain start= disabled\": exit code 5",
            prefetch + L" \"EnablePrefetcher\": REG_DWORD 3 -> REG_DWORD 3 (unchanged)",
            // Settings that did not take make the run a failure; stopping a service does not.
            L"Result: failed (commands that failed or did not finish: \"cmd.exe /c powercfg /h on\", "
            L"\"cmd.exe /c sc config SysMain start= disabled\"); exit code 1.",
        }));
    EXPECT_EQ(CountStartingWith(lines, L"Option \""), 14u);
    // One line for each value written or deleted, and one for each command.
    EXPECT_EQ(CountStartingWith(lines, L"Registry "), world.loggedRegistry.Writes().size());
    EXPECT_EQ(CountStartingWith(lines, L"Command "), world.HiddenCommands().size());
    // The console gets the same lines, time stamps and all.
    std::wstring logText;
    for (const std::wstring& line : lines) logText += testing::kLogTimeStamp + line + L"\r\n";
    EXPECT_EQ(ToUtf8(world.console.Text()), ToUtf8(logText));
}

TEST(CommandLineApplyLog, GoesWhereLogSaysAppendedAndInUtf8) {
    CommandLineWorld world;
    world.WriteStateFile(kHibernationOff);
    world.files.AddTextFile(L"C:\\Logs\\q.log", "earlier run\r\n");
    EXPECT_EQ(world.Run({L"/apply", L"ssd.txt", L"/log", L"C:\\Logs\\q.log"}), ExitCode::Done);
    EXPECT_FALSE(world.files.HasFile(CommandLineWorld::kDefaultLog));
    const std::string text = world.files.FileText(L"C:\\Logs\\q.log").value_or("");
    EXPECT_EQ(text.rfind("earlier run\r\n2024-03-09 07:05:01 Quillmere ", 0), 0u) << text;
    EXPECT_NE(text.find("Option \"\xD0\x9E\xD1\x82\xD0\xBA\xD0\xBB\xD1\x8E\xD1\x87\xD0\xB8\xD1\x82\xD1\x8C "
                        "\xD1\x80\xD0\xB5\xD0\xB6\xD0\xB8\xD0\xBC \xD0\xB3\xD0\xB8\xD0\xB1\xD0\xB5\xD1\x80\xD0\xBD"
                        "\xD0\xB0\xD1\x86\xD0\xB8\xD0\xB8\": ticked, was unticked\r\n"),
              std::string::npos)
        << "the caption in UTF-8";
    // A relative state file is found in the current directory.
    EXPECT_TRUE(InOrder(world.LogLines(L"C:\\Logs\\q.log"), {L"State file \"ssd.txt\": 10000000001001"}));
}

// The log never goes into a file the run reads or writes: it would damage the state file or a
// backup before it is read.
// A Windows 11 PC with an SSD on which an earlier tuning switched off the defragmentation
// service and system protection.
void SeedTunedWindows11(CommandLineWorld& world) {
    world.registry.SetValue(RegistryRoot::LocalMachine, paths::kCurrentVersionKey, L"CurrentVersion",
                            values::String(L"6.3"));
    world.registry.SetValue(RegistryRoot::LocalMachine, paths::kCurrentVersionKey, L"CurrentBuildNumber",
                            values::String(L"22631"));
    world.registry.SetValue(RegistryRoot::LocalMachine, paths::kDefragServiceKey, L"Start", values::Dword(4));
    world.registry.SetValue(RegistryRoot::LocalMachine, paths::kSystemRestorePolicyKey, L"DisableSR", values::Dword(1));
}

TEST(CommandLineApplyAdvice, RecommendedUndoesTheHarmfulTicksWithoutAStateFile) {
    CommandLineWorld world;
    SeedTunedWindows11(world);
    // Neither change waits for a restart.
    EXPECT_EQ(world.Run({L"/apply", L"recommended"}), ExitCode::Done);
    const Lines lines = world.LogLines();
    EXPECT_TRUE(InOrder(lines, {L"Applying the ticks recommended for this computer.",
                                L"Option \"Отключить функцию защиты системы\": unticked, was ticked",
                                L"Option \"Отключить службу дефрагментации\": unticked, was ticked"}));
    EXPECT_EQ(CountStartingWith(lines, L"Warning: "), 0u);
    const auto commands = world.HiddenCommands();
    EXPECT_NE(std::find(commands.begin(), commands.end(), L"/c sc config defragsvc start= demand"), commands.end());
    EXPECT_EQ(world.registry.GetValue(RegistryRoot::LocalMachine, paths::kSystemRestorePolicyKey, L"DisableSR"),
              values::Dword(0));
}

TEST(CommandLineApplyAdvice, AStateFileThatHarmsThisPcIsAppliedWithAWarningForEachHarm) {
    CommandLineWorld world;
    SeedTunedWindows11(world);
    // Superfetch off as well; defragmentation service and system protection kept off.
    world.WriteStateFile("11000000000111");
    EXPECT_EQ(world.Apply(), ExitCode::DoneRestartNeeded);
    const Lines lines = world.LogLines();
    EXPECT_EQ(CountStartingWith(lines, L"Warning: "), 1u) << "only what changes: the kept states are the PC's own\n"
                                                          << ::testing::PrintToString(lines);
    EXPECT_TRUE(InOrder(lines, {L"Warning: ticking \"Отключить Superfetch\" is not recommended for Windows 11 with "
                                L"a disk of unknown kind: " +
                                std::wstring(texts::Text(texts::Language::Russian,
                                                         options::AdviceFor(options::OptionId::DisableSuperfetch,
                                                                            {options::WindowsRelease::Windows11,
                                                                             options::DiskKind::Unknown, false})
                                                             .reason))}));
}

TEST(CommandLineApplyLog, ALogNamingTheStateOrABackupFileIsRefusedAndNothingChanges) {
    for (const std::vector<std::wstring>& arguments : std::vector<std::vector<std::wstring>>{
             {L"/apply", CommandLineWorld::kStateFile, L"/log", CommandLineWorld::kStateFile},
             {L"/apply", L"ssd.txt", L"/log", L"c:/work/SSD.TXT"},
             {L"/apply", CommandLineWorld::kStateFile, L"/log",
              L"C:\\Quillmere\\Backups\\SSD-PC-2024-03-09-070501.reg"},
             {L"/restore", L"C:\\Quillmere\\Backups\\old.reg", L"/log", L"C:\\Quillmere\\Backups\\old.reg"},
         }) {
        SCOPED_TRACE(::testing::PrintToString(arguments));
        CommandLineWorld world;
        world.WriteStateFile(kSuperfetchOff);
        const auto stateBefore = world.files.FileBytes(CommandLineWorld::kStateFile);
        EXPECT_EQ(world.Run(arguments), ExitCode::BadArguments);
        EXPECT_TRUE(world.SystemUntouched());
        EXPECT_EQ(world.files.FileBytes(CommandLineWorld::kStateFile), stateBefore);
        const Lines lines = world.LogLines();
        ASSERT_FALSE(lines.empty()) << "the refusal goes to the log beside the program";
        EXPECT_EQ(lines.back(), L"Result: nothing changed: bad arguments, state file or backup file; exit code 2.");
    }
}

TEST(CommandLineApplyLog, ALogThatCannotBeWrittenStopsNothing) {
    CommandLineWorld world;
    world.WriteStateFile(kSuperfetchOff);
    EXPECT_EQ(world.Run({L"/apply", CommandLineWorld::kStateFile, L"/log", L"C:\\No such folder\\q.log"}),
              ExitCode::DoneRestartNeeded);
    EXPECT_EQ(world.registry.GetValue(RegistryRoot::LocalMachine, paths::kPrefetchParametersKey, L"EnableSuperfetch"),
              values::Dword(0));
    const std::wstring& console = world.console.Text();
    EXPECT_EQ(console.find(L"The log file \"C:\\No such folder\\q.log\" cannot be written"), 20u) << ToUtf8(console);
    EXPECT_NE(console.find(L"Result: applied, a restart is needed; exit code 3010."), std::wstring::npos);
}

// ---- /? ------------------------------------------------------------------------------

TEST(CommandLineApplyUsage, OnTheConsoleOrElseInABox) {
    for (const bool consoleThere : {true, false}) {
        SCOPED_TRACE(consoleThere ? "console" : "no console");
        CommandLineWorld world;
        world.console = platform::MemoryConsoleOutput(consoleThere);
        EXPECT_EQ(world.Run({L"/?"}), ExitCode::Done);
        std::wstring usage = world.console.Text();
        if (!consoleThere) {
            ASSERT_EQ(world.windows.messageBoxes.size(), 1u);
            EXPECT_EQ(world.windows.messageBoxes[0].caption, L"Quillmere");
            EXPECT_EQ(world.windows.messageBoxes[0].icon, toolkit::MessageIcon::Information);
            usage = world.windows.messageBoxes[0].text;
        } else {
            EXPECT_TRUE(world.windows.messageBoxes.empty());
        }
        for (const wchar_t* form :
             {L"quillmere64.exe /apply <файл состояния> [/log <файл журнала>]",
              L"quillmere64.exe /restore <файл резервной копии> [/log <файл журнала>]", L"quillmere64.exe /?",
              L"quillmere64.exe /apply \\\\server\\share\\ssd.txt /log "
              L"C:\\Windows\\Temp\\quillmere.log"}) {
            EXPECT_NE(usage.find(form), std::wstring::npos) << ToUtf8(form);
        }
        for (const wchar_t* code : {L"\r\n  0     ", L"\r\n  3010  ", L"\r\n  1     ", L"\r\n  2     ", L"\r\n  3     ",
                                    L"\r\n  4     ", L"\r\n  5     "}) {
            EXPECT_NE(usage.find(code), std::wstring::npos) << ToUtf8(code);
        }
        EXPECT_TRUE(world.SystemUntouched());
        EXPECT_FALSE(world.files.HasFile(CommandLineWorld::kDefaultLog)) << "/? writes no log";
    }
}

}  // namespace
}  // namespace quillmere::command_line

namespace quillmere::command_line {
namespace {

TEST(CommandLineRestore, PutsBackWhatAnApplyChangedAndRefusesOtherFilesWritingNothing) {
    CommandLineWorld world;
    const auto machine = [&world] {
        return testing::RegistryTreeLines(world.registry, platform::RegistryRoot::LocalMachine, L"");
    };
    const std::vector<std::wstring> before = machine();
    world.WriteStateFile(kSuperfetchOff);
    ASSERT_EQ(world.Apply(), ExitCode::DoneRestartNeeded);
    ASSERT_NE(machine(), before);
    const std::wstring backup = L"C:\\Quillmere\\Backups\\SSD-PC-2024-03-09-070501.reg";
    const std::vector<std::uint8_t> genuine = world.files.FileBytes(backup).value_or(std::vector<std::uint8_t>{});
    ASSERT_FALSE(genuine.empty());
    const std::vector<std::wstring> applied = machine();

    const struct {
        const char* what;
        std::optional<std::vector<std::uint8_t>> bytes;  // none: no such file
    } refused[] = {
        {"no such file", std::nullopt},
        {"not a registry file", std::vector<std::uint8_t>{'x', 'y'}},
        {"cut short", std::vector<std::uint8_t>(genuine.begin(), genuine.end() - 12)},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        const std::wstring file = L"C:\\Work\\other.reg";
        if (c.bytes) world.files.AddFile(file, *c.bytes);
        world.loggedRegistry.Clear();
        EXPECT_EQ(world.Run({L"/restore", file}), ExitCode::BadArguments);
        EXPECT_TRUE(world.loggedRegistry.Writes().empty());
        EXPECT_EQ(machine(), applied);
        if (c.bytes) {
            EXPECT_TRUE(world.files.RemoveFile(file));
        }
    }

    EXPECT_EQ(world.Run({L"/restore", backup}), ExitCode::DoneRestartNeeded);
    EXPECT_EQ(machine(), before) << "every value as it was before the apply's run";
    EXPECT_EQ(world.LogLines().back(), L"Result: restored, a restart is needed; exit code 3010.");
}

}  // namespace
}  // namespace quillmere::command_line

namespace quillmere::command_line {
namespace {

// A PC the program has nothing to repair on: start-up writes nothing.
void SeedRepaired(CommandLineWorld& world) {
    world.registry.SetValue(RegistryRoot::LocalMachine, paths::kFileSystemKey, L"NtfsMemoryUsage", values::Dword(0));
}

std::vector<std::wstring> Backups(CommandLineWorld& world) {
    return world.files.FindFiles(L"C:\\Quillmere\\Backups\\*.reg");
}

// The start-up script of many PCs applies the same file at every start: only the first
// apply finds something to keep, so the newest backup stays the state before it.
TEST(CommandLineBackups, AnApplyThatChangesNothingAddsNoBackup) {
    CommandLineWorld world;
    SeedRepaired(world);
    world.WriteStateFile(kSuperfetchOff);
    ASSERT_EQ(world.Apply(), ExitCode::DoneRestartNeeded);
    ASSERT_EQ(Backups(world).size(), 1u);
    // What "sc config SysMain start= disabled" did.
    world.registry.SetValue(RegistryRoot::LocalMachine, paths::kSysMainServiceKey, L"Start", values::Dword(4));
    world.machine.SetNow({2024, 3, 10, 7, 5, 1});
    ASSERT_EQ(world.Apply(), ExitCode::Done) << "the same ticks again";
    EXPECT_EQ(Backups(world).size(), 1u);
    const Lines lines = world.LogLines();
    EXPECT_EQ(CountStartingWith(lines, L"Backup of the values to change: "), 1u);
}

// A restore passes the gates every run passes and speaks the run's language: the 32-bit
// program on 64-bit Windows refuses in the language of /lang, writing nothing.
TEST(CommandLineRestore, RefusesOnSixtyFourBitWindowsInTheLanguageOfLang) {
    for (const texts::Language language : {texts::Language::English, texts::Language::Russian}) {
        SCOPED_TRACE(ToUtf8(std::wstring(texts::LanguageCode(language))));
        CommandLineWorld world;
        world.WriteStateFile(kSuperfetchOff);
        ASSERT_EQ(world.Apply(), ExitCode::DoneRestartNeeded);
        const std::wstring backup = L"C:\\Quillmere\\Backups\\" + Backups(world).front();
        world.shell.SetRunningUnderWow64(true);
        world.loggedRegistry.Clear();
        EXPECT_EQ(world.Run({L"/restore", backup, L"/lang", std::wstring(texts::LanguageCode(language))}),
                  ExitCode::UnsupportedWindows);
        EXPECT_TRUE(world.loggedRegistry.Writes().empty());
        EXPECT_TRUE(InOrder(world.LogLines(), {std::wstring(texts::Text(language, texts::TextId::SixtyFourBitWindows)),
                                               L"Result: nothing changed: unsupported Windows; exit code 4."}));
    }
}

// A restore is logged as an apply is: each value it writes back, with its data before and after.
TEST(CommandLineRestore, LogsEveryValueItWritesBack) {
    CommandLineWorld world;
    SeedRepaired(world);
    world.WriteStateFile(kSuperfetchOff);
    ASSERT_EQ(world.Apply(), ExitCode::DoneRestartNeeded);
    const std::wstring backup = L"C:\\Quillmere\\Backups\\" + Backups(world).front();
    ASSERT_EQ(world.Run({L"/restore", backup}), ExitCode::DoneRestartNeeded);
    const std::wstring prefetch = L"Registry HKLM\\" + std::wstring(paths::kPrefetchParametersKey);
    EXPECT_TRUE(InOrder(world.LogLines(), {L"Restoring the registry backup \"" + backup + L"\".",
                                           prefetch + L" \"EnableSuperfetch\": REG_DWORD 0 -> REG_DWORD 3",
                                           L"Restored from \"" + backup + L"\".",
                                           L"Result: restored, a restart is needed; exit code 3010."}));
}

// A restore that finds the registry as the backup has it changes nothing and needs no restart.
TEST(CommandLineRestore, OfWhatTheRegistryAlreadyHoldsExitsWithoutARestart) {
    CommandLineWorld world;
    SeedRepaired(world);
    world.WriteStateFile(kSuperfetchOff);
    ASSERT_EQ(world.Apply(), ExitCode::DoneRestartNeeded);
    const std::vector<std::wstring> backups = Backups(world);
    ASSERT_EQ(backups.size(), 1u);
    const std::wstring backup = L"C:\\Quillmere\\Backups\\" + backups.front();
    ASSERT_EQ(world.Run({L"/restore", backup}), ExitCode::DoneRestartNeeded);
    world.loggedRegistry.Clear();
    EXPECT_EQ(world.Run({L"/restore", backup}), ExitCode::Done);
    EXPECT_TRUE(world.loggedRegistry.Writes().empty());
    EXPECT_EQ(world.LogLines().back(), L"Result: restored, no restart needed; exit code 0.");
}

}  // namespace
}  // namespace quillmere::command_line
