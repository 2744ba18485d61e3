// The program started with arguments by an administrator's deployment tool: /apply of an
// option state file on the Windows 7 PC, with no window at any moment, the window's own
// changes, a log of them and the deployment exit codes; a damaged file and a second copy
// change nothing.
#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e_session.h"
#include "profile_expectations.h"
#include "registry_export.h"
#include "system_registry.h"

namespace quillmere::e2e {
namespace {

namespace fs = std::filesystem;
using Commands = std::vector<std::wstring>;

// Exit codes the deployment tool reads, each compared with what RunWatched returns: 0 for an apply
// that needs no restart, 3010 for one that does, 2 for the damaged state file and 3 when a copy of
// the program is already running.
constexpr DWORD kApplied = 0;
constexpr DWORD kAppliedRestartNeeded = 3010;
constexpr DWORD kBadArguments = 2;
constexpr DWORD kAnotherCopyRunning = 3;
// "2024-03-09 07:05:01 " before each line of the log.
constexpr std::size_t kTimeStampLength = 20;

// Converts in two passes: the first call, with no buffer, returns the count of wide characters,
// and the second fills a string of that size. Empty text returns early because a zero length makes
// the call fail. With MB_ERR_INVALID_CHARS, invalid UTF-8 gives size 0 and so an empty result.
std::wstring FromUtf8(const std::string& text) {
    if (text.empty()) return {};
    const int size =
        ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(size), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size);
    return out;
}

// Each 'd' of the pattern must be a digit and every other character must match exactly. The
// pattern is as long as kTimeStampLength, so only that prefix is checked and a shorter line fails.
bool IsTimeStamp(std::wstring_view text) {
    constexpr std::wstring_view kPattern = L"dddd-dd-dd dd:dd:dd ";
    if (text.size() < kPattern.size()) return false;
    for (std::size_t i = 0; i < kPattern.size(); ++i) {
        if (kPattern[i] == L'd' ? !::iswdigit(text[i]) : text[i] != kPattern[i]) return false;
    }
    return true;
}

// The visible top-level windows of a process, by class name.
struct WindowSearch {
    // Only windows of this process are noted.
    DWORD processId;
    // One class name per visible window per poll, so a window that stays up while several polls
    // run appears several times.
    std::vector<std::wstring> classes;
};

// The parameter carries the WindowSearch. Returning TRUE keeps the enumeration going over every
// top-level window.
BOOL CALLBACK NoteVisibleWindow(HWND window, LPARAM parameter) {
    auto& search = *reinterpret_cast<WindowSearch*>(parameter);
    if (ProcessOf(window) == search.processId && ::IsWindowVisible(window)) {
        wchar_t name[256] = {};
        // GetClassNameW returns the count of characters copied, so the string holds exactly the
        // class name, or nothing if the call fails.
        search.classes.emplace_back(name, static_cast<std::size_t>(::GetClassNameW(window, name, 256)));
    }
    return TRUE;
}

// The keys an apply may touch, as the system's reg.exe exports each.
RegistrySnapshot ExportTouchedKeys() {
    // Comparing a snapshot taken before a run with one taken after shows whether the run changed
    // any of these keys.
    return ExportKeys({keys::kMemoryManagement, keys::kFileSystem, keys::kSysMain, keys::kSearch, keys::kDefrag,
                       keys::kMsahci, keys::kStorahci, keys::kSystemRestore, keys::kOptimalLayout,
                       keys::kBootOptimize});
}

// Builds on ProgramSession, whose SetUp fills paths_ and log_, and adds a work folder that holds
// the state file.
class CommandLine : public ProgramSession {
protected:
    void SetUp() override {
        ProgramSession::SetUp();
        // The folder must exist before a test writes the state file into it. RunWatched starts the
        // program there, which lets a relative path such as "ssd.txt" be found.
        fs::create_directories(workFolder_);
    }

    // Starts the program with these arguments, in the work folder, and watches it until it
    // ends: every visible window it showed meanwhile is noted. Its exit code.
    std::optional<DWORD> RunWatched(const std::wstring& arguments) {
        ProgramProcess process(paths_.program, workFolder_, arguments);
        EXPECT_TRUE(process.Started());
        WindowSearch search{process.Id(), {}};
        // Enumeration repeats every 5 ms until the process ends, so a window shown at any point of
        // the run is noted while it stays visible.
        while (process.Running()) {
            ::EnumWindows(NoteVisibleWindow, reinterpret_cast<LPARAM>(&search));
            ::Sleep(5);
        }
        // Replaced on every run, so a test only ever checks its latest run.
        windowsShown_ = search.classes;
        // The process has already ended here, so the wait only collects the exit code. It is empty
        // if the process did not end.
        return process.WaitForExit(std::chrono::seconds(5));
    }

