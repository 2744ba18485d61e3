#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/key_path.h"
#include "platform/registry_store.h"

namespace quillmere::platform {

// What a removal of a value came to.
enum class ValueDeletion {
    Deleted,
    WasMissing,  // nothing to remove: as wanted
    Failed,      // still there
};

// One open registry key. It cannot be copied, can be moved, and closes itself. Reads and
// writes that fail raise AppError with the message the user is shown.
class RegKey {
public:
    // Opens an existing key for reading. Nullopt when it does not exist or cannot be opened.
    [[nodiscard]] static std::optional<RegKey> Open(RegistryStore& store, RegistryRoot root, const KeyPath& path);
    // Opens an existing key with full access, creating nothing.
    [[nodiscard]] static std::optional<RegKey> OpenForWriting(RegistryStore& store, RegistryRoot root,
                                                              const KeyPath& path);
    // Opens a key with full access, creating it and any missing key above it.
    [[nodiscard]] static std::optional<RegKey> Create(RegistryStore& store, RegistryRoot root, const KeyPath& path);
    // As Create, but a key that cannot be opened or created raises "Failed to open key '%s'".
    [[nodiscard]] static RegKey CreateOrRaise(RegistryStore& store, RegistryRoot root, const KeyPath& path);

    RegKey(RegKey&&) noexcept = default;
    RegKey& operator=(RegKey&&) noexcept = default;
    RegKey(const RegKey&) = delete;
    RegKey& operator=(const RegKey&) = delete;
    ~RegKey() = default;

    // From the root, without a leading backslash.
    [[nodiscard]] const std::wstring& Path() const { return path_.Text(); }

    [[nodiscard]] bool ValueExists(std::wstring_view name) const;
    [[nodiscard]] std::optional<RegistryValue> Query(std::wstring_view name) const;
    // "Failed to get data for '%s'" when missing, "Invalid data type for '%s'" when no REG_DWORD.
    [[nodiscard]] std::int32_t ReadInteger(std::wstring_view name) const;
    // REG_SZ or REG_EXPAND_SZ text up to its first null; "" when missing;
    // "Invalid data type for '%s'" for other types.
    [[nodiscard]] std::wstring ReadString(std::wstring_view name) const;
    // REG_MULTI_SZ: every text ends at a null; the closing null of a well-formed value gives
    // a last, empty item. A missing or empty value gives an empty list. Raises
    // "Error RegistryExt Get Data Failed on <name>" or "Error RegistryExt Invalid RegType on <name>".
    [[nodiscard]] std::vector<std::wstring> ReadStringList(std::wstring_view name) const;
    [[nodiscard]] std::vector<std::wstring> SubkeyNames() const;
    [[nodiscard]] std::vector<std::wstring> ValueNames() const;

    // Raise "Failed to set data for '%s'" when the write fails.
    void WriteInteger(std::wstring_view name, std::int32_t value);
    void WriteString(std::wstring_view name, std::wstring_view text);
    // Raises "Error RegistryExt Write Param <name>".
    void WriteStringList(std::wstring_view name, const std::vector<std::wstring>& list);
    // The type and bytes exactly as given, as a backup holds them; raises "Failed to set
    // data for '%s'", or for a REG_MULTI_SZ as WriteStringList does.
    void Write(std::wstring_view name, const RegistryValue& value);
    // Removes the value; a value that is still there afterwards (listed, if not readable)
    // could not be removed.
    [[nodiscard]] ValueDeletion DeleteValue(std::wstring_view name);
    // As DeleteValue; a value that could not be removed raises "Failed to delete value '%s'".
    // True when it was there and is gone.
    bool DeleteValueOrRaise(std::wstring_view name);
    // The value is there: readable, or listed among the key's values all the same.
    [[nodiscard]] bool ValueListed(std::wstring_view name) const;

private:
    RegKey(std::unique_ptr<RegistryKey> key, KeyPath path) : key_(std::move(key)), path_(std::move(path)) {}
    [[nodiscard]] static std::optional<RegKey> OpenWith(RegistryStore& store, RegistryRoot root, const KeyPath& path,
                                                        std::uint32_t access, bool create);

    std::unique_ptr<RegistryKey> key_;
    KeyPath path_;
};

// The integer of a value of a key opened for reading; a key that cannot be opened reads as a
// missing value: "Failed to get data for '%s'".
[[nodiscard]] std::int32_t ReadInteger(RegistryStore& store, RegistryRoot root, const KeyPath& path,
                                       std::wstring_view name);

// Whether a key is there. A key that cannot be opened may still be there, denied to the
// program: its parent lists it.
enum class KeyState { Present, Missing, Unreadable };
[[nodiscard]] KeyState StateOf(RegistryStore& store, RegistryRoot root, const KeyPath& key);

// The highest key on the way to `key` that does not exist: the one a write to `key` makes
// first. Empty when `key` exists; nullopt when a key on the way is there but cannot be read,
// so that nothing is known of it.
[[nodiscard]] std::optional<KeyPath> FirstMissingKey(RegistryStore& store, RegistryRoot root, const KeyPath& key);

}  // namespace quillmere::platform
