#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillmere::platform {

enum class RegistryRoot { LocalMachine, CurrentUser };

// Value types with the numbers Windows gives them.
namespace registry_type {
inline constexpr std::uint32_t kNone = 0;
inline constexpr std::uint32_t kString = 1;        // REG_SZ
inline constexpr std::uint32_t kExpandString = 2;  // REG_EXPAND_SZ
inline constexpr std::uint32_t kBinary = 3;        // REG_BINARY
inline constexpr std::uint32_t kDword = 4;         // REG_DWORD
inline constexpr std::uint32_t kMultiString = 7;   // REG_MULTI_SZ
inline constexpr std::uint32_t kQword = 11;        // REG_QWORD
}  // namespace registry_type

// Access masks the program uses.
namespace registry_access {
inline constexpr std::uint32_t kAllAccess64 = 0xF013F;  // KEY_ALL_ACCESS | KEY_WOW64_64KEY
inline constexpr std::uint32_t kRead = 0x20019;         // KEY_READ
inline constexpr std::uint32_t kWow64_64Key = 0x0100;   // KEY_WOW64_64KEY
inline constexpr std::uint32_t kSetValue = 0x0002;      // KEY_SET_VALUE
}  // namespace registry_access

// A value as the registry holds it: its type and its raw data bytes.
struct RegistryValue {
    std::uint32_t type = registry_type::kNone;
    std::vector<std::uint8_t> data;

    friend bool operator==(const RegistryValue&, const RegistryValue&) = default;
};

// An open key. Destroying it closes it.
class RegistryKey {
public:
    virtual ~RegistryKey() = default;

    // The value's type and bytes; nullopt when it does not exist or cannot be read.
    virtual std::optional<RegistryValue> Query(std::wstring_view name) const = 0;
    // False when the value cannot be written (key opened read-only, access denied, ...).
    virtual bool Set(std::wstring_view name, const RegistryValue& value) = 0;
    // False when the value did not exist or cannot be removed.
    virtual bool Delete(std::wstring_view name) = 0;
    // Subkey names in the registry's enumeration order.
    virtual std::vector<std::wstring> SubkeyNames() const = 0;
    // Value names in the registry's enumeration order.
    virtual std::vector<std::wstring> ValueNames() const = 0;
};

// Where keys come from: the real registry, or an in-memory one in tests.
class RegistryStore {
public:
    virtual ~RegistryStore() = default;

    // Opens `path` (relative to `root`, no leading backslash) with `access`; with
    // `create`, missing keys along the path are created. Null when the key cannot be opened.
    virtual std::unique_ptr<RegistryKey> Open(RegistryRoot root, std::wstring_view path, std::uint32_t access,
                                              bool create) = 0;
    // Removes the key with its values and every key under it (the 64-bit view). False when
    // it did not exist or could not be removed whole.
    virtual bool DeleteTree(RegistryRoot root, std::wstring_view path) = 0;
};

}  // namespace quillmere::platform
