#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry_store.h"

namespace quillmere::testing {

// A registry store that passes everything to another one and notes, in order, every value
// read ("read <key path>|<name>", whether or not the value exists) and every successful
// write or deletion ("write <key path>|<name>"). `onNote`, when set, is called with each
// note as it is made, so that a test can put it beside what else happened at the time.
class AccessLoggingRegistryStore final : public platform::RegistryStore {
public:
    explicit AccessLoggingRegistryStore(platform::RegistryStore& inner) : inner_(inner) {}

    std::unique_ptr<platform::RegistryKey> Open(platform::RegistryRoot root, std::wstring_view path,
                                                std::uint32_t access, bool create) override;

    [[nodiscard]] const std::vector<std::wstring>& Notes() const { return *notes_; }
    std::function<void(const std::wstring& note)> onNote;

private:
    class Key;

    void Note(std::wstring note);

    platform::RegistryStore& inner_;
    std::shared_ptr<std::vector<std::wstring>> notes_ = std::make_shared<std::vector<std::wstring>>();
};

// The notes AccessLoggingRegistryStore makes.
std::wstring ReadNote(std::wstring_view path, std::wstring_view name);
std::wstring WriteNote(std::wstring_view path, std::wstring_view name);

}  // namespace quillmere::testing
