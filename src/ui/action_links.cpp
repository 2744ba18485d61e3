#include "ui/action_links.h"

#include "ui/author_web_site.h"

namespace quillmere::ui {
namespace {

bool IsAsciiLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

}  // namespace

void OpenAuthorWebSite(platform::ShellServices& shell) { shell.OpenUrl(kAuthorWebSite); }

void StartDefragmenter(platform::ShellServices& shell) { shell.StartSystemProgram(kDefragmenterProgram); }

std::optional<std::wstring> SystemDriveRoot(std::wstring_view windowsDirectory) {
    // Anything else would give a path on the current drive, not the system drive.
    if (windowsDirectory.empty() || !IsAsciiLetter(windowsDirectory.front())) return std::nullopt;
    return std::wstring(1, windowsDirectory.front()) + L":\\";
}

void ShowDriveProperties(std::wstring_view path, platform::ShellServices& shell) { shell.ShowPropertySheet(path); }

void ShowSystemDriveProperties(platform::ShellServices& shell) {
    if (const auto root = SystemDriveRoot(shell.WindowsDirectory())) ShowDriveProperties(*root, shell);
}

}  // namespace quillmere::ui
