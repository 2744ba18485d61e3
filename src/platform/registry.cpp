#include "platform/registry.h"

#include "platform/app_error.h"
#include "platform/registry_values.h"
#include "platform/text_case.h"
#include "platform/text_encoding.h"

namespace quillmere::platform {
namespace {

constexpr std::wstring_view kOpenFailed = L"Failed to open key '%s'";
constexpr std::wstring_view kGetDataFailed = L"Failed to get data for '%s'";
constexpr std::wstring_view kInvalidDataType = L"Invalid data type for '%s'";
constexpr std::wstring_view kSetDataFailed = L"Failed to set data for '%s'";
constexpr std::wstring_view kListGetDataFailed = L"Error RegistryExt Get Data Failed on ";
constexpr std::wstring_view kListInvalidType = L"Error RegistryExt Invalid RegType on ";
constexpr std::wstring_view kListWriteFailed = L"Error RegistryExt Write Param ";

[[noreturn]] void Raise(std::wstring_view messageTemplate, std::wstring_view name) {
    throw AppError(FormatMessageWith(messageTemplate, name));
}

[[noreturn]] void RaiseWithSuffix(std::wstring_view prefix, std::wstring_view name) {
    throw AppError(std::wstring(prefix) + std::wstring(name));
}

bool IsText(std::uint32_t type) { return type == registry_type::kString || type == registry_type::kExpandString; }

constexpr std::wstring_view kDeleteValueFailed = L"Failed to delete value '%s'";

}  // namespace

std::optional<RegKey> RegKey::OpenWith(RegistryStore& store, RegistryRoot root, const KeyPath& path,
                                       std::uint32_t access, bool create) {
    auto key = store.Open(root, path.Text(), access, create);
    if (!key) return std::nullopt;
    return RegKey(std::move(key), path);
}

std::optional<RegKey> RegKey::Open(RegistryStore& store, RegistryRoot root, const KeyPath& path) {
    return OpenWith(store, root, path, registry_access::kRead | registry_access::kWow64_64Key, false);
}

std::optional<RegKey> RegKey::OpenForWriting(RegistryStore& store, RegistryRoot root, const KeyPath& path) {
    return OpenWith(store, root, path, registry_access::kAllAccess64, false);
}

std::optional<RegKey> RegKey::Create(RegistryStore& store, RegistryRoot root, const KeyPath& path) {
    return OpenWith(store, root, path, registry_access::kAllAccess64, true);
}

RegKey RegKey::CreateOrRaise(RegistryStore& store, RegistryRoot root, const KeyPath& path) {
    auto key = Create(store, root, path);
    if (!key) Raise(kOpenFailed, path.Text());
    return std::move(*key);
}

bool RegKey::ValueExists(std::wstring_view name) const { return key_->Query(name).has_value(); }

std::optional<RegistryValue> RegKey::Query(std::wstring_view name) const { return key_->Query(name); }

std::int32_t RegKey::ReadInteger(std::wstring_view name) const {
    const auto value = key_->Query(name);
    if (!value) Raise(kGetDataFailed, name);
    if (value->type != registry_type::kDword) Raise(kInvalidDataType, name);
    // Read into a four-byte buffer: more data does not fit, less leaves zeros.
    if (value->data.size() > 4) Raise(kGetDataFailed, name);
    std::uint32_t result = 0;
    for (std::size_t i = 0; i < value->data.size(); ++i) {
        result |= static_cast<std::uint32_t>(value->data[i]) << (8 * i);
    }
    return static_cast<std::int32_t>(result);
}

std::wstring RegKey::ReadString(std::wstring_view name) const {
    const auto value = key_->Query(name);
    if (!value) return {};
    if (!IsText(value->type)) Raise(kInvalidDataType, name);
    std::u16string units = Utf16FromLeBytes(value->data);
    if (const auto end = units.find(u'\0'); end != std::u16string::npos) units.resize(end);
    return FromUtf16(units);
}

std::vector<std::wstring> RegKey::ReadStringList(std::wstring_view name) const {
    std::vector<std::wstring> list;
    // The size is asked for first and the data read into a buffer of that size: a value
    // that grew in between does not fit and fails the read.
    const auto sized = key_->Query(name);
    if (!sized || sized->data.empty()) return list;
    const auto value = key_->Query(name);
    if (!value || value->data.size() > sized->data.size()) RaiseWithSuffix(kListGetDataFailed, name);
    if (value->type != registry_type::kMultiString) RaiseWithSuffix(kListInvalidType, name);

    std::u16string text;
    for (const char16_t unit : Utf16FromLeBytes(value->data)) {
        if (unit == u'\0') {
            list.push_back(FromUtf16(text));
            text.clear();
        } else {
            text.push_back(unit);
        }
    }
    return list;
}

std::vector<std::wstring> RegKey::SubkeyNames() const { return key_->SubkeyNames(); }

std::vector<std::wstring> RegKey::ValueNames() const { return key_->ValueNames(); }

void RegKey::WriteInteger(std::wstring_view name, std::int32_t value) {
    Write(name, registry_values::Dword(static_cast<std::uint32_t>(value)));
}

void RegKey::WriteString(std::wstring_view name, std::wstring_view text) { Write(name, registry_values::String(text)); }

void RegKey::WriteStringList(std::wstring_view name, const std::vector<std::wstring>& list) {
    if (!key_->Set(name, registry_values::MultiString(list))) RaiseWithSuffix(kListWriteFailed, name);
}

void RegKey::Write(std::wstring_view name, const RegistryValue& value) {
    if (key_->Set(name, value)) return;
    // A list's failure is told as the list writer tells it.
    if (value.type == registry_type::kMultiString) RaiseWithSuffix(kListWriteFailed, name);
    Raise(kSetDataFailed, name);
}

bool RegKey::ValueListed(std::wstring_view name) const {
    if (ValueExists(name)) return true;
    const std::wstring folded = LowerCaseText(name);
    for (const std::wstring& listed : key_->ValueNames()) {
        if (LowerCaseText(listed) == folded) return true;
    }
    return false;
}

ValueDeletion RegKey::DeleteValue(std::wstring_view name) {
    if (key_->Delete(name)) return ValueDeletion::Deleted;
    return ValueListed(name) ? ValueDeletion::Failed : ValueDeletion::WasMissing;
}

bool RegKey::DeleteValueOrRaise(std::wstring_view name) {
    const ValueDeletion deletion = DeleteValue(name);
    if (deletion == ValueDeletion::Failed) Raise(kDeleteValueFailed, name);
    return deletion == ValueDeletion::Deleted;
}

std::int32_t ReadInteger(RegistryStore& store, RegistryRoot root, const KeyPath& path, std::wstring_view name) {
    const auto key = RegKey::Open(store, root, path);
    if (!key) Raise(kGetDataFailed, name);
    return key->ReadInteger(name);
}

KeyState StateOf(RegistryStore& store, RegistryRoot root, const KeyPath& key) {
    if (RegKey::Open(store, root, key)) return KeyState::Present;
    const KeyPath parent = key.Parent();
    if (parent.Empty()) return KeyState::Unreadable;  // the root's own keys are always there
    if (const auto open = RegKey::Open(store, root, parent)) {
        const std::wstring name = LowerCaseText(key.LastName());
        for (const std::wstring& listed : open->SubkeyNames()) {
            if (LowerCaseText(listed) == name) return KeyState::Unreadable;
        }
        return KeyState::Missing;
    }
    return StateOf(store, root, parent) == KeyState::Missing ? KeyState::Missing : KeyState::Unreadable;
}

std::optional<KeyPath> FirstMissingKey(RegistryStore& store, RegistryRoot root, const KeyPath& key) {
    KeyPath missing;
    for (KeyPath path = key; !path.Empty(); path = path.Parent()) {
        const KeyState state = StateOf(store, root, path);
        if (state == KeyState::Unreadable) return std::nullopt;
        if (state == KeyState::Present) break;
        missing = path;
    }
    return missing;
}

}  // namespace quillmere::platform
