#pragma once

#include <cstdint>

namespace quillmere::platform {

// Whether the computer has a battery: a laptop or a tablet, which hibernates when the battery
// runs low. Never throws: whatever cannot be learnt counts as no battery.
class PowerSource {
public:
    virtual ~PowerSource() = default;
    [[nodiscard]] virtual bool BatteryPresent() = 0;
};

// The battery flag of the system's power status: 128 says there is no system battery and 255
// that its state is unknown, which counts as none; any other value describes a battery.
[[nodiscard]] bool BatteryPresentFromFlag(std::uint8_t batteryFlag);

}  // namespace quillmere::platform
