#pragma once

#include "platform/power_source.h"

namespace quillmere::platform {

// The power source on the real API: GetSystemPowerStatus, asked anew each time; a failed call
// counts as no battery.
class Win32PowerSource final : public PowerSource {
public:
    [[nodiscard]] bool BatteryPresent() override;
};

}  // namespace quillmere::platform
