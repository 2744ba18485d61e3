#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace quillmere::e2e {

// Reads HKEY_LOCAL_MACHINE of the prefix the program ran in, to see what it wrote.
std::optional<DWORD> ReadDword(const std::wstring& key, const std::wstring& name);
std::optional<std::wstring> ReadString(const std::wstring& key, const std::wstring& name);
bool KeyExists(const std::wstring& key);
bool ValueExists(const std::wstring& key, const std::wstring& name);

}  // namespace quillmere::e2e
