#include "app/awaiting_shell.h"

#include "platform/decimal_text.h"

namespace quillmere::app {

std::wstring CommandEndText(const platform::AwaitedCommand& end, std::chrono::milliseconds limit) {
    switch (end.outcome) {
    case platform::CommandOutcome::Ended: return L"exit code " + DecimalText(end.exitCode);
    case platform::CommandOutcome::StillRunning:
        return L"still running after " +
               DecimalText(static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::seconds>(limit).count())) +
               L" s";
    case platform::CommandOutcome::NotStarted: return L"not started";
    }
    return {};
}

void AwaitingShellServices::RunHiddenCommand(std::wstring_view command) {
    static_cast<void>(RunHiddenCommandAwaited(command, kCommandTimeLimit));
}

platform::AwaitedCommand AwaitingShellServices::RunHiddenCommandAwaited(std::wstring_view command,
                                                                        std::chrono::milliseconds limit) {
    const platform::AwaitedCommand end = inner_.RunHiddenCommandAwaited(command, limit);
    log_.Write(L"Command " + InQuotes(L"cmd.exe " + std::wstring(command)) + L": " + CommandEndText(end, limit));
    return end;
}

std::unique_ptr<platform::RunningCommand> AwaitingShellServices::StartSystemToolWithOutput(
    std::wstring_view toolName, std::wstring_view arguments, std::wstring_view outputPath) {
    return inner_.StartSystemToolWithOutput(toolName, arguments, outputPath);
}

void AwaitingShellServices::OpenHelpTopic(std::wstring_view helpFile, std::wstring_view page) {
    inner_.OpenHelpTopic(helpFile, page);
}

void AwaitingShellServices::OpenUrl(std::wstring_view url) { inner_.OpenUrl(url); }

void AwaitingShellServices::StartSystemProgram(std::wstring_view fileName) { inner_.StartSystemProgram(fileName); }

void AwaitingShellServices::ShowPropertySheet(std::wstring_view path) { inner_.ShowPropertySheet(path); }

bool AwaitingShellServices::TerminateOwnSessionProcessesByName(std::wstring_view imageName) {
    return inner_.TerminateOwnSessionProcessesByName(imageName);
}

platform::InstanceClaim AwaitingShellServices::ClaimSingleInstance(std::wstring_view mutexName) {
    return inner_.ClaimSingleInstance(mutexName);
}

platform::SystemHandlePtr AwaitingShellServices::HoldNamedLock(std::wstring_view name, std::chrono::milliseconds limit) {
    return inner_.HoldNamedLock(name, limit);
}

bool AwaitingShellServices::SystemFileExists(std::wstring_view relativePath) {
    return inner_.SystemFileExists(relativePath);
}

std::wstring AwaitingShellServices::WindowsDirectory() { return inner_.WindowsDirectory(); }

// A run without a window never restarts the computer: its exit code says a restart is due,
// and the tool that started it decides when.
bool AwaitingShellServices::ShutdownWithPrivilege(std::uint32_t, std::uint32_t) { return false; }

bool AwaitingShellServices::RunningUnderWow64() { return inner_.RunningUnderWow64(); }

bool AwaitingShellServices::RunningAsAdministrator() { return inner_.RunningAsAdministrator(); }

std::wstring AwaitingShellServices::ProgramFilePath() { return inner_.ProgramFilePath(); }

}  // namespace quillmere::app
