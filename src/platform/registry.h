#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry_store.h"

namespace quillmere::platform {

// The registry accessor of the whole program. One key at most is open at a time; every
// operation that can fail raises AppError with the message the user is shown.
class TRegistry {
public:
    explicit TRegistry(RegistryStore& store);
    TRegistry(const TRegistry&) = delete;
    TRegistry& operator=(const TRegistry&) = delete;

    // A change of root closes any open key.
    void SetRootKey(RegistryRoot root);
    RegistryRoot RootKey() const { return root_; }
    void SetAccess(std::uint32_t access) { access_ = access; }
    std::uint32_t Access() const { return access_; }

    // A leading backslash makes the path absolute (from the root); without it the path is
    // relative to the open key, if any. The open key is closed first. Returns success.
    bool OpenKey(std::wstring_view path, bool canCreate);
    // Opens for reading: lowers Access() to KEY_READ, keeping the 64-bit view bit.
    bool OpenKeyReadOnly(std::wstring_view path);
    void CloseKey();

    bool ValueExists(std::wstring_view name) const;
    // "Failed to get data for '%s'" when missing, "Invalid data type for '%s'" when no REG_DWORD.
    std::int32_t ReadInteger(std::wstring_view name) const;
    // REG_SZ or REG_EXPAND_SZ text up to its first null; "" when missing;
    // "Invalid data type for '%s'" for other types.
    std::wstring ReadString(std::wstring_view name) const;
    // Raise "Failed to set data for '%s'" when the write fails.
    void WriteInteger(std::wstring_view name, std::int32_t value);
    void WriteString(std::wstring_view name, std::wstring_view text);
    bool DeleteValue(std::wstring_view name);
    // Empty when no key is open.
    std::vector<std::wstring> GetKeyNames() const;
    // Bytes of data, -1 when the value does not exist.
    std::int64_t GetDataSize(std::wstring_view name) const;
    RegistryKey* CurrentKey() const { return currentKey_.get(); }
    // The path of the open key, from the root, without a leading backslash.
    const std::wstring& CurrentPath() const { return currentPath_; }

    // REG_MULTI_SZ extension. Every text ends at a null; the closing null of a well-formed
    // value gives a last, empty item. A missing or empty value gives an empty list.
    // Raises "Error RegistryExt Get Data Failed on <name>" or
    // "Error RegistryExt Invalid RegType on <name>".
    std::vector<std::wstring> ReadStringList(std::wstring_view name) const;
    // Raises "Error RegistryExt Write Param <name>".
    void WriteStringList(std::wstring_view name, const std::vector<std::wstring>& list);

private:
    bool Open(std::wstring_view path, std::uint32_t access, bool canCreate);

    RegistryStore& store_;
    RegistryRoot root_ = RegistryRoot::CurrentUser;
    std::uint32_t access_ = registry_access::kAllAccess64;
    std::unique_ptr<RegistryKey> currentKey_;
    std::wstring currentPath_;
};

}  // namespace quillmere::platform
