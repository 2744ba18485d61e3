#include "support/registry_access_log.h"

namespace quillmere::testing {
namespace {

std::wstring KeyAndName(std::wstring_view path, std::wstring_view name) {
    if (!path.empty() && path.front() == L'\\') path.remove_prefix(1);
    return std::wstring(path) + L"|" + std::wstring(name);
}

}  // namespace

class AccessLoggingRegistryStore::Key final : public platform::RegistryKey {
public:
    Key(std::unique_ptr<platform::RegistryKey> inner, std::wstring path, AccessLoggingRegistryStore& owner)
        : inner_(std::move(inner)), path_(std::move(path)), owner_(owner) {}

    std::optional<platform::RegistryValue> Query(std::wstring_view name) const override {
        owner_.Note(ReadNote(path_, name));
        return inner_->Query(name);
    }
    bool Set(std::wstring_view name, const platform::RegistryValue& value) override {
        if (!inner_->Set(name, value)) return false;
        owner_.Note(WriteNote(path_, name));
        return true;
    }
    bool Delete(std::wstring_view name) override {
        if (!inner_->Delete(name)) return false;
        owner_.Note(WriteNote(path_, name));
        return true;
    }
    std::vector<std::wstring> SubkeyNames() const override { return inner_->SubkeyNames(); }

private:
    std::unique_ptr<platform::RegistryKey> inner_;
    std::wstring path_;
    AccessLoggingRegistryStore& owner_;
};

std::unique_ptr<platform::RegistryKey> AccessLoggingRegistryStore::Open(platform::RegistryRoot root,
                                                                        std::wstring_view path,
                                                                        std::uint32_t access, bool create) {
    auto key = inner_.Open(root, path, access, create);
    if (!key) return nullptr;
    return std::make_unique<Key>(std::move(key), std::wstring(path), *this);
}

void AccessLoggingRegistryStore::Note(std::wstring note) {
    notes_->push_back(note);
    if (onNote) onNote(note);
}

std::wstring ReadNote(std::wstring_view path, std::wstring_view name) { return L"read " + KeyAndName(path, name); }

std::wstring WriteNote(std::wstring_view path, std::wstring_view name) {
    return L"write " + KeyAndName(path, name);
}

}  // namespace quillmere::testing
