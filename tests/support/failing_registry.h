#pragma once

#include <cstddef>
#include <memory>

#include "platform/registry_store.h"

namespace quillmere::testing {

// A registry store that passes everything to another one, except that its n-th write of a
// value (counting from 1, through any key) fails as a denied write does.
class FailingRegistryStore final : public platform::RegistryStore {
public:
    FailingRegistryStore(platform::RegistryStore& inner, std::size_t failingWrite)
        : inner_(inner), failingWrite_(failingWrite) {}

    std::unique_ptr<platform::RegistryKey> Open(platform::RegistryRoot root, std::wstring_view path,
                                                std::uint32_t access, bool create) override;
    bool DeleteTree(platform::RegistryRoot root, std::wstring_view path) override {
        return inner_.DeleteTree(root, path);
    }

    [[nodiscard]] std::size_t WritesSeen() const { return writesSeen_; }

private:
    class Key;

    platform::RegistryStore& inner_;
    std::size_t failingWrite_;
    std::size_t writesSeen_ = 0;
};

}  // namespace quillmere::testing
