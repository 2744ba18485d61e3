#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/key_path.h"
#include "platform/registry_store.h"

namespace quillmere::command_line {

// A value's data as the log shows it: `REG_DWORD 3`, `REG_SZ "N"`, `REG_MULTI_SZ "a" "b"`;
// `(none)` for a missing value.
[[nodiscard]] std::wstring RegistryDataText(const std::optional<platform::RegistryValue>& value);

// A value as the log names it: `HKLM\SYSTEM\... "Start"`; the key alone where the name is empty.
[[nodiscard]] std::wstring RegistryTargetText(const platform::KeyPath& key, std::wstring_view name);

}  // namespace quillmere::command_line
