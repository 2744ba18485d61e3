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

// The key-down body of the window and of every control that takes the focus: F1, with
// any modifiers, opens the help at the page about the control under the window's pointer,
// else about the control that got the key (nullopt for the window itself), else at its
// start page.
void HandleShortcutKeyDown(std::uint16_t key, const std::optional<HelpSubject>& underPointer,
                           const std::optional<HelpSubject>& focused, toolkit::Form& window,
                           platform::ShellServices& shell, platform::FileSystem& files, texts::Language language);

}  // namespace quillmere::ui
