/*
 * Test harness shared by the end-to-end cases. It finds a process's popup menus and standard
 * dialogs among the top-level windows, reads and presses message box controls, picks a colour and
 * samples screen pixels. ProgramSession is the fixture. Its SetUp reads the sandbox paths from the
 * environment and empties the command log, and every later call relies on paths_ and log_. Start
 * launches the program and waits until its main window is in the foreground. The WaitFor helpers
 * poll until a window of process_ appears or the timeout passes, and TearDown drops the process.
 */
#include "e2e_session.h"

#include <cstdlib>

#include "profile_expectations.h"

namespace quillmere::e2e {
namespace {

std::filesystem::path EnvironmentPath(const wchar_t* name) {
    const wchar_t* value = _wgetenv(name);
    // An unset variable gives an empty path, which SetUp's assertions report.
    return value == nullptr ? std::filesystem::path() : std::filesystem::path(value);
}

std::wstring ClassNameOf(HWND window) {
    wchar_t name[256] = {};
    const int length = ::GetClassNameW(window, name, 256);
    return std::wstring(name, static_cast<std::size_t>(length));
}

struct DialogSearch {
    DWORD processId;
    HWND found;
};

// A visible standard dialog window of the process.
BOOL CALLBACK CollectDialog(HWND window, LPARAM parameter) {
    auto& search = *reinterpret_cast<DialogSearch*>(parameter);
    // "#32770" is the system class of dialog boxes, which includes message boxes. Returning FALSE
    // stops the enumeration at the first match.
    if (ProcessOf(window) == search.processId && ::IsWindowVisible(window) && ClassNameOf(window) == L"#32770") {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

std::optional<HWND> FindOpenMenu(DWORD processId) {
    struct Search {
        DWORD processId;
        HWND found;
    } search{processId, nullptr};
    ::EnumWindows(
        [](HWND window, LPARAM parameter) -> BOOL {
            auto& search = *reinterpret_cast<Search*>(parameter);
            // "#32768" is the class of popup menus. A longer class name is cut to 15 characters
            // and cannot match it.
            wchar_t className[16] = {};
            ::GetClassNameW(window, className, 16);
            if (ProcessOf(window) != search.processId || !::IsWindowVisible(window) ||
                std::wstring(className) != L"#32768") {
                return TRUE;
            }
            search.found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    if (search.found == nullptr) return std::nullopt;
    return search.found;
}

std::optional<HWND> FindStandardDialog(DWORD processId) {
    DialogSearch search{processId, nullptr};
    ::EnumWindows(CollectDialog, reinterpret_cast<LPARAM>(&search));
    if (search.found == nullptr) return std::nullopt;
    return search.found;
}

// Returns the first Static control with a non-empty caption, or an empty string if there is none.
std::wstring MessageBoxText(const WindowDriver& box) {
    for (const ControlView& control : box.Controls()) {
        if (_wcsicmp(control.className.c_str(), L"Static") == 0 && !control.caption.empty()) return control.caption;
    }
    return {};
}

std::optional<ControlView> MessageBoxOkButton(const WindowDriver& box) { return MessageBoxButton(box, IDOK); }

std::optional<ControlView> MessageBoxButton(const WindowDriver& box, int id) {
    for (const ControlView& control : box.Controls()) {
        // Controls are matched by dialog ID, such as IDOK or IDYES.
        if (::GetDlgCtrlID(control.window) == id) return control;
    }
    return std::nullopt;
}

bool ChooseFirstBasicColour(const WindowDriver& dialog) {
    // Returns false if the dialog has no item with this ID.
    HWND palette = ::GetDlgItem(dialog.Top(), 0x2d0);
    if (palette == nullptr) return false;
    RECT cells{};
    ::GetWindowRect(palette, &cells);
    ::MapWindowPoints(HWND_DESKTOP, dialog.Top(), reinterpret_cast<POINT*>(&cells), 2);
    // Clicks a sixteenth of the width and a twelfth of the height from the top-left corner of the
    // item. For example, a 128×72 rectangle is clicked at (8, 6) from that corner, after the
    // points have been mapped from the screen into the dialog.
    dialog.ClickAt({cells.left + (cells.right - cells.left) / 16, cells.top + (cells.bottom - cells.top) / 12});
    // A ControlView is built here for the OK button so Click can take it, with its bounds mapped
    // the same way.
    ControlView ok{};
    ok.window = ::GetDlgItem(dialog.Top(), IDOK);
    if (ok.window == nullptr) return false;
    ::GetWindowRect(ok.window, &ok.bounds);
    ::MapWindowPoints(HWND_DESKTOP, dialog.Top(), reinterpret_cast<POINT*>(&ok.bounds), 2);
    dialog.Click(ok);
    return true;
}

COLORREF PixelAt(const WindowDriver& window, POINT client) {
    ::ClientToScreen(window.Top(), &client);
    HDC screen = ::GetDC(nullptr);
    // The pixel is read from the screen, so it is whatever lies on top at that point.
    const COLORREF colour = ::GetPixel(screen, client.x, client.y);
    ::ReleaseDC(nullptr, screen);
    return colour;
}

SandboxPaths SandboxPaths::FromEnvironment() {
    // The three variables give the program, the screenshot folder and the command log.
    return {EnvironmentPath(L"QUILLMERE_E2E_PROGRAM"), EnvironmentPath(L"QUILLMERE_E2E_OUTPUT"),
            EnvironmentPath(L"QUILLMERE_COMMAND_LOG")};
}

void ProgramSession::SetUp() {
    paths_ = SandboxPaths::FromEnvironment();
    ASSERT_FALSE(paths_.program.empty()) << "QUILLMERE_E2E_PROGRAM is not set: run through tests/e2e/run-e2e.sh";
    ASSERT_TRUE(std::filesystem::exists(paths_.program)) << paths_.program;
    ASSERT_FALSE(paths_.commandLog.empty());
    log_ = std::make_unique<CommandLog>(paths_.commandLog);
    // Emptying the log here keeps commands from an earlier case out of this one.
    log_->Clear();
}

void ProgramSession::TearDown() { process_.reset(); }

void ProgramSession::Launch(std::optional<std::filesystem::path> currentDirectory,
                            std::optional<std::filesystem::path> program) {
    const std::filesystem::path file = program.value_or(paths_.program);
    // Any process from an earlier launch is dropped first.
    process_.reset();
    // The display's pointer rests in a corner no window of the program covers: a window mapped
    // under the pointer is told where the pointer is, and that news, handled late, would move
    // it back from where a case has just sent it.
    ::SetCursorPos(::GetSystemMetrics(SM_CXSCREEN) - 1, 0);
    // The working folder defaults to the program's own folder.
    process_ = std::make_unique<ProgramProcess>(file, currentDirectory.value_or(file.parent_path()));
    EXPECT_TRUE(process_->Started()) << "the program did not start";
}

WindowDriver ProgramSession::Start(std::optional<std::filesystem::path> currentDirectory,
                                   std::optional<std::filesystem::path> program) {
    Launch(std::move(currentDirectory), std::move(program));
    const std::optional<HWND> window =
        WindowDriver::WaitForTopWindow(process_->Id(), kMainTitle, std::chrono::seconds(30));
    EXPECT_TRUE(window.has_value()) << "the main window did not appear";
    // Keys go to the active window, and a window just shown becomes it a moment later: a
    // case types only once the program's window (or a box it shows at once) is active.
    if (window) {
        WaitUntil([&] { return ProcessOf(::GetForegroundWindow()) == process_->Id(); });
    }
    // If the window never appeared, a driver on a null window is still returned after the failure
    // above.
    return WindowDriver(window.value_or(nullptr));
}

std::optional<WindowDriver> ProgramSession::WaitForWindow(const std::wstring& title,
                                                          std::chrono::milliseconds timeout) {
    const std::optional<HWND> window = WindowDriver::WaitForTopWindow(process_->Id(), title, timeout);
    if (!window) return std::nullopt;
    return WindowDriver(*window);
}

std::optional<WindowDriver> ProgramSession::WaitForDialog(const WindowDriver& main, std::chrono::milliseconds timeout) {
    std::optional<HWND> dialog;
    // Any other top-level window of the process counts, not only standard dialogs.
    WaitUntil([&] { return (dialog = WindowDriver::FindOtherTopWindow(process_->Id(), main.Top())).has_value(); },
              timeout);
    if (!dialog) return std::nullopt;
    return WindowDriver(*dialog);
}

std::optional<WindowDriver> ProgramSession::WaitForMessageBox(std::chrono::milliseconds timeout) {
    std::optional<HWND> box;
    WaitUntil([&] { return (box = FindStandardDialog(process_->Id())).has_value(); }, timeout);
    if (!box) return std::nullopt;
    return WindowDriver(*box);
}

std::optional<std::wstring> ProgramSession::ClickApplyAnsweringTheAdviceQuestion(const WindowDriver& window) {
    window.Click(window.Control(captions::kApply));
    // The question, if any, comes before the apply's notice, as a standard message box.
    std::optional<WindowDriver> shown = WaitForDialog(window);
    // Returns nothing when no dialog shows, when the process has no standard dialog, or when the
    // text does not contain the apply-anyway question.
    if (!shown || !FindStandardDialog(process_->Id())) return std::nullopt;
    const std::wstring text = MessageBoxText(*shown);
    if (text.find(captions::kApplyAnyway) == std::wstring::npos) return std::nullopt;
    const std::optional<ControlView> yes = MessageBoxButton(*shown, IDYES);
    EXPECT_TRUE(yes.has_value()) << "the question has no \"Да\"";
    if (!yes) return text;
    SaveScreenshot(*shown, L"advice-question");
    shown->Click(*yes);
    // The handle is kept so the check below can see the box close after the click.
    const HWND box = shown->Top();
    EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(box); })) << "the question stays";
    return text;
}

void ProgramSession::ClickExpectingNotice(const WindowDriver& window, const wchar_t* link, const wchar_t* text) {
    window.Click(window.Control(link));
    std::optional<WindowDriver> notice = WaitForDialog(window);
    ASSERT_TRUE(notice.has_value()) << "no notice after " << testing::PrintToString(std::wstring(link));
    const std::optional<ControlView> label = notice->FindControl(text);
    ASSERT_TRUE(label.has_value()) << testing::PrintToString(std::wstring(text));
    // The main window must stay disabled while the notice is up and be enabled again once the
    // notice's text is clicked.
    EXPECT_FALSE(window.Enabled());
    notice->Click(*label);
    EXPECT_TRUE(WaitUntil([&] { return window.Enabled(); }));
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
    // Without an output folder, no screenshot is taken.
    if (paths_.output.empty()) return;
    std::filesystem::create_directories(paths_.output);
    EXPECT_TRUE(window.SaveScreenshot(paths_.output / (name + L".bmp")));
}

}  // namespace quillmere::e2e
