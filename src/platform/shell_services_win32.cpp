#include "platform/shell_services_win32.h"

#include <windows.h>
#include <sddl.h>
#include <shellapi.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <vector>

#include "platform/help_viewer.h"
#include "platform/process_name_match.h"
#include "platform/system_program_path.h"
#include "platform/unique_handle_win32.h"

namespace quillmere::platform {
namespace {

constexpr ULONG kPropertySheetMask = SEE_MASK_INVOKEIDLIST | SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
static_assert(kPropertySheetMask == 0x44C);
#if !defined(_WIN64)
static_assert(sizeof(SHELLEXECUTEINFOW) == 60);
#endif

static_assert(shutdown::kReboot == EWX_REBOOT);
static_assert(shutdown::kForceIfHung == EWX_FORCEIFHUNG);
static_assert(shutdown::kReasonMajorOperatingSystem == SHTDN_REASON_MAJOR_OPERATINGSYSTEM);
static_assert(shutdown::kReasonMinorReconfig == SHTDN_REASON_MINOR_RECONFIG);
static_assert(shutdown::kReasonFlagPlanned == SHTDN_REASON_FLAG_PLANNED);

// Long paths end at 32767 characters.
constexpr std::size_t kLongestPath = 32768;

class Win32MutexHandle final : public SystemHandle {
public:
    explicit Win32MutexHandle(HANDLE mutex) noexcept : mutex_(mutex) {}

private:
    UniqueKernelHandle mutex_;
};

// A mutex this process owns: released, then closed.
class Win32HeldMutex final : public SystemHandle {
public:
    explicit Win32HeldMutex(UniqueKernelHandle mutex) noexcept : mutex_(std::move(mutex)) {}
    ~Win32HeldMutex() override { ::ReleaseMutex(mutex_.Get()); }
    Win32HeldMutex(const Win32HeldMutex&) = delete;
    Win32HeldMutex& operator=(const Win32HeldMutex&) = delete;

private:
    UniqueKernelHandle mutex_;
};

// Administrators and SYSTEM may use the program's mutexes whichever of them made one: a
// mutex made by SYSTEM's run with the default access list could not be opened by an
// administrator's window, and the two would not exclude each other.
constexpr wchar_t kSharedMutexAccess[] = L"D:P(A;;GA;;;BA)(A;;GA;;;SY)";

struct SharedMutex {
    UniqueKernelHandle mutex;
    DWORD error = ERROR_SUCCESS;  // why there is no mutex
};

// Creates the named mutex, not owned, or opens the one that exists.
SharedMutex CreateSharedMutex(std::wstring_view name) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!::ConvertStringSecurityDescriptorToSecurityDescriptorW(kSharedMutexAccess, SDDL_REVISION_1, &descriptor,
                                                                nullptr)) {
        return {UniqueKernelHandle(), ::GetLastError()};
    }
    const UniqueLocalAllocation held(descriptor);
    SECURITY_ATTRIBUTES security{sizeof(security), descriptor, FALSE};
    const std::wstring mutexName(name);
    UniqueKernelHandle mutex(::CreateMutexW(&security, FALSE, mutexName.c_str()));
    const DWORD error = mutex ? ERROR_SUCCESS : ::GetLastError();
    return {std::move(mutex), error};
}

// Both handles of a started process, closed together.
struct StartedProcess {
    explicit StartedProcess(const PROCESS_INFORMATION& info) noexcept : process(info.hProcess), thread(info.hThread) {}
    UniqueKernelHandle process;
    UniqueKernelHandle thread;
};

bool FileExistsAt(const std::wstring& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::wstring WindowsDirectoryOrEmpty() {
    wchar_t buffer[MAX_PATH] = {};
    const UINT length = ::GetWindowsDirectoryW(buffer, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return {};
    return std::wstring(buffer, length);
}

STARTUPINFOW StartupInfoShowing(WORD showCommand) {
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = showCommand;
    return startup;
}

}  // namespace

std::wstring Win32ShellServices::SystemDirectory() {
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const UINT length = ::GetSystemDirectoryW(buffer.data(), static_cast<UINT>(buffer.size()));
        if (length == 0) return {};
        if (length < buffer.size()) return std::wstring(buffer.data(), length);
        buffer.resize(length + 1);
    }
}

