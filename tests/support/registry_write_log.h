#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry_store.h"

namespace quillmere::testing {

// A registry store that passes everything to another one and notes every successful
// write and value deletion, in order, as text: "<key path>|<name> = <value>", the value
// as a decimal number for REG_DWORD, quoted for REG_SZ, "deleted" for a deletion.
// `onWrite`, when set, is called with each note as it is made.
class WriteLoggingRegistryStore final : public platform::RegistryStore {
public:
    explicit WriteLoggingRegistryStore(platform::RegistryStore& inner) : inner_(inner) {}

    std::unique_ptr<platform::RegistryKey> Open(platform::RegistryRoot root, std::wstring_view path,
                                                std::uint32_t access, bool create) override;

    [[nodiscard]] const std::vector<std::wstring>& Writes() const { return *writes_; }
    void ClearWrites() { writes_->clear(); }
    std::function<void(const std::wstring& note)> onWrite;

private:
    class Key;

    platform::RegistryStore& inner_;
    std::shared_ptr<std::vector<std::wstring>> writes_ = std::make_shared<std::vector<std::wstring>>();
};

// The notes WriteLoggingRegistryStore makes.
std::wstring SetNote(std::wstring_view path, std::wstring_view name, std::uint32_t value);
std::wstring SetNote(std::wstring_view path, std::wstring_view name, std::wstring_view text);
std::wstring DeleteNote(std::wstring_view path, std::wstring_view name);

}  // namespace quillmere::testing
