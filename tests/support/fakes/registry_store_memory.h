#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry_store.h"

namespace quillmere::platform {

// A registry held in memory, for tests: values keep their type and raw bytes as Windows
// keeps them, key and value names are case-insensitive and case-preserving, subkeys
// enumerate in the order Windows gives, and a key's access mask is respected.
// Paths are as for Open: from the root, parts separated by backslashes.
class MemoryRegistryStore final : public RegistryStore {
public:
    struct Counts {
        std::size_t opens = 0;   // every Open call, also the failing ones
        std::size_t writes = 0;  // every Set and Delete through an open key
    };

    MemoryRegistryStore();
    ~MemoryRegistryStore() override;
    MemoryRegistryStore(const MemoryRegistryStore&) = delete;
    MemoryRegistryStore& operator=(const MemoryRegistryStore&) = delete;

    std::unique_ptr<RegistryKey> Open(RegistryRoot root, std::wstring_view path, std::uint32_t access,
                                      bool create) override;
    // As DeleteKey, for the program: a key denied to writes is not removed.
    bool DeleteTree(RegistryRoot root, std::wstring_view path) override;

    // Set-up and inspection, bypassing access checks, injected faults and the counts.
    // SetValue and CreateKey create missing keys along the path.
    void SetValue(RegistryRoot root, std::wstring_view path, std::wstring_view name, RegistryValue value);
    [[nodiscard]] std::optional<RegistryValue> GetValue(RegistryRoot root, std::wstring_view path,
                                                        std::wstring_view name) const;
    bool DeleteValue(RegistryRoot root, std::wstring_view path, std::wstring_view name);
    void CreateKey(RegistryRoot root, std::wstring_view path);
    // Removes the key with all its subkeys; keys still open on it stop working.
    bool DeleteKey(RegistryRoot root, std::wstring_view path);
    [[nodiscard]] bool KeyExists(RegistryRoot root, std::wstring_view path) const;
    // Value names in the order they were created.
    [[nodiscard]] std::vector<std::wstring> ValueNames(RegistryRoot root, std::wstring_view path) const;
    [[nodiscard]] std::vector<std::wstring> SubkeyNames(RegistryRoot root, std::wstring_view path) const;

    // Faults, as a locked-down or damaged registry shows them. The key need not exist yet.
    // Set and Delete fail on the key, whatever access it was opened with.
    void DenyWrites(RegistryRoot root, std::wstring_view path);
    // Open fails for the key, with or without create.
    void DenyOpen(RegistryRoot root, std::wstring_view path);
    // Query of the value fails after `successesFirst` successful queries.
    void FailQueries(RegistryRoot root, std::wstring_view path, std::wstring_view name, std::size_t successesFirst = 0);

    [[nodiscard]] Counts Counters() const;
    void ResetCounters();

private:
    struct State;
    class Key;

    std::shared_ptr<State> state_;
};

}  // namespace quillmere::platform
