#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace quillmere::e2e {

// Reads HKEY_LOCAL_MACHINE of the prefix the program ran in, to see what it wrote.
std::optional<DWORD> ReadDword(const std::wstring& key, const std::wstring& name);
std::optional<std::wstring> ReadString(const std::wstring& key, const std::wstring& name);
// The entries of a REG_MULTI_SZ value, up to the first empty one; nullopt when the value is
// missing or of another type.
std::optional<std::vector<std::wstring>> ReadStringList(const std::wstring& key, const std::wstring& name);
// A value's raw bytes, whatever its type; nullopt when it is missing.
std::optional<std::vector<BYTE>> ReadBytes(const std::wstring& key, const std::wstring& name);
bool KeyExists(const std::wstring& key);
bool ValueExists(const std::wstring& key, const std::wstring& name);

// Sets up the system before the program starts: a value of any type with these bytes
// (the key is created), a value removed, a key removed with everything under it.
bool WriteValue(const std::wstring& key, const std::wstring& name, DWORD type, const std::vector<BYTE>& data);
bool WriteText(const std::wstring& key, const std::wstring& name, DWORD type, const std::wstring& text);
void RemoveValue(const std::wstring& key, const std::wstring& name);
void RemoveKey(const std::wstring& key);

}  // namespace quillmere::e2e
