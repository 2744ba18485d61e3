#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "options/option_set.h"
#include "options/system_facts.h"
#include "platform/file_system.h"
#include "platform/shell_services.h"
#include "platform/toolkit/form.h"
#include "ui/help_topics.h"

namespace quillmere::ui {

// Ctrl+A: every box ticked; a locked box is ticked already.
[[nodiscard]] options::OptionSet SelectAllOptions();
// Ctrl+Z: every box unticked but the locked ones and those held on (Trim while the system has
// it on: the program never switches it off).
[[nodiscard]] options::OptionSet ResetAllOptions(const options::OptionSet& ticks, const options::SystemFacts& facts);

// The ticks a character typed into the window or any of its controls gives: Ctrl+A and
// Ctrl+Z; nullopt for every other character.
[[nodiscard]] std::optional<options::OptionSet> TicksAfterShortcut(wchar_t key, const options::OptionSet& ticks,
                                                                   const options::SystemFacts& facts);

// F1 as Windows has it. The system's help request (F1) names the control with the focus:
// the help opens at its page (nullopt: the window itself, the start page). Shift+F1 opens it
// at the page of the control under the pointer, else at the start page; its key-down is
// taken here, and the system's help request that may come with it is left alone. The help
// file is the one of the language the window speaks.
void HandleHelpRequest(const std::optional<HelpSubject>& focused, toolkit::ShiftState shift, toolkit::Form& window,
                       platform::ShellServices& shell, platform::FileSystem& files, texts::Language language);
void HandleShortcutKeyDown(std::uint16_t& key, toolkit::ShiftState shift,
                           const std::optional<HelpSubject>& underPointer, toolkit::Form& window,
                           platform::ShellServices& shell, platform::FileSystem& files, texts::Language language);

}  // namespace quillmere::ui
