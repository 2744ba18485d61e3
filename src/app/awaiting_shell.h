#pragma once

#include <chrono>

#include "app/run_log.h"
#include "platform/shell_services.h"

namespace quillmere::app {

// How long a run without a window waits for each console command before it goes on.
inline constexpr std::chrono::seconds kCommandTimeLimit{20};

// Shell services that pass everything to other ones, except that a hidden command is
// awaited, within the time limit, and logged with how it ended (the apply's unawaited
// commands become awaited ones without the apply knowing), and that a restart is refused.
class AwaitingShellServices final : public platform::ShellServices {
public:
    AwaitingShellServices(platform::ShellServices& inner, RunLog& log) : inner_(inner), log_(log) {}

    void RunHiddenCommand(std::wstring_view command) override;
    platform::AwaitedCommand RunHiddenCommandAwaited(std::wstring_view command,
                                                     std::chrono::milliseconds limit) override;
    std::unique_ptr<platform::RunningCommand> StartSystemToolWithOutput(std::wstring_view toolName,
                                                                        std::wstring_view arguments,
                                                                        std::wstring_view outputPath) override;
    void OpenHelpTopic(std::wstring_view helpFile, std::wstring_view page) override;
    void OpenUrl(std::wstring_view url) override;
    void StartSystemProgram(std::wstring_view fileName) override;
    void ShowPropertySheet(std::wstring_view path) override;
    bool TerminateOwnSessionProcessesByName(std::wstring_view imageName) override;
    platform::InstanceClaim ClaimSingleInstance(std::wstring_view mutexName) override;
    platform::SystemHandlePtr HoldNamedLock(std::wstring_view name, std::chrono::milliseconds limit) override;
    bool SystemFileExists(std::wstring_view relativePath) override;
    std::wstring WindowsDirectory() override;
    bool ShutdownWithPrivilege(std::uint32_t flags, std::uint32_t reason) override;
    bool RunningUnderWow64() override;
    bool RunningAsAdministrator() override;
    std::wstring ProgramFilePath() override;

private:
    platform::ShellServices& inner_;
    RunLog& log_;
};

// How the log tells a command's end: "exit code 0", "still running after 20 s", "not started".
[[nodiscard]] std::wstring CommandEndText(const platform::AwaitedCommand& end, std::chrono::milliseconds limit);

}  // namespace quillmere::app
