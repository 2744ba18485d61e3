#pragma once

#include <string>
#include <string_view>

#include "platform/registry_store.h"

namespace quillmere::app {

// What decides, with or without the window, whether the program may run on this system.

// The 32-bit program's word on 64-bit Windows.
inline constexpr wchar_t kSixtyFourBitWindowsMessage[] =
    L"Эта версия Quillmere работает только в 32-разрядной Windows. Для 64-разрядной Windows запустите quillmere64.exe.";
inline constexpr wchar_t kLowestWindowsVersion[] = L"6.1";

struct WindowsEdition {
    std::wstring version;  // "CurrentVersion", "6.1" on Windows 7
    bool server = false;
};

// The version and edition as the registry names them. A value of the wrong type raises AppError.
[[nodiscard]] WindowsEdition ReadWindowsEdition(platform::RegistryStore& registry);

// The version is compared as text, code unit by code unit, as the program always has.
[[nodiscard]] bool WindowsVersionSupported(std::wstring_view version);

// The mutex every copy of a program file shares: one copy at a time runs.
[[nodiscard]] std::wstring InstanceMutexName(std::wstring_view applicationTitle);

}  // namespace quillmere::app
