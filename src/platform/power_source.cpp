#include "platform/power_source.h"

namespace quillmere::platform {
namespace {

constexpr std::uint8_t kNoSystemBattery = 128;
constexpr std::uint8_t kUnknownStatus = 255;

}  // namespace

bool BatteryPresentFromFlag(std::uint8_t batteryFlag) {
    return batteryFlag != kNoSystemBattery && batteryFlag != kUnknownStatus;
}

}  // namespace quillmere::platform
