#pragma once

#include <string>
#include <string_view>

#include "platform/registry_store_memory.h"

namespace quillmere::testing {

// Loads a .reg file, as the registry editor writes and imports it, into an in-memory
// registry: "Windows Registry Editor Version 5.00" (UTF-16LE with BOM, or UTF-8/ASCII) and
// "REGEDIT4". Keys under HKEY_LOCAL_MACHINE and HKEY_CURRENT_USER; "[-key]" and "name"=-
// remove. Throws std::runtime_error naming the line of anything it cannot read.
void LoadRegFile(const std::string& path, platform::MemoryRegistryStore& store);

// The same from the file's bytes.
void LoadRegText(std::string_view fileBytes, platform::MemoryRegistryStore& store);

}  // namespace quillmere::testing
