#include "platform/shell_services_win32.h"

#include <windows.h>
#include <aclapi.h>
#include <sddl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cwctype>
#include <thread>

#include "platform/text_encoding.h"
#include "platform/unique_handle_win32.h"
#include "windows/scratch_folder_win32.h"

namespace quillmere::platform {
namespace {

using quillmere::testing::CurrentDirectoryScope;
using quillmere::testing::ScratchFolder;

bool SamePath(const std::wstring& left, const std::wstring& right) {
    return ::CompareStringOrdinal(left.c_str(), -1, right.c_str(), -1, TRUE) == CSTR_EQUAL;
}

std::optional<std::string> ReadWhole(const std::wstring& path) {
    const UniqueFileHandle file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return std::nullopt;
    std::string content;
    char buffer[4096];
    DWORD read = 0;
    while (::ReadFile(file.Get(), buffer, sizeof(buffer), &read, nullptr) && read > 0) {
        content.append(buffer, read);
    }
    return content;
}

void WriteWhole(const std::wstring& path, const std::string& content) {
    const UniqueFileHandle file(
        ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    ASSERT_TRUE(file && ::WriteFile(file.Get(), content.data(), static_cast<DWORD>(content.size()), &written, nullptr));
}

// Lines cmd writes end in CR LF; the first line without it.
std::string FirstLine(const std::string& text) { return text.substr(0, text.find_first_of("\r\n")); }

// For commands nobody waits for: the file once it holds a complete line, or nothing.
std::optional<std::string> WaitForLine(const std::wstring& path) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
        if (const auto text = ReadWhole(path); text && text->find("\r\n") != std::string::npos) {
            return text;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return std::nullopt;
}

class Win32ShellServicesTest : public ::testing::Test {
protected:
    Win32ShellServices shell;
};

// The program's names live in the global namespace, so copies in different sessions see
// each other; a plain name behaves the same within one session.
TEST_F(Win32ShellServicesTest, ASecondClaimTimesOutWhileTheFirstHoldsTheMutex) {
    for (const std::wstring prefix : {L"", L"Global\\"}) {
        SCOPED_TRACE(prefix.empty() ? "session name" : "global name");
        const std::wstring name = prefix + L"QuillmereTest.OneInstance." + std::to_wstring(::GetCurrentProcessId());
        InstanceClaim first = shell.ClaimSingleInstance(name);
        EXPECT_TRUE(first.claimed);
        ASSERT_NE(first.mutex, nullptr);

        // The same thread would simply own the mutex again; another one must find it taken.
        InstanceClaim second;
        std::thread([&] { second = shell.ClaimSingleInstance(name); }).join();
        EXPECT_FALSE(second.claimed);

        // Once every handle is closed the mutex is gone, and a new claim succeeds.
        first.mutex.reset();
        second.mutex.reset();
        InstanceClaim third;
        std::thread([&] { third = shell.ClaimSingleInstance(name); }).join();
        EXPECT_TRUE(third.claimed);
    }
}

// A copy run by an account whose mutexes this one may not open, as SYSTEM's could be for an
// administrator's: its mutex still means a copy runs, and its lock is not had.
TEST_F(Win32ShellServicesTest, AMutexThatMayNotBeOpenedIsAnotherCopysAndItsLockIsNotHad) {
    const std::wstring name = L"Global\\QuillmereTest.Foreign." + std::to_wstring(::GetCurrentProcessId());
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    // Only waiting on it is allowed, to everyone: neither a claim nor a lock may open it.
    ASSERT_TRUE(::ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:P(A;;0x00100000;;;WD)", SDDL_REVISION_1,
                                                                       &descriptor, nullptr));
    const UniqueLocalAllocation held(descriptor);
    SECURITY_ATTRIBUTES security{sizeof(security), descriptor, FALSE};
    const UniqueKernelHandle foreign(::CreateMutexW(&security, FALSE, name.c_str()));
    ASSERT_TRUE(foreign);
    ASSERT_EQ(::CreateMutexW(nullptr, FALSE, name.c_str()), nullptr) << "this system lets anyone open it";
    ASSERT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));

    const InstanceClaim claim = shell.ClaimSingleInstance(name);
    EXPECT_FALSE(claim.claimed);
    EXPECT_EQ(shell.HoldNamedLock(name, std::chrono::milliseconds(200)), nullptr);

