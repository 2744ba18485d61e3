#pragma once

#include "support/fakes/file_system_memory.h"
#include "support/fakes/registry_store_memory.h"

namespace quillmere::testing {

// A Windows 7 PC with IDE controllers as the registry and the system drive show it:
// hibernation file present, page file configured, Windows' own defaults everywhere,
// no layout or system-restore values.
void SeedWindows7Machine(platform::MemoryRegistryStore& registry, platform::MemoryFileSystem& files);

}  // namespace quillmere::testing