    // The log beside the program, without the time stamps; each line must have one.
    std::vector<std::wstring> LogLines() const {
        std::vector<std::wstring> lines;
        // The log lies beside the program, not in the work folder.
        std::wstring text = FromUtf8(FileBytes(paths_.program.parent_path() / L"quillmere.log"));
        for (std::size_t start = 0; start < text.size();) {
            const std::size_t end = text.find(L"\r\n", start);
            // When no CRLF follows, end is npos and end - start is so large that substr takes the
            // rest of the text.
            const std::wstring line = text.substr(start, end - start);
            EXPECT_TRUE(IsTimeStamp(line)) << testing::PrintToString(line);
            // min keeps substr from throwing on a line shorter than a time stamp, which the check
            // above has already reported.
            lines.push_back(line.substr(std::min(kTimeStampLength, line.size())));
            // A file ending in CRLF also stops the loop, because start reaches the size, so no
            // empty last line is added.
            if (end == std::wstring::npos) break;
            start = end + 2;
        }
        return lines;
    }

    static bool HasLine(const std::vector<std::wstring>& lines, const std::wstring& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    const fs::path workFolder_ = kWorkFolder;
    // Each test writes the state file here before running the program.
    const fs::path stateFile_ = workFolder_ / L"ssd.txt";
    std::vector<std::wstring> windowsShown_;
};

TEST_F(CommandLine, ApplyOnWindows7DoesWhatTheWindowDoesWithoutAWindowAndAsksForARestart) {
    WriteFileBytes(stateFile_, windows7::kStateFileOfTicks);
    EXPECT_EQ(RunWatched(L"/apply \"" + stateFile_.wstring() + L"\""), kAppliedRestartNeeded);
    EXPECT_TRUE(windowsShown_.empty()) << testing::PrintToString(windowsShown_);

    // Every command was awaited: all of them are there by the end.
    Commands expected = {TrimQueryCommand()};
    // The Trim query comes first, then the ticks' commands. Entries sorts by start time, so the
    // comparison also checks their order.
    for (const std::wstring& command : windows7::CommandsOfTicks()) expected.push_back(command);
    EXPECT_EQ(log_->Commands(), expected);
    ExpectValues(windows7::ValuesOfTicks());
    EXPECT_FALSE(ValueExists(keys::kSystemRestore, L"DisableSR")) << "an untouched missing value stays missing";
    EXPECT_NE(ReadDword(keys::kMsahci, L"Start"), 0u) << "the file arms no special action";

    const std::vector<std::wstring> lines = LogLines();
    ASSERT_FALSE(lines.empty());
    // The line names the file and a string of 14 characters, each 0 or 1.
    EXPECT_TRUE(HasLine(lines, L"State file \"" + stateFile_.wstring() + L"\": 11111111111011"));
    for (const std::wstring& command : windows7::CommandsOfTicks()) {
        // Each command is logged as run through "cmd.exe /c", together with its exit code.
        EXPECT_TRUE(HasLine(lines, L"Command \"cmd.exe /c " + command + L"\": exit code 0"))
            << testing::PrintToString(command);
    }
    for (const ExpectedValue& value : windows7::ValuesOfTicks()) {
        // A value's line starts with its key and name and contains its new value anywhere after
        // that, leaving room for the old value. For example, key X, name Y and number 0 need
        // "Registry HKLM\X \"Y\": " followed later by " -> REG_DWORD 0".
        const std::wstring start = L"Registry HKLM\\" + std::wstring(value.key) + L" \"" + value.name + L"\": ";
        const std::wstring written = value.text != nullptr ? L" -> REG_SZ \"" + std::wstring(value.text) + L"\""
                                                           : L" -> REG_DWORD " + std::to_wstring(value.number);
        const bool logged = std::any_of(lines.begin(), lines.end(), [&](const std::wstring& line) {
            return line.starts_with(start) && line.find(written) != std::wstring::npos;
        });
        EXPECT_TRUE(logged) << testing::PrintToString(start + written);
    }
    // The result line must come last.
    EXPECT_EQ(lines.back(), L"Result: applied, a restart is needed; exit code 3010.");
}

TEST_F(CommandLine, ApplyingWhatThePcHoldsNeedsNoRestart) {
    WriteFileBytes(stateFile_, "10000000000001");
    // The switch is written in capitals with a dash, and the path is relative, so it is found in
    // the work folder where RunWatched starts the program.
    EXPECT_EQ(RunWatched(L"-APPLY ssd.txt"), kApplied);
    EXPECT_TRUE(windowsShown_.empty()) << testing::PrintToString(windowsShown_);
    EXPECT_EQ(ReadDword(keys::kPrefetchParameters, L"EnableSuperfetch"), 3u);
    EXPECT_EQ(LogLines().back(), L"Result: applied, no restart needed; exit code 0.");
}

TEST_F(CommandLine, ADamagedStateFileEndsWith2AndChangesNothing) {
    // 13 characters, one fewer than the 14 the log line below asks for.
    WriteFileBytes(stateFile_, "1111111111101");  // one short
    const RegistrySnapshot before = ExportTouchedKeys();
    // Without this guard, two empty exports would compare equal and the check below would prove
    // nothing.
    ASSERT_GT(before.at(keys::kMemoryManagement).size(), 100u) << "reg.exe exported nothing";

    EXPECT_EQ(RunWatched(L"/apply \"" + stateFile_.wstring() + L"\""), kBadArguments);
    EXPECT_TRUE(windowsShown_.empty()) << testing::PrintToString(windowsShown_);
    EXPECT_EQ(ExportTouchedKeys(), before);
    EXPECT_TRUE(log_->Commands().empty()) << "not even the Trim query";
    EXPECT_TRUE(HasLine(LogLines(), L"The state file \"" + stateFile_.wstring() +
                                        L"\" is damaged: its first line must be 14 characters, each 0 or 1."));
}

TEST_F(CommandLine, RestoreOfTheBackupJustWrittenBringsEveryValueBack) {
    WriteFileBytes(stateFile_, windows7::kStateFileOfTicks);
    const RegistrySnapshot before = ExportTouchedKeys();
    ASSERT_EQ(RunWatched(L"/apply \"" + stateFile_.wstring() + L"\""), kAppliedRestartNeeded);
    // Without a change, the restore below could not show that anything came back.
    ASSERT_NE(ExportTouchedKeys(), before) << "the apply changed nothing to restore";

    std::vector<fs::path> backups;
    // The apply must have left exactly one backup in the folder beside the program.
    for (const auto& entry : fs::directory_iterator(paths_.program.parent_path() / L"Backups")) {
        backups.push_back(entry.path());
    }
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(RunWatched(L"/restore \"" + backups.front().wstring() + L"\""), kAppliedRestartNeeded);
    EXPECT_TRUE(windowsShown_.empty()) << testing::PrintToString(windowsShown_);
    // Every touched key must be back to what it held before the apply.
    EXPECT_EQ(ExportTouchedKeys(), before);
    const std::vector<std::wstring> lines = LogLines();
    EXPECT_TRUE(HasLine(lines, L"Restored from \"" + backups.front().wstring() + L"\"."));
    EXPECT_EQ(lines.back(), L"Result: restored, a restart is needed; exit code 3010.");
}

TEST_F(CommandLine, ASecondCopyStartedWhileTheWindowRunsEndsWith3AndChangesNothing) {
    WriteFileBytes(stateFile_, windows7::kStateFileOfTicks);
    // The window copy is started and brought to the foreground, and it holds the program's
    // single-copy check.
    WindowDriver window = Start();
    // Clearing here leaves the log to hold only what the second copy starts.
    log_->Clear();
    const RegistrySnapshot before = ExportTouchedKeys();

    EXPECT_EQ(RunWatched(L"/apply \"" + stateFile_.wstring() + L"\""), kAnotherCopyRunning);
    EXPECT_EQ(ExportTouchedKeys(), before);
    EXPECT_TRUE(log_->Commands().empty());
    EXPECT_TRUE(HasLine(LogLines(), L"Another copy of the program is running."));

    // The first copy is closed and must end, so the session's process is gone by TearDown.
    window.Close();
    ExpectExit();
}

}  // namespace
}  // namespace quillmere::e2e
