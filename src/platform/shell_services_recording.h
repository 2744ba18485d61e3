#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/shell_services.h"

namespace quillmere::platform {

enum class ShellCallKind {
    HiddenCommand,        // text: the parameters cmd.exe gets, "/c sc stop SysMain"
    CommandToEnd,         // text: the command as passed
    OpenDocument,         // text: the file
    OpenUrl,              // text: the address
    StartSystemProgram,   // text: the bare file name
    ShowPropertySheet,    // text: the path
    TerminateProcesses,   // text: the image name
    ClaimSingleInstance,  // text: the mutex name
    HoldNamedLock,        // text: the lock name
    Shutdown,             // text: the flags in decimal, "6" for EWX_REBOOT | EWX_FORCE
};

struct ShellCall {
    ShellCallKind kind = ShellCallKind::HiddenCommand;
    std::wstring text;

    friend bool operator==(const ShellCall&, const ShellCall&) = default;
};

// Readable test failures.
std::ostream& operator<<(std::ostream& out, ShellCallKind kind);
std::ostream& operator<<(std::ostream& out, const ShellCall& call);

// Shell services that start nothing: every action is recorded in order, and the answers
// are set by the test. The three queries (WindowsDirectory, RunningUnderWow64,
// ProgramFilePath) are answered but not recorded.
class RecordingShellServices final : public ShellServices {
public:
    RecordingShellServices();

    void SetWindowsDirectory(std::wstring directory);  // default "C:\Windows"
    void SetProgramFilePath(std::wstring path);        // default "C:\Program Files\Quillmere\quillmere.exe"
    void SetRunningUnderWow64(bool underWow64);        // default false
    void SetInstanceClaimed(bool claimed);             // default true
    void SetTerminateAnswer(bool answer);              // default false (nothing matched)
    void SetShutdownAnswer(bool answer);               // default true
    // Called with the command when a started command is awaited, standing in for what the
    // command writes before it ends.
    void SetCommandToEndHook(std::function<void(std::wstring_view command)> hook);

    [[nodiscard]] const std::vector<ShellCall>& Calls() const noexcept { return calls_; }
    // The texts of the calls of one kind, in order.
    [[nodiscard]] std::vector<std::wstring> TextsOf(ShellCallKind kind) const;
    void ClearCalls() noexcept { calls_.clear(); }
    // Mutex handles given out by ClaimSingleInstance that their owners still hold.
    [[nodiscard]] int OpenInstanceHandles() const noexcept { return *openInstanceHandles_; }
    // Locks given out by HoldNamedLock that their owners still hold.
    [[nodiscard]] int HeldLocks() const noexcept { return *heldLocks_; }

    void RunHiddenCommand(std::wstring_view command) override;
    [[nodiscard]] std::unique_ptr<RunningCommand> StartCommand(std::wstring_view command) override;
    void OpenDocument(std::wstring_view file) override;
    void OpenUrl(std::wstring_view url) override;
    void StartSystemProgram(std::wstring_view fileName) override;
    void ShowPropertySheet(std::wstring_view path) override;
    bool TerminateProcessesByName(std::wstring_view imageName) override;
    InstanceClaim ClaimSingleInstance(std::wstring_view mutexName) override;
    SystemHandlePtr HoldNamedLock(std::wstring_view name) override;
    std::wstring WindowsDirectory() override;
    bool ShutdownWithPrivilege(std::uint32_t flags) override;
    bool RunningUnderWow64() override;
    std::wstring ProgramFilePath() override;

private:
    void Record(ShellCallKind kind, std::wstring text);

    std::vector<ShellCall> calls_;
    std::wstring windowsDirectory_ = L"C:\\Windows";
    std::wstring programFilePath_ = L"C:\\Program Files\\Quillmere\\quillmere.exe";
    bool underWow64_ = false;
    bool instanceClaimed_ = true;
    bool terminateAnswer_ = false;
    bool shutdownAnswer_ = true;
    std::function<void(std::wstring_view)> commandToEndHook_;
    std::shared_ptr<int> openInstanceHandles_;
    std::shared_ptr<int> heldLocks_;
};

}  // namespace quillmere::platform
