#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "command_log.h"
#include "program_process.h"
#include "window_driver.h"

namespace quillmere::e2e {

// Where the sandbox put things; the runner script names them in the environment.
struct SandboxPaths {
    std::filesystem::path program;     // QUILLMERE_E2E_PROGRAM
    std::filesystem::path output;      // QUILLMERE_E2E_OUTPUT: screenshots and copies for the reader
    std::filesystem::path commandLog;  // QUILLMERE_COMMAND_LOG
    static SandboxPaths FromEnvironment();
};

inline constexpr wchar_t kMainTitle[] = L"Quillmere";

// A popup menu of the process: the system menu, once open.
std::optional<HWND> FindOpenMenu(DWORD processId);
// A visible standard dialog window (a message box, the colour dialog) of the process.
std::optional<HWND> FindStandardDialog(DWORD processId);
// The text a message box shows; empty when the window is none.
std::wstring MessageBoxText(const WindowDriver& box);
// Its OK button, as a user clicks it.
std::optional<ControlView> MessageBoxOkButton(const WindowDriver& box);
// Its button of this control id (IDOK, IDYES, IDNO...): the captions are the system's.
std::optional<ControlView> MessageBoxButton(const WindowDriver& box, int id);

// In the open colour dialog, picks the first of the basic colours (RGB 255, 128, 128) and
// confirms; false when the dialog lacks its palette or its OK button.
bool ChooseFirstBasicColour(const WindowDriver& dialog);
inline constexpr COLORREF kFirstBasicColour = RGB(255, 128, 128);
// What the screen shows at a point of the window's client area.
COLORREF PixelAt(const WindowDriver& window, POINT client);

// A test that starts the real program in the seeded prefix and acts on its window.
class ProgramSession : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the program (current directory: its own folder unless given; the program file:
    // the sandbox's unless given) and waits for the main window. Fails the test when it
    // does not appear.
    WindowDriver Start(std::optional<std::filesystem::path> currentDirectory = std::nullopt,
                       std::optional<std::filesystem::path> program = std::nullopt);
    // Starts the program as Start does, without waiting for anything.
    void Launch(std::optional<std::filesystem::path> currentDirectory = std::nullopt,
                std::optional<std::filesystem::path> program = std::nullopt);
    // A message box of the running program, once it shows.
    std::optional<WindowDriver> WaitForMessageBox(std::chrono::milliseconds timeout = std::chrono::seconds(30));
    // The window of the running program with this exact title, once it shows.
    std::optional<WindowDriver> WaitForWindow(const std::wstring& title,
                                              std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // The dialog the program shows over its main window, once it shows.
    std::optional<WindowDriver> WaitForDialog(const WindowDriver& main,
                                              std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // Clicks the apply button. When the program asks first about changes today's advice
    // speaks against, answers "Да" and gives the question's text; nullopt when it asked nothing.
    std::optional<std::wstring> ClickApplyAnsweringTheAdviceQuestion(const WindowDriver& window);
    // Clicks a link, expects a notice with the given text over the disabled main window and
    // acknowledges it by a click on that text.
    void ClickExpectingNotice(const WindowDriver& window, const wchar_t* link, const wchar_t* text);
    // The commands recorded so far, once at least `count` of them have arrived (they run
    // unawaited, so the last ones may still be starting).
    std::vector<std::wstring> CommandsOnceThere(std::size_t count);
    // The program's end within the time; fails the test otherwise.
    void ExpectExit(std::chrono::milliseconds timeout = std::chrono::seconds(15));
    void SaveScreenshot(const WindowDriver& window, const std::wstring& name);

    SandboxPaths paths_;
    std::unique_ptr<CommandLog> log_;
    std::unique_ptr<ProgramProcess> process_;
};

}  // namespace quillmere::e2e
