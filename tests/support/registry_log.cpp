#include "support/registry_log.h"

#include "platform/text_encoding.h"

namespace quillmere::testing {
namespace {

constexpr std::wstring_view kReadPrefix = L"read ";

std::wstring Describe(const platform::RegistryValue& value) {
    if (value.type == platform::registry_type::kDword && value.data.size() == 4) {
        std::uint32_t number = 0;
        for (std::size_t i = 0; i < 4; ++i) number |= static_cast<std::uint32_t>(value.data[i]) << (8 * i);
        return std::to_wstring(number);
    }
    if (value.type == platform::registry_type::kString) {
        std::u16string units = Utf16FromLeBytes(value.data);
        if (const auto end = units.find(u'\0'); end != std::u16string::npos) units.resize(end);
        return L"\"" + FromUtf16(units) + L"\"";
    }
    return L"type " + std::to_wstring(value.type) + L", " + std::to_wstring(value.data.size()) + L" bytes";
}

std::wstring KeyAndName(std::wstring_view path, std::wstring_view name) {
    // Paths arrive from the store without a leading backslash; notes are made the same way.
    if (!path.empty() && path.front() == L'\\') path.remove_prefix(1);
    return std::wstring(path) + L"|" + std::wstring(name);
}

}  // namespace

class LoggingRegistryStore::Key final : public platform::RegistryKey {
public:
    Key(std::unique_ptr<platform::RegistryKey> inner, std::wstring path, LoggingRegistryStore& owner)
        : inner_(std::move(inner)), path_(std::move(path)), owner_(owner) {}

    std::optional<platform::RegistryValue> Query(std::wstring_view name) const override {
        owner_.Note(ReadNote(path_, name));
        return inner_->Query(name);
    }
    bool Set(std::wstring_view name, const platform::RegistryValue& value) override {
        if (!inner_->Set(name, value)) return false;
        owner_.Note(KeyAndName(path_, name) + L" = " + Describe(value));
        return true;
    }
    bool Delete(std::wstring_view name) override {
        if (!inner_->Delete(name)) return false;
        owner_.Note(DeleteNote(path_, name));
        return true;
    }
    std::vector<std::wstring> SubkeyNames() const override { return inner_->SubkeyNames(); }
    std::vector<std::wstring> ValueNames() const override { return inner_->ValueNames(); }

private:
    std::unique_ptr<platform::RegistryKey> inner_;
    std::wstring path_;
    LoggingRegistryStore& owner_;
};

std::unique_ptr<platform::RegistryKey> LoggingRegistryStore::Open(platform::RegistryRoot root, std::wstring_view path,
                                                                  std::uint32_t access, bool create) {
    auto key = inner_.Open(root, path, access, create);
    if (!key) return nullptr;
    return std::make_unique<Key>(std::move(key), std::wstring(path), *this);
}

bool LoggingRegistryStore::DeleteTree(platform::RegistryRoot root, std::wstring_view path) {
    if (!inner_.DeleteTree(root, path)) return false;
    Note(KeyAndName(path, L"") + L" = key deleted");
    return true;
}

std::vector<std::wstring> LoggingRegistryStore::Writes() const {
    std::vector<std::wstring> writes;
    for (const std::wstring& note : *notes_) {
        if (!IsReadNote(note)) writes.push_back(note);
    }
    return writes;
}

void LoggingRegistryStore::Note(std::wstring note) {
    notes_->push_back(note);
    if (onNote) onNote(note);
}

std::wstring ReadNote(std::wstring_view path, std::wstring_view name) {
    return std::wstring(kReadPrefix) + KeyAndName(path, name);
}

std::wstring SetNote(std::wstring_view path, std::wstring_view name, std::uint32_t value) {
    return KeyAndName(path, name) + L" = " + std::to_wstring(value);
}

std::wstring SetNote(std::wstring_view path, std::wstring_view name, std::wstring_view text) {
    return KeyAndName(path, name) + L" = \"" + std::wstring(text) + L"\"";
}

std::wstring DeleteNote(std::wstring_view path, std::wstring_view name) {
    return KeyAndName(path, name) + L" = deleted";
}

bool IsReadNote(std::wstring_view note) { return note.starts_with(kReadPrefix); }

}  // namespace quillmere::testing
