#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/system_handle.h"

namespace quillmere::platform {

struct InstanceClaim {
    bool claimed = false;   // false only when another instance holds the mutex
    SystemHandlePtr mutex;  // kept for the life of the program; may be empty
};

// A console tool that was started and whose end can be awaited.
class RunningCommand {
public:
    virtual ~RunningCommand() = default;
    // Waits at most `limit` for the tool's end. True once it has ended, and at once when it
    // could not be started; false when the limit passed first: the tool is left running.
    [[nodiscard]] virtual bool WaitForEnd(std::chrono::milliseconds limit) = 0;
};

// How a command that was awaited ended.
enum class CommandOutcome {
    Ended,         // within the limit; its exit code is known
    StillRunning,  // the limit passed first; it is left running
    NotStarted,    // it could not be started
};

struct AwaitedCommand {
    CommandOutcome outcome = CommandOutcome::NotStarted;
    std::uint32_t exitCode = 0;  // once ended

    friend bool operator==(const AwaitedCommand&, const AwaitedCommand&) = default;
};

// Flags and reason codes of ExitWindowsEx, as <windows.h> defines them (checked there).
namespace shutdown {
inline constexpr std::uint32_t kReboot = 0x00000002;                      // EWX_REBOOT
inline constexpr std::uint32_t kForceIfHung = 0x00000010;                 // EWX_FORCEIFHUNG
inline constexpr std::uint32_t kReasonMajorOperatingSystem = 0x00020000;  // SHTDN_REASON_MAJOR_OPERATINGSYSTEM
inline constexpr std::uint32_t kReasonMinorReconfig = 0x00000004;         // SHTDN_REASON_MINOR_RECONFIG
inline constexpr std::uint32_t kReasonFlagPlanned = 0x80000000;           // SHTDN_REASON_FLAG_PLANNED
}  // namespace shutdown

// Starting commands and programs, and the few process-wide facts the program needs.
// Console tools and system programs are started from the system folders only, never
// from the program's folder or the current directory.
class ShellServices {
public:
    virtual ~ShellServices() = default;

    // cmd.exe with these parameters ("/c sc stop SysMain"), hidden, not awaited; the
    // result is not examined.
    virtual void RunHiddenCommand(std::wstring_view command) = 0;
    // The same cmd.exe, started the same way, then awaited at most `limit`; a command
    // still running then is left running. Never shows a message.
    [[nodiscard]] virtual AwaitedCommand RunHiddenCommandAwaited(std::wstring_view command,
                                                                 std::chrono::milliseconds limit) = 0;
    // A console tool of the system folder ("fsutil.exe"), started now by its full path
    // with these arguments, without a window, in the system folder. Its standard output
    // and error go to a file the program makes new at `outputPath`; no console parses the
    // path or the arguments. The caller waits for its end where it needs the output. Not
    // started when the output file cannot be made or the tool's name is not a bare one.
    [[nodiscard]] virtual std::unique_ptr<RunningCommand> StartSystemToolWithOutput(std::wstring_view toolName,
                                                                                    std::wstring_view arguments,
                                                                                    std::wstring_view outputPath) = 0;
    // Starts the system's help viewer, hh.exe from the Windows folder and from nowhere else,
    // at a page of a compiled help file named by its full path; the result is not examined.
    virtual void OpenHelpTopic(std::wstring_view helpFile, std::wstring_view page) = 0;
    // Opens an address with the default browser.
    virtual void OpenUrl(std::wstring_view url) = 0;
    // Starts a system program by its bare file name ("regedit.exe", "dfrgui.exe"), shown normally.
    virtual void StartSystemProgram(std::wstring_view fileName) = 0;
    // Shows the shell's property sheet of a path; failures show no message.
    virtual void ShowPropertySheet(std::wstring_view path) = 0;
    // Ends every process of this logon session (the program's own) whose image name
    // matches (ASCII letters folded); those of other sessions, other users' work, are left
    // alone. True when the last attempt succeeded, false when it failed or nothing matched.
    virtual bool TerminateOwnSessionProcessesByName(std::wstring_view imageName) = 0;
    // Creates the named mutex and tests it without waiting.
    [[nodiscard]] virtual InstanceClaim ClaimSingleInstance(std::wstring_view mutexName) = 0;
    // Waits at most `limit` until no other process holds the lock of this name, then holds
    // it until the handle goes (or the process ends). Empty when the lock cannot be made or
    // had in time; the caller then goes on without it.
    [[nodiscard]] virtual SystemHandlePtr HoldNamedLock(std::wstring_view name, std::chrono::milliseconds limit) = 0;
    // Whether a file exists at this path below the system folder ("wbem\\wmic.exe").
    [[nodiscard]] virtual bool SystemFileExists(std::wstring_view relativePath) = 0;
    // The Windows directory, at most 260 characters.
    virtual std::wstring WindowsDirectory() = 0;
    // Enables the shutdown privilege where it can, then calls ExitWindowsEx(flags, reason).
    virtual bool ShutdownWithPrivilege(std::uint32_t flags, std::uint32_t reason) = 0;
    // True for a 32-bit process on 64-bit Windows.
    virtual bool RunningUnderWow64() = 0;
    // True when the process has an administrator's rights: an elevated token, or one whose
    // Administrators group is in force (the system account's, or any with UAC off).
    [[nodiscard]] virtual bool RunningAsAdministrator() = 0;
    // The full path of the program's own file.
    virtual std::wstring ProgramFilePath() = 0;
};

}  // namespace quillmere::platform
