#include "platform/local_machine_win32.h"

#include <windows.h>

namespace quillmere::platform {

std::wstring Win32LocalMachine::ComputerName() {
    wchar_t name[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD length = MAX_COMPUTERNAME_LENGTH + 1;
    if (!::GetComputerNameW(name, &length)) return {};
    return std::wstring(name, length);
}

LocalTime Win32LocalMachine::Now() {
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
}

std::uint16_t Win32LocalMachine::DisplayLanguage() { return ::GetUserDefaultUILanguage(); }

}  // namespace quillmere::platform
