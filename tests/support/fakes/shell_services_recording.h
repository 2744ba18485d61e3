#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/shell_services.h"

namespace quillmere::platform {

enum class ShellCallKind {
    HiddenCommand,        // text: the parameters cmd.exe gets, "/c sc stop SysMain"
    WaitForCommand,       // text: the limit of the wait for the hidden command before it, "20000 ms"
    SystemTool,           // text: tool, arguments and output, `fsutil.exe behavior query X > "C:\out.txt"`
    WaitForTool,          // text: the limit of one wait for a started tool, "20000 ms"
    OpenHelpTopic,        // text: the help viewer's topic, "C:\Quillmere\Quillmere.chm::/ahci.htm"
    OpenUrl,              // text: the address
    StartSystemProgram,   // text: the bare file name
    ShowPropertySheet,    // text: the path
    TerminateProcesses,   // text: the image name
    ClaimSingleInstance,  // text: the mutex name
    HoldNamedLock,        // text: the lock name and the wait's limit, "Global\Quillmere.TrimQuery, 20000 ms"
    Shutdown,             // text: flags and reason in hexadecimal, "flags 0x12 reason 0x80020004"
};

struct ShellCall {
    ShellCallKind kind = ShellCallKind::HiddenCommand;
    std::wstring text;

    friend bool operator==(const ShellCall&, const ShellCall&) = default;
};

// A process the recorder pretends is running.
struct RunningProcess {
    std::wstring exeFile;  // as the process snapshot names it
    std::uint32_t sessionId = 0;

    friend bool operator==(const RunningProcess&, const RunningProcess&) = default;
};

// Readable test failures.
std::ostream& operator<<(std::ostream& out, ShellCallKind kind);
std::ostream& operator<<(std::ostream& out, const ShellCall& call);
std::ostream& operator<<(std::ostream& out, const RunningProcess& process);

// Shell services that start nothing: every action is recorded in order, and the answers
// are set by the test. The four queries (WindowsDirectory, RunningUnderWow64,
// RunningAsAdministrator, ProgramFilePath) are answered but not recorded. An awaited hidden
// command is recorded as the hidden command, then the wait. Terminating ends the pretended running
// processes it is meant to end.
class RecordingShellServices final : public ShellServices {
public:
    RecordingShellServices();

    void SetWindowsDirectory(std::wstring directory);    // default "C:\Windows"
    void SetProgramFilePath(std::wstring path);          // default "C:\Program Files\Quillmere\quillmere.exe"
    void SetRunningUnderWow64(bool underWow64);          // default false
    void SetInstanceClaimed(bool claimed);               // default true
    void SetRunningAsAdministrator(bool administrator);  // default true
    // How an awaited hidden command with exactly these parameters ends; every other one
    // ends at once with exit code 0.
    void SetAwaitedCommandAnswer(std::wstring command, AwaitedCommand answer);
    // The program's own logon session (default 1), and the processes running (none at
    // first) in it and in other sessions.
    void SetOwnSessionId(std::uint32_t sessionId);
    void AddRunningProcess(std::wstring exeFile, std::uint32_t sessionId);
    // Forces the answer of the termination; without it, the answer is whether a process
    // was ended (false when nothing matched).
    void SetTerminateAnswer(bool answer);
    void SetShutdownAnswer(bool answer);  // default true
    // A file below the system folder that is not there; every other one is.
    void SetSystemFileAbsent(std::wstring relativePath);
    // Whether HoldNamedLock gets the lock within its limit (default true); without it, the
    // call is recorded and gives no handle.
    void SetNamedLockAvailable(bool available);
    // Called with the recorded text the first time a started tool is awaited, standing in
    // for what the tool writes; it answers whether the tool ended within the limit (false:
    // it never ends, and every wait for it times out). Without a hook the tool ends at once
    // and writes nothing.
    void SetCommandToEndHook(std::function<bool(std::wstring_view tool)> hook);

    [[nodiscard]] const std::vector<ShellCall>& Calls() const noexcept { return calls_; }
    // The texts of the calls of one kind, in order.
    [[nodiscard]] std::vector<std::wstring> TextsOf(ShellCallKind kind) const;
    // The pretended processes not ended yet, in the order they were added.
    [[nodiscard]] const std::vector<RunningProcess>& RunningProcesses() const noexcept { return running_; }
    void ClearCalls() noexcept { calls_.clear(); }
    // Mutex handles given out by ClaimSingleInstance that their owners still hold.
    [[nodiscard]] int OpenInstanceHandles() const noexcept { return *openInstanceHandles_; }
    // Locks given out by HoldNamedLock that their owners still hold.
    [[nodiscard]] int HeldLocks() const noexcept { return *heldLocks_; }

    void RunHiddenCommand(std::wstring_view command) override;
    AwaitedCommand RunHiddenCommandAwaited(std::wstring_view command, std::chrono::milliseconds limit) override;
    [[nodiscard]] std::unique_ptr<RunningCommand> StartSystemToolWithOutput(std::wstring_view toolName,
                                                                            std::wstring_view arguments,
                                                                            std::wstring_view outputPath) override;
    void OpenHelpTopic(std::wstring_view helpFile, std::wstring_view page) override;
    void OpenUrl(std::wstring_view url) override;
    void StartSystemProgram(std::wstring_view fileName) override;
    void ShowPropertySheet(std::wstring_view path) override;
    bool TerminateOwnSessionProcessesByName(std::wstring_view imageName) override;
    [[nodiscard]] InstanceClaim ClaimSingleInstance(std::wstring_view mutexName) override;
    SystemHandlePtr HoldNamedLock(std::wstring_view name, std::chrono::milliseconds limit) override;
    bool SystemFileExists(std::wstring_view relativePath) override;
    std::wstring WindowsDirectory() override;
    bool ShutdownWithPrivilege(std::uint32_t flags, std::uint32_t reason) override;
    bool RunningUnderWow64() override;
    bool RunningAsAdministrator() override;
    std::wstring ProgramFilePath() override;

private:
    void Record(ShellCallKind kind, std::wstring text);

    std::vector<ShellCall> calls_;
    std::vector<std::wstring> absentSystemFiles_;
    std::wstring windowsDirectory_ = L"C:\\Windows";
    std::wstring programFilePath_ = L"C:\\Program Files\\Quillmere\\quillmere.exe";
    bool underWow64_ = false;
    bool instanceClaimed_ = true;
    bool administrator_ = true;
    std::map<std::wstring, AwaitedCommand> awaitedAnswers_;
    std::uint32_t ownSessionId_ = 1;
    std::vector<RunningProcess> running_;
    std::optional<bool> terminateAnswer_;
    bool shutdownAnswer_ = true;
    bool namedLockAvailable_ = true;
    std::function<bool(std::wstring_view)> commandToEndHook_;
    std::shared_ptr<int> openInstanceHandles_;
    std::shared_ptr<int> heldLocks_;
};

}  // namespace quillmere::platform
