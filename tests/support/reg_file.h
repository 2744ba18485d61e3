#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/fakes/registry_store_memory.h"

namespace quillmere::testing {

// Loads a .reg file, as the registry editor writes and imports it, into an in-memory
// registry: "Windows Registry Editor Version 5.00" (UTF-16LE with BOM, or UTF-8/ASCII) and
// "REGEDIT4". Keys under HKEY_LOCAL_MACHINE and HKEY_CURRENT_USER; "[-key]" and "name"=-
// remove. Throws std::runtime_error naming the line of anything it cannot read.
void LoadRegFile(const std::string& path, platform::MemoryRegistryStore& store);

// The same from the file's bytes.
void LoadRegText(std::string_view fileBytes, platform::MemoryRegistryStore& store);

// The lines of a file laid out as the registry editor writes it: a UTF-16LE byte-order mark,
// then text whose every line ends in CR LF. Throws std::runtime_error for any other layout
// (no mark, an odd byte, a lone CR or LF, a last line without its end).
std::vector<std::wstring> RegFileLines(const std::vector<std::uint8_t>& bytes);

}  // namespace quillmere::testing
