#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry_store.h"

// Registry values laid out byte for byte as Windows stores them: strings as UTF-16LE with
// their terminating null, numbers little-endian.
namespace quillmere::platform::registry_values {

RegistryValue Dword(std::uint32_t value);
RegistryValue Qword(std::uint64_t value);
// REG_SZ: the text and one null character.
RegistryValue String(std::wstring_view text);
// REG_EXPAND_SZ: as String, not expanded.
RegistryValue ExpandString(std::wstring_view text);
// REG_MULTI_SZ: every text followed by a null, then the closing null. An empty list is a
// single null character.
RegistryValue MultiString(const std::vector<std::wstring>& texts);
RegistryValue Binary(std::vector<std::uint8_t> bytes);
// Any type with exactly these bytes, for layouts the helpers above never produce.
RegistryValue Raw(std::uint32_t type, std::vector<std::uint8_t> bytes);

// UTF-16LE bytes of `text`, without any null added.
std::vector<std::uint8_t> Utf16Bytes(std::wstring_view text);

}  // namespace quillmere::platform::registry_values
