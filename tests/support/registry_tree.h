#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "support/fakes/registry_store_memory.h"

namespace quillmere::testing {

// Every key and value at and under a key of the in-memory registry, one line each, in a
// fixed order: "<key path>" for a key, "<key path>|<name> = type <n>: <hex bytes>" for a
// value. Empty when the key does not exist; "" is the whole root. For comparing whole
// subtrees before and after.
[[nodiscard]] std::vector<std::wstring> RegistryTreeLines(const platform::MemoryRegistryStore& store,
                                                          platform::RegistryRoot root, std::wstring_view path);

}  // namespace quillmere::testing
