#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/shell_services.h"

namespace quillmere::ui {

// The system's disk defragmenter, where the user turns off scheduled defragmentation.
inline constexpr wchar_t kDefragmenterProgram[] = L"dfrgui.exe";

// The version and description lines: the author's web site in the user's default browser.
void OpenAuthorWebSite(platform::ShellServices& shell);

// The defragmenter link: starts the defragmenter from the system folder; the result is not
// examined.
void StartDefragmenter(platform::ShellServices& shell);

// The root of the drive a Windows directory is on ("D:\" for "D:\Windows"); nullopt when
// the directory is unknown or does not start with a drive letter.
std::optional<std::wstring> SystemDriveRoot(std::wstring_view windowsDirectory);

// Asks the shell for the property sheet of a path; failures show nothing.
void ShowDriveProperties(std::wstring_view path, platform::ShellServices& shell);

// The drive properties link: the property sheet of the system drive's root, where the user turns off
// content indexing. Without a known system drive nothing is shown.
void ShowSystemDriveProperties(platform::ShellServices& shell);

}  // namespace quillmere::ui
