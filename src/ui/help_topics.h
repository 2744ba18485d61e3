#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "options/option_id.h"
#include "platform/file_system.h"
#include "platform/shell_services.h"
#include "platform/toolkit/form.h"
#include "texts/language.h"
#include "ui/window_role.h"

namespace quillmere::ui {

// The help files, Russian and English, with the same pages; they lie beside the program's
// own file.
inline constexpr std::wstring_view kHelpFileName = L"Quillmere.chm";
inline constexpr std::wstring_view kEnglishHelpFileName = L"Quillmere.en.chm";
// Its start page, opened when nothing in particular is asked about.
inline constexpr std::wstring_view kHelpStartPage = L"index.htm";

// What a control of the main window is about: an option, by its box, or the control's role.
using HelpSubject = std::variant<options::OptionId, WindowRole>;

// The page about a subject: an option's from the option catalogue, a role's from the table
// of the window's controls.
[[nodiscard]] std::wstring_view HelpPageOf(const HelpSubject& subject);

// The page help opens about a control: its own, or the start page for none (the window itself).
[[nodiscard]] std::wstring_view HelpPageFor(const std::optional<HelpSubject>& subject);

// The full path of the help file in a language: the folder of the program's file, never the
// current directory. Nullopt when the program's path is not a full one.
[[nodiscard]] std::optional<std::wstring> HelpFilePath(std::wstring_view programFilePath, texts::Language language);

// Opens the help file of the language shown beside the program at a page, in the system's help viewer. A missing
// file is reported in a message box over `owner`; without a full path of the program's
// own nothing opens, since a bare name would be looked for in the current directory.
void OpenHelpAt(std::wstring_view page, toolkit::Form& owner, platform::ShellServices& shell,
                platform::FileSystem& files, texts::Language language);

}  // namespace quillmere::ui
