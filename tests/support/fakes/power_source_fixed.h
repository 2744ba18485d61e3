#pragma once

#include "platform/power_source.h"

namespace quillmere::platform {

// A power source whose answer the test sets; it counts the questions.
class FixedPowerSource final : public PowerSource {
public:
    explicit FixedPowerSource(bool batteryPresent = false) : batteryPresent_(batteryPresent) {}

    void SetBatteryPresent(bool batteryPresent) noexcept { batteryPresent_ = batteryPresent; }
    [[nodiscard]] int Questions() const noexcept { return questions_; }

    [[nodiscard]] bool BatteryPresent() override;

private:
    bool batteryPresent_;
    int questions_ = 0;
};

}  // namespace quillmere::platform
