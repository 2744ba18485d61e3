#include "platform/registry.h"

#include "platform/app_error.h"
#include "platform/registry_values.h"
#include "platform/text_encoding.h"

namespace quillmere::platform {
namespace {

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

bool IsText(std::uint32_t type) {
    return type == registry_type::kString || type == registry_type::kExpandString;
}

}  // namespace

TRegistry::TRegistry(RegistryStore& store) : store_(store) {}

void TRegistry::SetRootKey(RegistryRoot root) {
    if (root == root_) return;
    CloseKey();
    root_ = root;
}

bool TRegistry::OpenKey(std::wstring_view path, bool canCreate) {
    return Open(path, access_, canCreate);
}

bool TRegistry::OpenKeyReadOnly(std::wstring_view path) {
    access_ = registry_access::kRead | (access_ & registry_access::kWow64_64Key);
    return Open(path, access_, false);
}

bool TRegistry::Open(std::wstring_view path, std::uint32_t access, bool canCreate) {
    std::wstring fullPath;
    if (!path.empty() && path.front() == L'\\') {
        fullPath = path.substr(1);
    } else if (currentKey_ && !currentPath_.empty()) {
        fullPath = currentPath_;
        if (!path.empty()) fullPath += L'\\';
        fullPath += path;
    } else {
        fullPath = path;
    }
    CloseKey();
    currentKey_ = store_.Open(root_, fullPath, access, canCreate);
    if (!currentKey_) return false;
    currentPath_ = std::move(fullPath);
    return true;
}

void TRegistry::CloseKey() {
    currentKey_.reset();
    currentPath_.clear();
}

bool TRegistry::ValueExists(std::wstring_view name) const {
    return currentKey_ && currentKey_->Query(name).has_value();
}

std::int32_t TRegistry::ReadInteger(std::wstring_view name) const {
    const auto value = currentKey_ ? currentKey_->Query(name) : std::nullopt;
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

std::wstring TRegistry::ReadString(std::wstring_view name) const {
    const auto value = currentKey_ ? currentKey_->Query(name) : std::nullopt;
    if (!value) return {};
    if (!IsText(value->type)) Raise(kInvalidDataType, name);
    std::u16string units = Utf16FromLeBytes(value->data);
    if (const auto end = units.find(u'\0'); end != std::u16string::npos) units.resize(end);
    return FromUtf16(units);
}

void TRegistry::WriteInteger(std::wstring_view name, std::int32_t value) {
    const auto stored = registry_values::Dword(static_cast<std::uint32_t>(value));
    if (!currentKey_ || !currentKey_->Set(name, stored)) Raise(kSetDataFailed, name);
}

void TRegistry::WriteString(std::wstring_view name, std::wstring_view text) {
    const auto stored = registry_values::String(text);
    if (!currentKey_ || !currentKey_->Set(name, stored)) Raise(kSetDataFailed, name);
}

bool TRegistry::DeleteValue(std::wstring_view name) {
    return currentKey_ && currentKey_->Delete(name);
}

std::vector<std::wstring> TRegistry::GetKeyNames() const {
    if (!currentKey_) return {};
    return currentKey_->SubkeyNames();
}

std::int64_t TRegistry::GetDataSize(std::wstring_view name) const {
    const auto value = currentKey_ ? currentKey_->Query(name) : std::nullopt;
    if (!value) return -1;
    return static_cast<std::int64_t>(value->data.size());
}

std::vector<std::wstring> TRegistry::ReadStringList(std::wstring_view name) const {
    std::vector<std::wstring> list;
    const std::int64_t size = GetDataSize(name);
    if (size < 1) return list;

    // The data is read into a buffer of the size asked for first: a value that grew in
    // between does not fit and fails the read.
    const auto value = currentKey_->Query(name);
    if (!value || static_cast<std::int64_t>(value->data.size()) > size) {
        RaiseWithSuffix(kListGetDataFailed, name);
    }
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

void TRegistry::WriteStringList(std::wstring_view name, const std::vector<std::wstring>& list) {
    const auto stored = registry_values::MultiString(list);
    if (!currentKey_ || !currentKey_->Set(name, stored)) RaiseWithSuffix(kListWriteFailed, name);
}

}  // namespace quillmere::platform
