#include "platform/power_source_win32.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace quillmere::platform {
namespace {

TEST(PowerSourceWin32, AgreesWithTheSystemsPowerStatus) {
    SYSTEM_POWER_STATUS status{};
    ASSERT_TRUE(::GetSystemPowerStatus(&status));
    // What this machine reports (Wine passes on the host's batteries, if any).
    ::testing::Test::RecordProperty("BatteryFlag", static_cast<int>(status.BatteryFlag));

    Win32PowerSource power;
    const bool first = power.BatteryPresent();
    EXPECT_EQ(first, BatteryPresentFromFlag(status.BatteryFlag));
    EXPECT_EQ(power.BatteryPresent(), first) << "the answer changed between two questions";
}

}  // namespace
}  // namespace quillmere::platform
