#include "ui/help_topics.h"

#include <algorithm>

#include "options/option_catalogue.h"
#include "platform/file_path.h"
#include "platform/toolkit/application.h"
#include "platform/toolkit/window_system.h"

namespace quillmere::ui {
namespace {

constexpr std::array<ControlHelpPage, 10> kWindowHelpPages = {{
    {L"Label1", L"main_window.htm"},     // status line 1: the version and the system disk
    {L"Label2", L"main_window.htm"},     // status line 2: the description
    {L"Label6", L"keyboard_mouse.htm"},  // status line 3: the shortcuts' legend
    {L"Label11", L"main_window.htm"},    // the hint marker
    {L"Label3", L"manual_actions.htm"},
    {L"Label9", L"special_actions.htm"},
    {L"Label7", L"save_load.htm"},
    {L"Label8", L"save_load.htm"},
    {L"Button1", L"apply.htm"},
    {L"Button2", L"apply.htm"},
}};

// The page of the row whose design name is `name` in one of the tables; nullopt if none.
template <typename Rows>
std::optional<std::wstring_view> PageIn(const Rows& rows, std::wstring_view name) {
    const auto found = std::find_if(rows.begin(), rows.end(), [&](const auto& row) { return row.designName == name; });
    if (found == rows.end()) return std::nullopt;
    return found->helpPage;
}

// "C:\..." or "\\server\...": a path that names its drive and does not depend on the
// current directory.
bool IsFullPath(std::wstring_view path) {
    const auto separator = [](wchar_t c) { return c == L'\\' || c == L'/'; };
    if (path.size() >= 3 && path[1] == L':' && separator(path[2])) return true;
    return path.size() >= 2 && separator(path[0]) && separator(path[1]);
}

}  // namespace

const std::array<ControlHelpPage, 10>& WindowHelpPages() { return kWindowHelpPages; }

std::optional<std::wstring_view> HelpPageOf(const toolkit::Control& control) {
    const std::wstring_view name = control.Name();
    if (auto page = PageIn(options::OptionCatalogue(), name)) return page;
    if (auto page = PageIn(options::SpecialActions(), name)) return page;
    if (auto page = PageIn(options::ManualLinks(), name)) return page;
    return PageIn(kWindowHelpPages, name);
}

std::wstring_view HelpPageFor(const toolkit::Control* underPointer, const toolkit::Control* focused) {
    for (const toolkit::Control* control : {underPointer, focused}) {
        if (control == nullptr) continue;
        if (const auto page = HelpPageOf(*control)) return *page;
    }
    return kHelpStartPage;
}

std::optional<std::wstring> HelpFilePath(std::wstring_view programFilePath) {
    if (!IsFullPath(programFilePath)) return std::nullopt;
    return platform::PathBeside(programFilePath, kHelpFileName);
}

void OpenHelpAt(std::wstring_view page, toolkit::Form& owner, platform::ShellServices& shell,
                platform::FileSystem& files) {
    const auto path = HelpFilePath(shell.ProgramFilePath());
    if (!path) return;
    if (!files.FileExists(*path)) {
        owner.App().System().ShowMessageBox(&owner, kHelpFileMissingText, L"Quillmere",
                                            toolkit::MessageIcon::Information);
        return;
    }
    shell.OpenHelpTopic(*path, page);
}

}  // namespace quillmere::ui
