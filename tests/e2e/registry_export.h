#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace quillmere::e2e {

// The registry as an administrator checks or undoes a change by hand: keys exported and
// .reg files merged with the system's console registry tool, reg.exe.

// A key and everything under it, as `reg export` wrote it, in a form that compares value
// for value whatever order or line breaks the tool chose: one line per key and per value
// ("name = type:bytes"), names in lower case, keys and values sorted. kAbsentKey when the
// key does not exist.
inline constexpr char kAbsentKey[] = "(no such key)\n";

// Exports a key under HKEY_LOCAL_MACHINE; fails the test when reg.exe cannot.
std::string ExportKey(const std::wstring& key);
// Each key's export, by key.
using RegistrySnapshot = std::map<std::wstring, std::string>;
RegistrySnapshot ExportKeys(const std::vector<std::wstring>& keys);

// The same form from the bytes of a .reg file, for the key under HKEY_LOCAL_MACHINE named
// by `key` as the file would hold it after a merge into an empty registry.
std::string CanonicalExport(std::string_view regFileBytes, const std::wstring& key);

// Merges a .reg file into the registry with `reg import`; true when reg.exe says it did.
[[nodiscard]] bool ImportRegFile(const std::filesystem::path& file);

// The text of a .reg file in the registry editor's format version 5: UTF-16LE bytes with
// a byte-order mark, CRLF line ends.
std::string RegFileBytes(const std::vector<std::wstring>& lines);

}  // namespace quillmere::e2e
