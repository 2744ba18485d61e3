#include "platform/power_source.h"

#include <gtest/gtest.h>

#include "support/fakes/power_source_fixed.h"

namespace quillmere::platform {
namespace {

TEST(PowerSource, TheBatteryFlagSaysWhetherThereIsABattery) {
    const struct {
        int flag;
        bool battery;
    } cases[] = {
        {0, true},     // between low and high, not charging
        {1, true},     // high
        {2, true},     // low
        {4, true},     // critical
        {8, true},     // charging
        {9, true},     // high and charging
        {128, false},  // no system battery
        {255, false},  // unknown status
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BatteryPresentFromFlag(static_cast<std::uint8_t>(c.flag)), c.battery) << c.flag;
    }
}

TEST(PowerSource, TheFixedOneAnswersWhatTheTestSetsAndCountsTheQuestions) {
    FixedPowerSource power;
    EXPECT_FALSE(power.BatteryPresent());
    power.SetBatteryPresent(true);
    EXPECT_TRUE(power.BatteryPresent());
    EXPECT_EQ(power.Questions(), 2);
    EXPECT_TRUE(FixedPowerSource(true).BatteryPresent());
}

}  // namespace
}  // namespace quillmere::platform
