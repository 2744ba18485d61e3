#pragma once

#include <string>
#include <string_view>

namespace quillmere::platform {

// A registry key's path below its root, as the registry takes it: without the leading
// backslash some writers put before it to mark it absolute. Made once, wherever a path comes
// from (the catalogue, a backup file, a caller), and compared as the registry compares
// names: without regard to case.
class KeyPath {
public:
    KeyPath() = default;
    // Implicit: every path a caller writes names a key the same way.
    KeyPath(std::wstring_view path);                                         // NOLINT(google-explicit-constructor)
    KeyPath(const wchar_t* path) : KeyPath(std::wstring_view(path)) {}       // NOLINT(google-explicit-constructor)
    KeyPath(const std::wstring& path) : KeyPath(std::wstring_view(path)) {}  // NOLINT(google-explicit-constructor)

    [[nodiscard]] const std::wstring& Text() const noexcept { return text_; }
    [[nodiscard]] bool Empty() const noexcept { return text_.empty(); }
    // The key above it; empty for a key right below the root.
    [[nodiscard]] KeyPath Parent() const;
    // Its last name: "SysMain" of "SYSTEM\CurrentControlSet\services\SysMain".
    [[nodiscard]] std::wstring_view LastName() const;
    // It is `outer` or lies under it.
    [[nodiscard]] bool Within(const KeyPath& outer) const;

    friend bool operator==(const KeyPath& left, const KeyPath& right);

private:
    std::wstring text_;
};

}  // namespace quillmere::platform
