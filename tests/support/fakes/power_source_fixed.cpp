/*
 * Returns the test's battery answer and counts each question asked.
 */
#include "support/fakes/power_source_fixed.h"

namespace quillmere::platform {

bool FixedPowerSource::BatteryPresent() {
    ++questions_;
    return batteryPresent_;
}

}  // namespace quillmere::platform
