#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/registry_store.h"

namespace quillmere::persistence {

// One value line of a registry editor's file: the data it sets, or none for the value's
// removal ("Name"=-).
struct RegFileValue {
    std::wstring name;  // empty: the key's default value, "@"
    std::optional<platform::RegistryValue> data;

    friend bool operator==(const RegFileValue&, const RegFileValue&) = default;
};

// One section: a key and its value lines, or the key's removal with everything under it
// ([-KEY]).
struct RegFileKey {
    std::wstring path;  // from the root's full name: "HKEY_LOCAL_MACHINE\SYSTEM\..."
    bool removed = false;
    std::vector<RegFileValue> values;

    friend bool operator==(const RegFileKey&, const RegFileKey&) = default;
};

struct RegFileContent {
    std::vector<std::wstring> comments;  // lines before the first key, without their ";"
    std::vector<RegFileKey> keys;
    std::vector<std::wstring> closingComments;  // comment lines after the last key and value

    friend bool operator==(const RegFileContent&, const RegFileContent&) = default;
};

// The file as the registry editor writes and merges it: "Windows Registry Editor Version
// 5.00", UTF-16LE with a byte-order mark, CRLF line ends. Strings that end in one null and
// hold no other are written quoted, four-byte REG_DWORDs as dword:, everything else as the
// hex bytes of its type, so that merging it gives back each value's type and bytes exactly.
[[nodiscard]] std::vector<std::uint8_t> EncodeRegFile(const RegFileContent& content);

// The content of such a file; nullopt for any other file and for one with a line that is
// not a header, a comment, a key or a value line of these forms.
[[nodiscard]] std::optional<RegFileContent> DecodeRegFile(const std::vector<std::uint8_t>& bytes);

}  // namespace quillmere::persistence
