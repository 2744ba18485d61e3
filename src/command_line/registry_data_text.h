#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/registry_store.h"

namespace quillmere::command_line {

// A value's data as the log shows it: `REG_DWORD 3`, `REG_SZ "N"`, `REG_MULTI_SZ "a" "b"`;
// `(none)` for a missing value.
[[nodiscard]] std::wstring RegistryDataText(const std::optional<platform::RegistryValue>& value);

}  // namespace quillmere::command_line