    // The program's own mutexes are open to administrators and SYSTEM whoever made them.
    const std::wstring own = L"Global\\QuillmereTest.Shared." + std::to_wstring(::GetCurrentProcessId());
    const InstanceClaim made = shell.ClaimSingleInstance(own);
    ASSERT_TRUE(made.claimed);
    const UniqueKernelHandle opened(::OpenMutexW(READ_CONTROL, FALSE, own.c_str()));
    ASSERT_TRUE(opened);
    PSECURITY_DESCRIPTOR ownDescriptor = nullptr;
    ASSERT_EQ(::GetSecurityInfo(opened.Get(), SE_KERNEL_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, nullptr,
                                nullptr, &ownDescriptor),
              static_cast<DWORD>(ERROR_SUCCESS));
    const UniqueLocalAllocation ownHeld(ownDescriptor);
    LPWSTR text = nullptr;
    ASSERT_TRUE(::ConvertSecurityDescriptorToStringSecurityDescriptorW(ownDescriptor, SDDL_REVISION_1,
                                                                       DACL_SECURITY_INFORMATION, &text, nullptr));
    const UniqueLocalAllocation textHeld(text);
    const std::wstring access(text);
    EXPECT_EQ(access.rfind(L"D:P(", 0), 0u) << "nothing inherited: " << ToUtf8(access);
    EXPECT_NE(access.find(L";;;BA)"), std::wstring::npos) << ToUtf8(access);
    EXPECT_NE(access.find(L";;;SY)"), std::wstring::npos) << ToUtf8(access);
    EXPECT_EQ(std::count(access.begin(), access.end(), L'('), 2) << "no one else: " << ToUtf8(access);
}