namespace {

// Hidden commands run in the system folder's own cmd.exe, which is named by its full path.
std::wstring CommandShellIn(const std::wstring& systemFolder) { return systemFolder + L"\\cmd.exe"; }

// WaitForSingleObject's milliseconds: INFINITE itself is never asked for.
DWORD WaitMilliseconds(std::chrono::milliseconds limit) {
    if (limit.count() <= 0) return 0;
    return static_cast<DWORD>(std::min<long long>(limit.count(), INFINITE - 1));
}

}  // namespace

void Win32ShellServices::RunHiddenCommand(std::wstring_view command) {
    const std::wstring systemFolder = SystemDirectory();
    if (systemFolder.empty()) return;
    const std::wstring cmdPath = CommandShellIn(systemFolder);
    const std::wstring parameters(command);
    if (const auto shellExecute = shell_.Find<decltype(::ShellExecuteW)>("ShellExecuteW")) {
        shellExecute(ownerWindow_, nullptr, cmdPath.c_str(), parameters.c_str(), systemFolder.c_str(), SW_HIDE);
    }
}

AwaitedCommand Win32ShellServices::RunHiddenCommandAwaited(std::wstring_view command, std::chrono::milliseconds limit) {
    const std::wstring systemFolder = SystemDirectory();
    if (systemFolder.empty()) return {CommandOutcome::NotStarted};
    const std::wstring cmdPath = CommandShellIn(systemFolder);
    const std::wstring parameters(command);
    const auto shellExecuteEx = shell_.Find<decltype(::ShellExecuteExW)>("ShellExecuteExW");
    if (shellExecuteEx == nullptr) return {CommandOutcome::NotStarted};

    // As RunHiddenCommand starts it (a console of its own, hidden), but with the process
    // handle kept, no message on failure, and the start complete before the call returns:
    // there is no message loop to finish it later.
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
    info.hwnd = ownerWindow_;
    info.lpFile = cmdPath.c_str();
    info.lpParameters = parameters.c_str();
    info.lpDirectory = systemFolder.c_str();
    info.nShow = SW_HIDE;
    if (!shellExecuteEx(&info) || info.hProcess == nullptr) return {CommandOutcome::NotStarted};
    const UniqueKernelHandle process(info.hProcess);

    if (::WaitForSingleObject(process.Get(), WaitMilliseconds(limit)) != WAIT_OBJECT_0) {
        return {CommandOutcome::StillRunning};
    }
    DWORD exitCode = 0;
    if (!::GetExitCodeProcess(process.Get(), &exitCode)) return {CommandOutcome::NotStarted};
    return {CommandOutcome::Ended, exitCode};
}

namespace {

class RunningTool final : public RunningCommand {
public:
    explicit RunningTool(std::optional<StartedProcess> process) : process_(std::move(process)) {}
    bool WaitForEnd(std::chrono::milliseconds limit) override {
        if (!process_) return true;
        if (::WaitForSingleObject(process_->process.Get(), WaitMilliseconds(limit)) != WAIT_OBJECT_0) return false;
        process_.reset();
        return true;
    }

private:
    // Kept while the tool runs past a wait; closing the handles leaves it running.
    std::optional<StartedProcess> process_;
};

// "fsutil.exe" gives "fsutil": the first word of the tool's command line, as a console
// would have written it.
std::wstring CommandName(std::wstring_view toolName) {
    constexpr std::wstring_view kExe = L".exe";
    if (toolName.size() > kExe.size() &&
        ::_wcsnicmp(toolName.data() + toolName.size() - kExe.size(), kExe.data(), kExe.size()) == 0) {
        toolName.remove_suffix(kExe.size());
    }
    return std::wstring(toolName);
}

// Lets a started process inherit exactly one handle where the system can say so; elsewhere
// it inherits every inheritable handle, of which the program makes no other.
class InheritOnly {
public:
    explicit InheritOnly(HANDLE handle) : handle_(handle) {
        SIZE_T size = 0;
        ::InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
        if (size == 0) return;
        buffer_.resize(size);
        auto* list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(buffer_.data());
        if (!::InitializeProcThreadAttributeList(list, 1, 0, &size)) return;
        list_ = list;
        if (!::UpdateProcThreadAttribute(list_, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, &handle_, sizeof(handle_),
                                         nullptr, nullptr)) {
            Release();
        }
    }
    ~InheritOnly() { Release(); }
    InheritOnly(const InheritOnly&) = delete;
    InheritOnly& operator=(const InheritOnly&) = delete;

