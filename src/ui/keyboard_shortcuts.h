#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "options/app_state.h"
#include "options/option_controls.h"
#include "platform/shell_services.h"

namespace quillmere::ui {

// The help file; it lies beside the program's own file.
inline constexpr std::wstring_view kHelpFileName = L"Quillmere.chm";

// Ctrl+A: ticks the option boxes, leaving a disabled box of the four the program can
// disable as it is. Each tick that changes runs the box's click handling.
void SelectAllOptions(const options::OptionControls& controls);
// Ctrl+Z: unticks them alike; the Trim box only while Trim is off in the system.
void ResetAllOptions(const options::OptionControls& controls, const options::AppState& state);

// The key-press body of the window and of every control that takes the focus.
void HandleShortcutKeyPress(wchar_t key, const options::OptionControls& controls, const options::AppState& state);
// The Trim box's key press: the common body, and while Trim is on the space bar unticks
// the box just before the box's own toggle on the key's release ticks it again.
void HandleTrimBoxKeyPress(wchar_t key, const options::OptionControls& controls, const options::AppState& state);

// The help file's full path: the folder of the program's file, never the current
// directory. Nullopt when the program's path is not a full one.
std::optional<std::wstring> HelpFilePath(std::wstring_view programFilePath);
// The key-down body of the window and of every control that takes the focus: F1, with
// any modifiers, opens the help file.
void HandleShortcutKeyDown(std::uint16_t key, platform::ShellServices& shell);

}  // namespace quillmere::ui
