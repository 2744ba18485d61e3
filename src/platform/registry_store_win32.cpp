#include "platform/registry_store_win32.h"

#include <windows.h>

#include <algorithm>

#include "platform/unique_handle_win32.h"

namespace quillmere::platform {
namespace {

HKEY RootHandle(RegistryRoot root) {
    return root == RegistryRoot::LocalMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
}

bool IsStringType(std::uint32_t type) { return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ; }

class Win32RegistryKey final : public RegistryKey {
public:
    explicit Win32RegistryKey(UniqueHkey key) : key_(std::move(key)) {}

    std::optional<RegistryValue> Query(std::wstring_view name) const override {
        const std::wstring valueName(name);
        DWORD type = REG_NONE;
        DWORD size = 0;
        LSTATUS status = ::RegQueryValueExW(key_.Get(), valueName.c_str(), nullptr, &type, nullptr, &size);
        if (status != ERROR_SUCCESS) return std::nullopt;
        RegistryValue value;
        // The value may grow between asking its size and reading it: ask again until it fits.
        for (;;) {
            value.data.resize(size);
            status = ::RegQueryValueExW(key_.Get(), valueName.c_str(), nullptr, &type,
                                        value.data.empty() ? nullptr : value.data.data(), &size);
            if (status == ERROR_MORE_DATA) continue;
            if (status != ERROR_SUCCESS) return std::nullopt;
            if (value.data.empty() && size > 0) continue;  // it grew from nothing
            value.data.resize(size);
            value.type = type;
            return value;
        }
    }

    bool Set(std::wstring_view name, const RegistryValue& value) override {
        const std::wstring valueName(name);
        const auto size = static_cast<DWORD>(value.data.size());
        // For string types the registry adds a terminating null that the size leaves out
        // when one follows in memory. Storing the bytes exactly as given needs a non-null
        // guard after them (and before them, for data shorter than one character).
        std::vector<BYTE> buffer;
        const BYTE* data = value.data.data();
        if (IsStringType(value.type)) {
            buffer.assign(2, 0xFF);
            buffer.insert(buffer.end(), value.data.begin(), value.data.end());
            buffer.insert(buffer.end(), 4, 0xFF);
            data = buffer.data() + 2;
        }
        return ::RegSetValueExW(key_.Get(), valueName.c_str(), 0, value.type, data, size) == ERROR_SUCCESS;
    }

    bool Delete(std::wstring_view name) override {
        const std::wstring valueName(name);
        return ::RegDeleteValueW(key_.Get(), valueName.c_str()) == ERROR_SUCCESS;
    }

    std::vector<std::wstring> SubkeyNames() const override {
        std::vector<std::wstring> names;
        DWORD longest = 0;
        if (::RegQueryInfoKeyW(key_.Get(), nullptr, nullptr, nullptr, nullptr, &longest, nullptr, nullptr, nullptr,
                               nullptr, nullptr, nullptr) != ERROR_SUCCESS) {
            return names;
        }
        std::wstring buffer;
        for (DWORD index = 0;; ++index) {
            buffer.assign(std::max<DWORD>(longest, 255) + 1, L'\0');
            auto length = static_cast<DWORD>(buffer.size());
            const LSTATUS status =
                ::RegEnumKeyExW(key_.Get(), index, buffer.data(), &length, nullptr, nullptr, nullptr, nullptr);
            if (status != ERROR_SUCCESS) break;
            names.emplace_back(buffer.data(), length);
        }
        return names;
    }

    std::vector<std::wstring> ValueNames() const override {
        std::vector<std::wstring> names;
        DWORD longest = 0;
        if (::RegQueryInfoKeyW(key_.Get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &longest,
                               nullptr, nullptr, nullptr) != ERROR_SUCCESS) {
            return names;
        }
        std::wstring buffer;
        for (DWORD index = 0;; ++index) {
            buffer.assign(std::max<DWORD>(longest, 255) + 1, L'\0');
            auto length = static_cast<DWORD>(buffer.size());
            const LSTATUS status =
                ::RegEnumValueW(key_.Get(), index, buffer.data(), &length, nullptr, nullptr, nullptr, nullptr);
            if (status != ERROR_SUCCESS) break;
            names.emplace_back(buffer.data(), length);
        }
        return names;
    }

private:
    UniqueHkey key_;
};

}  // namespace

std::unique_ptr<RegistryKey> Win32RegistryStore::Open(RegistryRoot root, std::wstring_view path, std::uint32_t access,
                                                      bool create) {
    const std::wstring subkey(path);
    UniqueHkey key;
    const LSTATUS status = create ? ::RegCreateKeyExW(RootHandle(root), subkey.c_str(), 0, nullptr,
                                                      REG_OPTION_NON_VOLATILE, access, nullptr, key.Receive(), nullptr)
                                  : ::RegOpenKeyExW(RootHandle(root), subkey.c_str(), 0, access, key.Receive());
    if (status != ERROR_SUCCESS) return nullptr;
    return std::make_unique<Win32RegistryKey>(std::move(key));
}

bool Win32RegistryStore::DeleteTree(RegistryRoot root, std::wstring_view path) {
    std::wstring subkey(path);
    // The store takes a path as callers have written it, with or without a leading backslash.
    if (!subkey.empty() && subkey.front() == L'\\') subkey.erase(0, 1);
    const auto separator = subkey.find_last_of(L'\\');
    const std::wstring parentPath = separator == std::wstring::npos ? std::wstring() : subkey.substr(0, separator);
    const std::wstring name = separator == std::wstring::npos ? subkey : subkey.substr(separator + 1);
    if (name.empty()) return false;
    UniqueHkey parent;
    if (::RegOpenKeyExW(RootHandle(root), parentPath.c_str(), 0, KEY_ALL_ACCESS | KEY_WOW64_64KEY, parent.Receive()) !=
        ERROR_SUCCESS) {
        return false;
    }
    {
        UniqueHkey key;
        if (::RegOpenKeyExW(parent.Get(), name.c_str(), 0, KEY_ALL_ACCESS | KEY_WOW64_64KEY, key.Receive()) !=
            ERROR_SUCCESS) {
            return false;
        }
        // Everything under it first: the key itself goes only once it is empty.
        if (::RegDeleteTreeW(key.Get(), nullptr) != ERROR_SUCCESS) return false;
    }
    return ::RegDeleteKeyExW(parent.Get(), name.c_str(), KEY_WOW64_64KEY, 0) == ERROR_SUCCESS;
}

}  // namespace quillmere::platform
