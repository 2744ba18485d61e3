#include "e2e_session.h"

#include <cstdlib>

namespace quillmere::e2e {
namespace {

std::filesystem::path EnvironmentPath(const wchar_t* name) {
    const wchar_t* value = _wgetenv(name);
    return value == nullptr ? std::filesystem::path() : std::filesystem::path(value);
}

}  // namespace

SandboxPaths SandboxPaths::FromEnvironment() {
    return {EnvironmentPath(L"QUILLMERE_E2E_PROGRAM"), EnvironmentPath(L"QUILLMERE_E2E_OUTPUT"),
            EnvironmentPath(L"QUILLMERE_COMMAND_LOG")};
}

void ProgramSession::SetUp() {
    paths_ = SandboxPaths::FromEnvironment();
    ASSERT_FALSE(paths_.program.empty()) << "QUILLMERE_E2E_PROGRAM is not set: run through tests/e2e/run-e2e.sh";
    ASSERT_TRUE(std::filesystem::exists(paths_.program)) << paths_.program;
    ASSERT_FALSE(paths_.commandLog.empty());
    log_ = std::make_unique<CommandLog>(paths_.commandLog);
    log_->Clear();
}

void ProgramSession::TearDown() { process_.reset(); }

WindowDriver ProgramSession::Start(std::optional<std::filesystem::path> currentDirectory) {
    process_ = std::make_unique<ProgramProcess>(paths_.program,
                                                currentDirectory.value_or(paths_.program.parent_path()));
    EXPECT_TRUE(process_->Started()) << "the program did not start";
    const std::optional<HWND> window =
        WindowDriver::WaitForTopWindow(process_->Id(), kMainTitle, std::chrono::seconds(30));
    EXPECT_TRUE(window.has_value()) << "the main window did not appear";
    return WindowDriver(window.value_or(nullptr));
}

std::optional<WindowDriver> ProgramSession::WaitForWindow(const std::wstring& title,
                                                          std::chrono::milliseconds timeout) {
    const std::optional<HWND> window = WindowDriver::WaitForTopWindow(process_->Id(), title, timeout);
    if (!window) return std::nullopt;
    return WindowDriver(*window);
}

std::optional<WindowDriver> ProgramSession::WaitForDialog(const WindowDriver& main,
                                                          std::chrono::milliseconds timeout) {
    std::optional<HWND> dialog;
    WaitUntil([&] { return (dialog = WindowDriver::FindOtherTopWindow(process_->Id(), main.Top())).has_value(); },
              timeout);
    if (!dialog) return std::nullopt;
    return WindowDriver(*dialog);
}

std::vector<std::wstring> ProgramSession::CommandsOnceThere(std::size_t count) {
    WaitUntil([&] { return log_->Commands().size() >= count; });
    ::Sleep(300);  // a late extra command would show up here
    return log_->Commands();
}

void ProgramSession::ExpectExit(std::chrono::milliseconds timeout) {
    EXPECT_TRUE(process_->WaitForExit(timeout).has_value()) << "the program did not end";
}

void ProgramSession::SaveScreenshot(const WindowDriver& window, const std::wstring& name) {
    if (paths_.output.empty()) return;
    std::filesystem::create_directories(paths_.output);
    EXPECT_TRUE(window.SaveScreenshot(paths_.output / (name + L".bmp")));
}

}  // namespace quillmere::e2e
