#include "platform/local_clock_win32.h"

#include <windows.h>

namespace quillmere::platform {

LocalTime Win32LocalClock::Now() {
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
}

}  // namespace quillmere::platform
