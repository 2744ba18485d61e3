#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "platform/shell_services.h"
#include "platform/toolkit/control.h"
#include "platform/toolkit/form.h"

namespace quillmere::ui {

// The help file; it lies beside the program's own file.
inline constexpr std::wstring_view kHelpFileName = L"Quillmere.chm";
// Its start page, opened when nothing in particular is asked about.
inline constexpr std::wstring_view kHelpStartPage = L"index.htm";

inline constexpr wchar_t kHelpFileMissingText[] = L"Файл справки Quillmere.chm не найден рядом с программой.";

// The pages of the main window's controls that are neither options, special actions nor
// manual links (those carry theirs in the option catalogue), by the controls' design names.
struct ControlHelpPage {
    std::wstring_view designName;
    std::wstring_view helpPage;
};
const std::array<ControlHelpPage, 10>& WindowHelpPages();

// The page about a control of the main window; nullopt for a control without one.
[[nodiscard]] std::optional<std::wstring_view> HelpPageOf(const toolkit::Control& control);

// The page F1 opens: about the control under the pointer, else about the control with the
// keyboard focus, else the start page.
[[nodiscard]] std::wstring_view HelpPageFor(const toolkit::Control* underPointer, const toolkit::Control* focused);

// The help file's full path: the folder of the program's file, never the current
// directory. Nullopt when the program's path is not a full one.
[[nodiscard]] std::optional<std::wstring> HelpFilePath(std::wstring_view programFilePath);

// Opens the help file beside the program at a page, in the system's help viewer. A missing
// file is reported in a message box over `owner`; without a full path of the program's
// own nothing opens, since a bare name would be looked for in the current directory.
void OpenHelpAt(std::wstring_view page, toolkit::Form& owner, platform::ShellServices& shell,
                platform::FileSystem& files);

}  // namespace quillmere::ui
