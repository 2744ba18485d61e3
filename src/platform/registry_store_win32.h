#pragma once

#include "platform/registry_store.h"

namespace quillmere::platform {

// The real registry, through advapi32.
class Win32RegistryStore final : public RegistryStore {
public:
    std::unique_ptr<RegistryKey> Open(RegistryRoot root, std::wstring_view path, std::uint32_t access,
                                      bool create) override;
    bool DeleteTree(RegistryRoot root, std::wstring_view path) override;
};

}  // namespace quillmere::platform