    // Null when the list could not be made.
    [[nodiscard]] LPPROC_THREAD_ATTRIBUTE_LIST List() const noexcept { return list_; }

private:
    void Release() noexcept {
        if (list_ != nullptr) ::DeleteProcThreadAttributeList(list_);
        list_ = nullptr;
    }

    HANDLE handle_;  // the list points at it
    std::vector<unsigned char> buffer_;
    LPPROC_THREAD_ATTRIBUTE_LIST list_ = nullptr;
};

}  // namespace

std::unique_ptr<RunningCommand> Win32ShellServices::StartSystemToolWithOutput(std::wstring_view toolName,
                                                                              std::wstring_view arguments,
                                                                              std::wstring_view outputPath) {
    const std::wstring systemFolder = SystemDirectory();
    const auto notStarted = [] { return std::make_unique<RunningTool>(std::nullopt); };
    // Only a tool of the system folder, never one found in the current directory or the
    // program's folder.
    const auto tool = ResolveSystemProgram(toolName, {systemFolder}, FileExistsAt);
    if (!tool) return notStarted();

    // Made by the program, so no console ever reads the path: any character in it is safe.
    SECURITY_ATTRIBUTES inheritable{};
    inheritable.nLength = sizeof(inheritable);
    inheritable.bInheritHandle = TRUE;
    const std::wstring outputFile(outputPath);
    // Read and deleted once the tool has ended, while a copy of the handle may still be
    // closing elsewhere (the tool's console host holds one for a moment).
    const UniqueFileHandle output(::CreateFileW(outputFile.c_str(), GENERIC_WRITE,
                                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inheritable,
                                                CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!output) return notStarted();

    std::wstring commandLine = CommandName(toolName);
    if (!arguments.empty()) commandLine += L" " + std::wstring(arguments);

    STARTUPINFOEXW startup{};
    startup.StartupInfo.cb = sizeof(startup);
    startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
    startup.StartupInfo.hStdOutput = output.Get();
    startup.StartupInfo.hStdError = output.Get();
    const InheritOnly inheritOnly(output.Get());
    DWORD flags = CREATE_NO_WINDOW | CREATE_DEFAULT_ERROR_MODE;
    if (inheritOnly.List() != nullptr) {
        startup.lpAttributeList = inheritOnly.List();
        flags |= EXTENDED_STARTUPINFO_PRESENT;
    } else {
        startup.StartupInfo.cb = sizeof(startup.StartupInfo);
    }

    PROCESS_INFORMATION info{};
    if (!::CreateProcessW(tool->c_str(), commandLine.data(), nullptr, nullptr, TRUE, flags, nullptr,
                          systemFolder.c_str(), &startup.StartupInfo, &info)) {
        return notStarted();
    }
    // The tool has its own copy of the output handle; this one closes now.
    return std::make_unique<RunningTool>(StartedProcess(info));
}

std::optional<std::wstring> Win32ShellServices::FindHelpViewer() const {
    return ResolveSystemProgram(kHelpViewerProgram, {WindowsDirectoryOrEmpty()}, FileExistsAt);
}

void Win32ShellServices::OpenHelpTopic(std::wstring_view helpFile, std::wstring_view page) {
    const auto viewer = FindHelpViewer();
    const std::wstring systemFolder = SystemDirectory();
    if (!viewer || systemFolder.empty()) return;

    std::wstring commandLine = HelpViewerCommandLine(*viewer, HelpTopic(helpFile, page));
    STARTUPINFOW startup = StartupInfoShowing(SW_SHOWNORMAL);
    PROCESS_INFORMATION info{};
    if (::CreateProcessW(viewer->c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, systemFolder.c_str(),
                         &startup, &info)) {
        const StartedProcess started(info);
    }
}

void Win32ShellServices::OpenUrl(std::wstring_view url) {
    const std::wstring target(url);
    if (const auto shellExecute = shell_.Find<decltype(::ShellExecuteW)>("ShellExecuteW")) {
        shellExecute(nullptr, nullptr, target.c_str(), L"", L"", SW_SHOWNORMAL);
    }
}

std::optional<std::wstring> Win32ShellServices::FindSystemProgram(std::wstring_view fileName) const {
    return ResolveSystemProgram(fileName, {SystemDirectory(), WindowsDirectoryOrEmpty()}, FileExistsAt);
}

void Win32ShellServices::StartSystemProgram(std::wstring_view fileName) {
    const auto program = FindSystemProgram(fileName);
    const std::wstring systemFolder = SystemDirectory();
    if (!program || systemFolder.empty()) return;

    std::wstring commandLine = L"\"" + *program + L"\"";
    STARTUPINFOW startup = StartupInfoShowing(SW_SHOWNORMAL);
    PROCESS_INFORMATION info{};
    if (::CreateProcessW(program->c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                         systemFolder.c_str(), &startup, &info)) {
        const StartedProcess started(info);
    }
}

SHELLEXECUTEINFOW PropertySheetRequest(HWND owner, const std::wstring& path) {
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = kPropertySheetMask;
    info.hwnd = owner;
    info.lpVerb = L"Properties";
    info.lpFile = path.c_str();
    info.lpParameters = L"";
    info.lpDirectory = path.c_str();
    info.nShow = SW_SHOWNORMAL;
    return info;
}

void Win32ShellServices::ShowPropertySheet(std::wstring_view path) {
    const std::wstring target(path);
    SHELLEXECUTEINFOW info = PropertySheetRequest(applicationWindow_, target);
    const auto shellExecuteEx = shell_.Find<decltype(::ShellExecuteExW)>("ShellExecuteExW");
    if (shellExecuteEx == nullptr) return;
    shellExecuteEx(&info);
    // Asked for by SEE_MASK_NOCLOSEPROCESS; nothing waits on it.
    const UniqueKernelHandle process(info.hProcess);
}

bool Win32ShellServices::TerminateOwnSessionProcessesByName(std::wstring_view imageName) {
    DWORD ownSession = 0;
    if (!::ProcessIdToSessionId(::GetCurrentProcessId(), &ownSession)) return false;
    const UniqueFileHandle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot) return false;

    bool lastAttemptSucceeded = false;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL more = ::Process32FirstW(snapshot.Get(), &entry); more; more = ::Process32NextW(snapshot.Get(), &entry)) {
        const std::wstring_view exeFile(entry.szExeFile, ::wcsnlen(entry.szExeFile, MAX_PATH));
        if (!ImageNameMatches(exeFile, imageName)) continue;
        // Opened first: the handle keeps the id from passing to another process before the
        // session is asked. A process whose session cannot be told is left alone.
        const UniqueKernelHandle process(::OpenProcess(PROCESS_TERMINATE, FALSE, entry.th32ProcessID));
        DWORD session = 0;
        if (!::ProcessIdToSessionId(entry.th32ProcessID, &session) || session != ownSession) continue;
        lastAttemptSucceeded = process && ::TerminateProcess(process.Get(), 0) != FALSE;
    }
    return lastAttemptSucceeded;
}

