#include "support/failing_registry.h"

namespace quillmere::testing {

class FailingRegistryStore::Key final : public platform::RegistryKey {
public:
    Key(std::unique_ptr<platform::RegistryKey> inner, FailingRegistryStore& owner)
        : inner_(std::move(inner)), owner_(owner) {}

    std::optional<platform::RegistryValue> Query(std::wstring_view name) const override { return inner_->Query(name); }
    bool Set(std::wstring_view name, const platform::RegistryValue& value) override {
        if (++owner_.writesSeen_ == owner_.failingWrite_) return false;
        return inner_->Set(name, value);
    }
    bool Delete(std::wstring_view name) override { return inner_->Delete(name); }
    std::vector<std::wstring> SubkeyNames() const override { return inner_->SubkeyNames(); }
    std::vector<std::wstring> ValueNames() const override { return inner_->ValueNames(); }

private:
    std::unique_ptr<platform::RegistryKey> inner_;
    FailingRegistryStore& owner_;
};

std::unique_ptr<platform::RegistryKey> FailingRegistryStore::Open(platform::RegistryRoot root, std::wstring_view path,
                                                                  std::uint32_t access, bool create) {
    auto key = inner_.Open(root, path, access, create);
    if (!key) return nullptr;
    return std::make_unique<Key>(std::move(key), *this);
}

}  // namespace quillmere::testing