TEST_F(Win32ShellServicesTest, ANamedLockMakesTheNextHolderWaitUntilItIsReleased) {
    const std::wstring name = L"QuillmereTest.Lock." + std::to_wstring(::GetCurrentProcessId());
    SystemHandlePtr first = shell.HoldNamedLock(name, std::chrono::seconds(30));
    ASSERT_NE(first, nullptr);

    std::atomic<bool> secondHolds = false;
    std::thread other([&] {
        SystemHandlePtr second = shell.HoldNamedLock(name, std::chrono::seconds(30));
        secondHolds = second != nullptr;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(secondHolds) << "taken while the first holder still had it";
    first.reset();
    other.join();
    EXPECT_TRUE(secondHolds);
}

TEST_F(Win32ShellServicesTest, ALockWhoseHolderEndedWithoutReleasingIsFree) {
    const std::wstring name = L"QuillmereTest.Abandoned." + std::to_wstring(::GetCurrentProcessId());
    // A thread that ends while owning a mutex abandons it, as a process that dies does.
    HANDLE abandoned = nullptr;
    std::thread([&] { abandoned = ::CreateMutexW(nullptr, TRUE, name.c_str()); }).join();
    ASSERT_NE(abandoned, nullptr);
    SystemHandlePtr lock = shell.HoldNamedLock(name, std::chrono::seconds(5));
    EXPECT_NE(lock, nullptr);
    lock.reset();
    ::CloseHandle(abandoned);
}

TEST_F(Win32ShellServicesTest, ALockHeldPastTheLimitIsGoneWithoutAndFreeAgainLater) {
    const std::wstring name = L"QuillmereTest.Held." + std::to_wstring(::GetCurrentProcessId());
    SystemHandlePtr first = shell.HoldNamedLock(name, std::chrono::seconds(5));
    ASSERT_NE(first, nullptr);

    bool secondHolds = true;
    std::thread([&] { secondHolds = shell.HoldNamedLock(name, std::chrono::milliseconds(200)) != nullptr; }).join();
    EXPECT_FALSE(secondHolds) << "had while the first holder kept it";

    first.reset();
    bool thirdHolds = false;
    std::thread([&] { thirdHolds = shell.HoldNamedLock(name, std::chrono::milliseconds(200)) != nullptr; }).join();
    EXPECT_TRUE(thirdHolds);
}

// A tool of the system folder writes into a file the program made: nothing in the folder's
// name, not even what a console would expand or split on, changes what runs or where its
// output goes.
class SystemToolOutputTest : public Win32ShellServicesTest, public ::testing::WithParamInterface<const wchar_t*> {};

TEST_P(SystemToolOutputTest, TheWholeOutputLandsInTheFileByTheEnd) {
    const ScratchFolder folder(GetParam());
    const std::wstring out = folder / L"trim.txt";
    const auto tool = shell.StartSystemToolWithOutput(L"cmd.exe", L"/c for /l %i in (1,1,400) do @echo line %i", out);
    ASSERT_TRUE(tool->WaitForEnd(std::chrono::seconds(60)));
    std::string expected;
    for (int i = 1; i <= 400; ++i) expected += "line " + std::to_string(i) + "\r\n";
    EXPECT_EQ(ReadWhole(out), expected);
    EXPECT_TRUE(::DeleteFileW(out.c_str())) << "nothing keeps it once the tool has ended";
}

TEST_P(SystemToolOutputTest, ErrorsGoToTheSameFileAndTheToolRunsInTheSystemFolder) {
    const ScratchFolder folder(GetParam());
    const CurrentDirectoryScope elsewhere(folder.Path());
    const std::wstring out = folder / L"out.txt";
    ASSERT_TRUE(shell.StartSystemToolWithOutput(L"cmd.exe", L"/c cd & echo oops 1>&2", out)
                    ->WaitForEnd(std::chrono::seconds(60)));
    const auto text = ReadWhole(out);
    ASSERT_TRUE(text.has_value());
    EXPECT_TRUE(SamePath(FromUtf8(FirstLine(*text)), Win32ShellServices::SystemDirectory())) << *text;
    EXPECT_NE(text->find("oops"), std::string::npos) << *text;
}

INSTANTIATE_TEST_SUITE_P(Folders, SystemToolOutputTest,
                         ::testing::Values(L"plain", L"with spaces и кириллица", L"a%PATH%&b", L"x^y(!z!)&&%%"));

// A tool that blocks on a pipe nobody writes to: it runs until the test closes the pipe.
class BlockedTool {
public:
    BlockedTool()
        : name_(L"\\\\.\\pipe\\QuillmereTest.Blocked." + std::to_wstring(::GetCurrentProcessId())),
          pipe_(::CreateNamedPipeW(name_.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE | PIPE_WAIT, 1, 4096, 4096, 0,
                                   nullptr)) {}
    [[nodiscard]] bool Ready() const { return pipe_.IsValid(); }
    [[nodiscard]] const std::wstring& PipeName() const { return name_; }
    void Release() { pipe_.Reset(); }

private:
    std::wstring name_;
    UniqueFileHandle pipe_;
};

TEST_F(Win32ShellServicesTest, AToolStillRunningAtTheLimitIsLeftRunning) {
    const ScratchFolder folder(L"blocked");
    BlockedTool blocked;
    ASSERT_TRUE(blocked.Ready());
    const auto tool = shell.StartSystemToolWithOutput(L"cmd.exe", L"/c type " + blocked.PipeName(), folder / L"o.txt");

    const auto before = std::chrono::steady_clock::now();
    EXPECT_FALSE(tool->WaitForEnd(std::chrono::milliseconds(500)));
    EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(450));
    EXPECT_FALSE(tool->WaitForEnd(std::chrono::milliseconds(100))) << "not ended by the program";

    blocked.Release();
    EXPECT_TRUE(tool->WaitForEnd(std::chrono::seconds(30))) << "it ends once its pipe closes";
}

TEST_F(Win32ShellServicesTest, AToolIsNotStartedWithoutItsOutputFileOrOutsideTheSystemFolder) {
    const ScratchFolder folder(L"refused");
    const struct {
        const char* name;
        std::wstring tool;
        std::wstring output;
    } cases[] = {
        {"output in a missing folder", L"cmd.exe", folder / L"missing\\out.txt"},
        {"output where a folder stands", L"cmd.exe", folder.Path()},
        {"a tool named by a path", Win32ShellServices::SystemDirectory() + L"\\cmd.exe", folder / L"a.txt"},
        {"a tool of the current directory", L".\\cmd.exe", folder / L"b.txt"},
        {"a tool that is not there", L"no-such-tool.exe", folder / L"c.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto tool = shell.StartSystemToolWithOutput(c.tool, L"/c echo x", c.output);
        EXPECT_TRUE(tool->WaitForEnd(std::chrono::milliseconds(0))) << "nothing to wait for";
    }
    EXPECT_FALSE(ReadWhole(folder / L"a.txt").has_value());
    EXPECT_FALSE(ReadWhole(folder / L"b.txt").has_value());
    EXPECT_FALSE(ReadWhole(folder / L"c.txt").has_value());
}

TEST_F(Win32ShellServicesTest, RunHiddenCommandStartsCmdInTheSystemFolder) {
    const ScratchFolder folder(L"hidden");
    const CurrentDirectoryScope elsewhere(folder.Path());
    const std::wstring out = folder / L"f.txt";
    shell.RunHiddenCommand(L"/c cd > \"" + out + L"\"");
    const auto text = WaitForLine(out);
    ASSERT_TRUE(text.has_value()) << "the hidden command wrote nothing";
    EXPECT_TRUE(SamePath(FromUtf8(FirstLine(*text)), Win32ShellServices::SystemDirectory())) << *text;
}

TEST_F(Win32ShellServicesTest, AnAwaitedHiddenCommandGivesCmdsExitCode) {
    for (const DWORD code : {0ul, 7ul, 1062ul}) {
        EXPECT_EQ(shell.RunHiddenCommandAwaited(L"/c exit " + std::to_wstring(code), std::chrono::seconds(60)),
                  (AwaitedCommand{CommandOutcome::Ended, code}));
    }
    // The tool's own code, through cmd: a tool that is not there.
    const AwaitedCommand missing = shell.RunHiddenCommandAwaited(L"/c qm-no-such-tool.exe", std::chrono::seconds(60));
    EXPECT_EQ(missing.outcome, CommandOutcome::Ended);
    EXPECT_NE(missing.exitCode, 0u);
}

TEST_F(Win32ShellServicesTest, AnAwaitedHiddenCommandRunsInTheSystemFolderAndHasEndedOnReturn) {
    const ScratchFolder folder(L"awaited");
    const CurrentDirectoryScope elsewhere(folder.Path());
    const std::wstring out = folder / L"f.txt";
    ASSERT_EQ(shell.RunHiddenCommandAwaited(L"/c cd > \"" + out + L"\"", std::chrono::seconds(60)).outcome,
              CommandOutcome::Ended);
    const auto text = ReadWhole(out);
    ASSERT_TRUE(text.has_value()) << "not written by the time the call returned";
    EXPECT_TRUE(SamePath(FromUtf8(FirstLine(*text)), Win32ShellServices::SystemDirectory())) << *text;
}

TEST_F(Win32ShellServicesTest, AnAwaitedHiddenCommandStillRunningAtTheLimitIsLeftRunning) {
    BlockedTool blocked;
    ASSERT_TRUE(blocked.Ready());
    EXPECT_EQ(shell.RunHiddenCommandAwaited(L"/c type " + blocked.PipeName(), std::chrono::milliseconds(500)).outcome,
              CommandOutcome::StillRunning);
    blocked.Release();
}

// hh.exe lies in the Windows folder and, on some systems, in the system folder too: the
// viewer is always the Windows folder's, never a copy planted where the program runs.
TEST_F(Win32ShellServicesTest, HelpViewerIsTheOneInTheWindowsFolder) {
    const ScratchFolder folder(L"planted-viewer");
    const CurrentDirectoryScope inFolder(folder.Path());
    WriteWhole(folder / L"hh.exe", "MZ");
    const auto viewer = shell.FindHelpViewer();
    ASSERT_TRUE(viewer.has_value()) << "no hh.exe in the Windows folder";
    EXPECT_TRUE(SamePath(*viewer, shell.WindowsDirectory() + L"\\hh.exe")) << ToUtf8(*viewer);
}

TEST_F(Win32ShellServicesTest, SystemProgramsAreFoundOnlyInTheSystemFolders) {
    const ScratchFolder folder(L"planted");
    const CurrentDirectoryScope inFolder(folder.Path());
    for (const wchar_t* name : {L"regedit.exe", L"qmplanted.exe"}) {
        WriteWhole(folder / name, "MZ");
    }

    const auto regedit = shell.FindSystemProgram(L"regedit.exe");
    ASSERT_TRUE(regedit.has_value());
    const std::wstring regeditFolder = regedit->substr(0, regedit->find_last_of(L'\\'));
    EXPECT_TRUE(SamePath(regeditFolder, Win32ShellServices::SystemDirectory()) ||
                SamePath(regeditFolder, shell.WindowsDirectory()))
        << ToUtf8(*regedit);
    EXPECT_EQ(shell.FindSystemProgram(L"qmplanted.exe"), std::nullopt);
    EXPECT_EQ(shell.FindSystemProgram(folder / L"qmplanted.exe"), std::nullopt);
    EXPECT_EQ(shell.FindSystemProgram(L".\\regedit.exe"), std::nullopt);
}

// A process that never runs a line of its own: a copy of this program, started suspended.
class SuspendedProcess {
public:
    explicit SuspendedProcess(const std::wstring& exePath) {
        std::wstring commandLine = L"\"" + exePath + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION info{};
        if (::CreateProcessW(exePath.c_str(), commandLine.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr,
                             nullptr, &startup, &info)) {
            process_.Reset(info.hProcess);
            thread_.Reset(info.hThread);
        }
    }
    ~SuspendedProcess() {
        if (process_ && ::WaitForSingleObject(process_.Get(), 0) == WAIT_TIMEOUT) {
            ::TerminateProcess(process_.Get(), 1);
        }
    }
    SuspendedProcess(const SuspendedProcess&) = delete;
    SuspendedProcess& operator=(const SuspendedProcess&) = delete;

    bool Started() const { return static_cast<bool>(process_); }
    // The exit code once it has ended within a few seconds; nullopt while it runs on.
    std::optional<DWORD> ExitCodeAfterEnd() const {
        if (::WaitForSingleObject(process_.Get(), 10000) != WAIT_OBJECT_0) return std::nullopt;
        DWORD code = 0;
        ::GetExitCodeProcess(process_.Get(), &code);
        return code;
    }

private:
    UniqueKernelHandle process_;
    UniqueKernelHandle thread_;
};

// The sleepers run in this session, as every process the tests start does.
TEST_F(Win32ShellServicesTest, TerminationEndsEveryMatchOfThisSessionWhateverTheCase) {
    const ScratchFolder folder(L"sleepers");
    const std::wstring sleeperPath = folder / L"qmtestsleeper.exe";
    ASSERT_TRUE(::CopyFileW(shell.ProgramFilePath().c_str(), sleeperPath.c_str(), TRUE));
    const SuspendedProcess first(sleeperPath);
    const SuspendedProcess second(sleeperPath);
    ASSERT_TRUE(first.Started() && second.Started());

    EXPECT_TRUE(shell.TerminateOwnSessionProcessesByName(L"QMTestSleeper.EXE"));
    EXPECT_EQ(first.ExitCodeAfterEnd(), 0u);
    EXPECT_EQ(second.ExitCodeAfterEnd(), 0u);
}

TEST_F(Win32ShellServicesTest, TerminationIsFalseWhenNothingMatches) {
    EXPECT_FALSE(shell.TerminateOwnSessionProcessesByName(L"qm-no-such-process.exe"));
    // A part of a running program's name is not its name.
    EXPECT_FALSE(shell.TerminateOwnSessionProcessesByName(L"windows_tests"));
}

TEST_F(Win32ShellServicesTest, ProcessWideFacts) {
    const std::wstring windows = shell.WindowsDirectory();
    ASSERT_GE(windows.size(), 3u);
    EXPECT_TRUE(std::iswalpha(windows[0]));
    EXPECT_EQ(windows.substr(1, 2), L":\\");

#if defined(_WIN64)
    EXPECT_FALSE(shell.RunningUnderWow64());
#endif

    const std::wstring program = shell.ProgramFilePath();
    const std::wstring expectedEnd = L"windows_tests.exe";
    ASSERT_GT(program.size(), expectedEnd.size());
    EXPECT_TRUE(SamePath(program.substr(program.size() - expectedEnd.size()), expectedEnd)) << ToUtf8(program);
    EXPECT_TRUE(SamePath(program.substr(0, 3), program.substr(0, 1) + L":\\") || program.rfind(L"\\\\", 0) == 0);
}

}  // namespace
}  // namespace quillmere::platform