InstanceClaim Win32ShellServices::ClaimSingleInstance(std::wstring_view mutexName) {
    SharedMutex created = CreateSharedMutex(mutexName);
    InstanceClaim claim;
    // A mutex that exists but may not be opened was made by a copy this account cannot
    // reach, in another session: that copy runs. Only a held mutex stops the start too; one
    // that is free, abandoned or cannot be made at all does not.
    claim.claimed = created.mutex ? ::WaitForSingleObject(created.mutex.Get(), 0) != WAIT_TIMEOUT
                                  : created.error != ERROR_ACCESS_DENIED;
    if (created.mutex) claim.mutex = std::make_unique<Win32MutexHandle>(created.mutex.Release());
    return claim;
}

SystemHandlePtr Win32ShellServices::HoldNamedLock(std::wstring_view name, std::chrono::milliseconds limit) {
    SharedMutex created = CreateSharedMutex(name);
    if (!created.mutex) return nullptr;
    // An owner that died without releasing leaves the mutex abandoned: it is ours then.
    const DWORD waited = ::WaitForSingleObject(created.mutex.Get(), WaitMilliseconds(limit));
    if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) return nullptr;
    return std::make_unique<Win32HeldMutex>(std::move(created.mutex));
}

bool Win32ShellServices::SystemFileExists(std::wstring_view relativePath) {
    const std::wstring systemFolder = SystemDirectory();
    if (systemFolder.empty()) return false;
    const DWORD attributes = ::GetFileAttributesW((systemFolder + L"\\" + std::wstring(relativePath)).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::wstring Win32ShellServices::WindowsDirectory() { return WindowsDirectoryOrEmpty(); }

bool Win32ShellServices::ShutdownWithPrivilege(std::uint32_t flags, std::uint32_t reason) {
    UniqueKernelHandle token;
    if (::OpenProcessToken(::GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, token.Receive())) {
        TOKEN_PRIVILEGES privileges{};
        if (::LookupPrivilegeValueW(nullptr, L"SeShutdownPrivilege", &privileges.Privileges[0].Luid)) {
            privileges.PrivilegeCount = 1;
            privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
            ::AdjustTokenPrivileges(token.Get(), FALSE, &privileges, 0, nullptr, nullptr);
        }
    }
    return ::ExitWindowsEx(flags, reason) != FALSE;
}

bool Win32ShellServices::RunningUnderWow64() {
#if defined(_WIN64)
    return false;
#else
    // WOW64 keeps its system-call gate in the pointer at offset 0xC0 of a 32-bit thread's
    // environment block (WOW32Reserved); 32-bit Windows leaves it null. A 64-bit build
    // never runs under WOW64, hence the branch above.
    // GCC 12 takes the segment read inside NtCurrentTeb for an access to a null array.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#endif
    const auto* teb = reinterpret_cast<const unsigned char*>(::NtCurrentTeb());
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
    void* wow64Gate = nullptr;
    std::memcpy(&wow64Gate, teb + 0xC0, sizeof(wow64Gate));
    return wow64Gate != nullptr;
#endif
}

namespace {

struct SidTraits {
    using Handle = PSID;
    static Handle Empty() noexcept { return nullptr; }
    static void Close(Handle sid) noexcept { ::FreeSid(sid); }
};

}  // namespace

bool Win32ShellServices::RunningAsAdministrator() {
    UniqueKernelHandle token;
    if (::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, token.Receive())) {
        TOKEN_ELEVATION elevation{};
        DWORD size = 0;
        if (::GetTokenInformation(token.Get(), TokenElevation, &elevation, sizeof(elevation), &size) &&
            elevation.TokenIsElevated != 0) {
            return true;
        }
    }
    // Not elevated by UAC: the system account, or an administrator with UAC off, still has
    // the Administrators group in force; a filtered token has it for denying only.
    SID_IDENTIFIER_AUTHORITY ntAuthority = SECURITY_NT_AUTHORITY;
    UniqueHandle<SidTraits> administrators;
    if (!::AllocateAndInitializeSid(&ntAuthority, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS, 0, 0, 0, 0,
                                    0, 0, administrators.Receive())) {
        return false;
    }
    BOOL member = FALSE;
    return ::CheckTokenMembership(nullptr, administrators.Get(), &member) && member;
}

std::wstring Win32ShellServices::ProgramFilePath() {
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) return {};
        if (length < buffer.size()) return std::wstring(buffer.data(), length);
        if (buffer.size() > kLongestPath) return {};
        buffer.resize(buffer.size() * 2);
    }
}

}  // namespace quillmere::platform
