#pragma once

#include <optional>
#include <string_view>

#include "options/option_catalogue.h"
#include "platform/registry_store.h"
#include "platform/shell_services.h"
#include "platform/toolkit/events.h"

namespace quillmere::ui {

// The registry editor: its image name, and where it looks for the key to show first
// (under HKEY_CURRENT_USER).
inline constexpr wchar_t kRegistryEditorImage[] = L"regedit.exe";
inline constexpr wchar_t kRegistryEditorSettingsKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Applets\\Regedit";
inline constexpr wchar_t kLastKeyValueName[] = L"Lastkey";
// The editor's name for the root of its tree; the key path follows it directly.
inline constexpr wchar_t kLastKeyPrefix[] = L"Computer";

// The key an option's box opens, from the root key named in full, with a leading
// backslash; nullopt for the boxes without a jump (Trim and hibernation are console commands).
[[nodiscard]] std::optional<std::wstring_view> RegistryJumpPath(options::OptionId option);

// Ends every running registry editor, stores the key as the one the editor shows first,
// and starts the editor from the system folder. A failing write raises AppError before
// the editor is started.
void OpenRegistryEditorAt(std::wstring_view keyPath, platform::RegistryStore& registry, platform::ShellServices& shell);

// A press on an option box: the right button jumps to the option's key; any other
// button, or a box without a jump, does nothing here.
void OnOptionBoxMouseDown(options::OptionId option, toolkit::MouseButton button, platform::RegistryStore& registry,
                          platform::ShellServices& shell);

}  // namespace quillmere::ui
