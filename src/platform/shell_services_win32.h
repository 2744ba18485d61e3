#pragma once

#include <windows.h>
#include <shellapi.h>

#include <optional>
#include <string>

#include "platform/shell_services.h"
#include "platform/system_library_win32.h"

namespace quillmere::platform {

// The request for a path's property sheet, owned by `owner`: the shell's "Properties"
// verb, with the path as both file and directory and no error dialog of the shell's own.
// The record points into `path`, which must outlive it.
[[nodiscard]] SHELLEXECUTEINFOW PropertySheetRequest(HWND owner, const std::wstring& path);

// The shell and process services on the real API.
class Win32ShellServices final : public ShellServices {
public:
    // Owner of the hidden console commands (null until set).
    void SetOwnerWindow(HWND window) noexcept { ownerWindow_ = window; }
    // The application-wide window that owns property sheets (null until set).
    void SetApplicationWindow(HWND window) noexcept { applicationWindow_ = window; }

    void RunHiddenCommand(std::wstring_view command) override;
    [[nodiscard]] AwaitedCommand RunHiddenCommandAwaited(std::wstring_view command,
                                                         std::chrono::milliseconds limit) override;
    [[nodiscard]] std::unique_ptr<RunningCommand> StartSystemToolWithOutput(std::wstring_view toolName,
                                                                            std::wstring_view arguments,
                                                                            std::wstring_view outputPath) override;
    void OpenHelpTopic(std::wstring_view helpFile, std::wstring_view page) override;
    void OpenUrl(std::wstring_view url) override;
    void StartSystemProgram(std::wstring_view fileName) override;
    void ShowPropertySheet(std::wstring_view path) override;
    [[nodiscard]] bool TerminateOwnSessionProcessesByName(std::wstring_view imageName) override;
    [[nodiscard]] InstanceClaim ClaimSingleInstance(std::wstring_view mutexName) override;
    [[nodiscard]] SystemHandlePtr HoldNamedLock(std::wstring_view name, std::chrono::milliseconds limit) override;
    [[nodiscard]] bool SystemFileExists(std::wstring_view relativePath) override;
    [[nodiscard]] std::wstring WindowsDirectory() override;
    bool ShutdownWithPrivilege(std::uint32_t flags, std::uint32_t reason) override;
    [[nodiscard]] bool RunningUnderWow64() override;
    [[nodiscard]] bool RunningAsAdministrator() override;
    [[nodiscard]] std::wstring ProgramFilePath() override;

    // Where StartSystemProgram finds a bare program name: the system folder, then the
    // Windows directory, nowhere else.
    [[nodiscard]] std::optional<std::wstring> FindSystemProgram(std::wstring_view fileName) const;
    // The help viewer OpenHelpTopic starts: hh.exe in the Windows folder, never the copy in
    // the system folder or any other; nullopt when it is not there.
    [[nodiscard]] std::optional<std::wstring> FindHelpViewer() const;
    // The system folder (System32 for a 64-bit process); empty if it cannot be read.
    [[nodiscard]] static std::wstring SystemDirectory();

private:
    HWND ownerWindow_ = nullptr;
    HWND applicationWindow_ = nullptr;
    // Needed for the commands and the links only, never at start-up.
    SystemLibrary shell_{L"shell32.dll"};
};

}  // namespace quillmere::platform
