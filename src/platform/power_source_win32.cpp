#include "platform/power_source_win32.h"

#include <windows.h>

namespace quillmere::platform {

bool Win32PowerSource::BatteryPresent() {
    SYSTEM_POWER_STATUS status{};
    if (!::GetSystemPowerStatus(&status)) return false;
    return BatteryPresentFromFlag(status.BatteryFlag);
}

}  // namespace quillmere::platform
