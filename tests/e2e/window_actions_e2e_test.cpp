// The mouse actions of the main window beyond the ticks: the registry jump on a right click,
// the manual-action links, and the window colour chosen by a middle click and remembered.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "e2e_session.h"
#include "profile_expectations.h"

namespace quillmere::e2e {
namespace {

using namespace captions;
namespace fs = std::filesystem;

constexpr wchar_t kRegeditSettings[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Applets\\Regedit";

std::optional<std::wstring> ReadUserString(const wchar_t* key, const wchar_t* name) {
    wchar_t buffer[1024];
    DWORD size = sizeof(buffer);
    if (::RegGetValueW(HKEY_CURRENT_USER, key, name, RRF_RT_REG_SZ, nullptr, buffer, &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return std::wstring(buffer);
}

bool EndsWith(const std::wstring& text, const std::wstring& tail) {
    return text.size() >= tail.size() && _wcsicmp(text.c_str() + text.size() - tail.size(), tail.c_str()) == 0;
}

class WindowActions : public ProgramSession {
protected:
    // The logged starts of a program whose file name ends as given.
    std::vector<LoggedCommand> StartsOf(const std::wstring& fileName) {
        WaitUntil([&] { return !Matching(fileName).empty(); });
        return Matching(fileName);
    }

    std::vector<LoggedCommand> Matching(const std::wstring& fileName) {
        std::vector<LoggedCommand> found;
        for (const LoggedCommand& entry : log_->Entries()) {
            if (EndsWith(entry.toolPath, L"\\" + fileName)) found.push_back(entry);
        }
        return found;
    }

    const fs::path workFolder_ = kWorkFolder;
    // A point of the window's own surface, clear of every control.
    const POINT freeSurface_{437, 300};
};

TEST_F(WindowActions, RightClickOnABoxOpensTheRegistryEditorAtItsKey) {
    WindowDriver window = Start();
    window.RightClick(window.Control(kPrefetcher));
    const std::vector<LoggedCommand> starts = StartsOf(L"regedit.exe");
    ASSERT_EQ(starts.size(), 1u);
    wchar_t windows[MAX_PATH] = {};
    ::GetWindowsDirectoryW(windows, MAX_PATH);
    EXPECT_EQ(_wcsnicmp(starts[0].toolPath.c_str(), windows, wcslen(windows)), 0)
        << "the editor comes from the system's folders: " << testing::PrintToString(starts[0].toolPath);
    EXPECT_EQ(ReadUserString(kRegeditSettings, L"Lastkey"),
              L"Computer\\HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory "
              L"Management\\PrefetchParameters");
    ExpectControls(window, {{kPrefetcher, false, true}});  // a right click is no tick
}

TEST_F(WindowActions, DefragmenterLinkStartsTheSystemDefragmenter) {
    WindowDriver window = Start();
    window.Click(window.Control(kDefragLink));
    const std::vector<LoggedCommand> starts = StartsOf(L"dfrgui.exe");
    ASSERT_EQ(starts.size(), 1u);
    wchar_t system[MAX_PATH] = {};
    ::GetSystemDirectoryW(system, MAX_PATH);
    EXPECT_EQ(_wcsnicmp(starts[0].toolPath.c_str(), system, wcslen(system)), 0);
}

TEST_F(WindowActions, MiddleClickColourIsAppliedWrittenAndRestoredOnTheNextStart) {
    fs::create_directories(workFolder_);
    WindowDriver window = Start(workFolder_);
    // The window paints a moment after it shows.
    EXPECT_TRUE(WaitUntil([&] { return PixelAt(window, freeSurface_) == RGB(255, 255, 255); }));

    window.MiddleClickAt(freeSurface_);
    std::optional<WindowDriver> dialog = WaitForDialog(window);
    ASSERT_TRUE(dialog.has_value()) << "no colour dialog";
    SaveScreenshot(*dialog, L"colour-dialog");
    ASSERT_TRUE(ChooseFirstBasicColour(*dialog));
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(dialog->Top()) || !dialog->Visible(); }));

    EXPECT_TRUE(WaitUntil([&] { return PixelAt(window, freeSurface_) != RGB(255, 255, 255); }));
    const COLORREF chosen = PixelAt(window, freeSurface_);
    EXPECT_EQ(chosen, kFirstBasicColour);
    EXPECT_EQ(FileBytes(workFolder_ / L"Color"), std::to_string(chosen)) << "the file holds the colour in decimal";
    SaveScreenshot(window, L"recoloured");

    window.Close();
    ExpectExit();
    WindowDriver again = Start(workFolder_);
    EXPECT_TRUE(WaitUntil([&] { return PixelAt(again, freeSurface_) == chosen; }));
}

}  // namespace
}  // namespace quillmere::e2e
