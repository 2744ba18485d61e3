#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry_store.h"

namespace quillmere::testing {

// A registry store that passes everything to another one and notes, in order, every value
// read ("read <key path>|<name>", whether or not the value exists) and every successful
// write or value deletion ("<key path>|<name> = <value>": a REG_DWORD as a decimal number,
// a REG_SZ quoted, "deleted" for a deletion). `onNote`, when set, is called with each note
// as it is made, so that a test can put it beside what else happened at the time.
class LoggingRegistryStore final : public platform::RegistryStore {
public:
    explicit LoggingRegistryStore(platform::RegistryStore& inner) : inner_(inner) {}

    std::unique_ptr<platform::RegistryKey> Open(platform::RegistryRoot root, std::wstring_view path,
                                                std::uint32_t access, bool create) override;
    // Noted as "<key path>| = key deleted".
    bool DeleteTree(platform::RegistryRoot root, std::wstring_view path) override;

    // Reads and writes.
    [[nodiscard]] const std::vector<std::wstring>& Notes() const { return *notes_; }
    // The writes alone.
    [[nodiscard]] std::vector<std::wstring> Writes() const;
    void Clear() { notes_->clear(); }
    std::function<void(const std::wstring& note)> onNote;

private:
    class Key;

    void Note(std::wstring note);

    platform::RegistryStore& inner_;
    std::shared_ptr<std::vector<std::wstring>> notes_ = std::make_shared<std::vector<std::wstring>>();
};

// The notes LoggingRegistryStore makes.
std::wstring ReadNote(std::wstring_view path, std::wstring_view name);
std::wstring SetNote(std::wstring_view path, std::wstring_view name, std::uint32_t value);
std::wstring SetNote(std::wstring_view path, std::wstring_view name, std::wstring_view text);
std::wstring DeleteNote(std::wstring_view path, std::wstring_view name);
[[nodiscard]] bool IsReadNote(std::wstring_view note);

}  // namespace quillmere::testing
