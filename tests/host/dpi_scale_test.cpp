#include "platform/toolkit/dpi_scale.h"

#include <gtest/gtest.h>

namespace quillmere::toolkit {
namespace {

struct Scaling {
    int from;
    int dpi;
    int expected;
};

TEST(DpiScale, DesignToDeviceRoundsHalvesAwayFromZero) {
    const Scaling cases[] = {
        {447, 96, 447},
        {447, 144, 671},
        {552, 144, 828},
        {447, 120, 559},
        {21, 144, 32},
        {2, 120, 3},
        {1, 120, 1},
        {0, 144, 0},
        {16, 192, 32},
        {-16, 144, -24},
        // Font heights: -13 (10 points) and -12 (9 points) at 150 % and 125 %.
        {-13, 144, -20},
        {-12, 144, -18},
        {-13, 120, -16},
        {-12, 120, -15},
        // A resolution the system cannot have counts as 96.
        {447, 0, 447},
    };
    for (const Scaling& scaling : cases) {
        EXPECT_EQ(ToDevicePixels(scaling.from, scaling.dpi), scaling.expected) << scaling.from << " at " << scaling.dpi;
    }
}

TEST(DpiScale, DeviceToDesignRoundsToTheNearestForPositions) {
    const Scaling cases[] = {
        {671, 144, 447}, {7, 144, 5}, {3, 144, 2}, {-3, 144, -2}, {30, 144, 20}, {10, 96, 10}, {10, -1, 10},
    };
    for (const Scaling& scaling : cases) {
        EXPECT_EQ(ToDesignPixels(scaling.from, scaling.dpi), scaling.expected) << scaling.from << " at " << scaling.dpi;
    }
}

TEST(DpiScale, MeasuredExtentsRoundUp) {
    const Scaling cases[] = {
        // Widths measured at 150 % for "Quillmere 1.0.0" and two long labels.
        {136, 144, 91}, {505, 144, 337}, {553, 144, 369}, {135, 144, 90}, {100, 120, 80},
        {101, 120, 81}, {88, 96, 88},    {0, 144, 0},     {23, 144, 16},
    };
    for (const Scaling& scaling : cases) {
        EXPECT_EQ(ToDesignPixelsCovering(scaling.from, scaling.dpi), scaling.expected)
            << scaling.from << " at " << scaling.dpi;
    }
}

TEST(DpiScale, ARoundTripOfAMeasuredExtentNeverCutsIt) {
    for (const int dpi : {96, 120, 144, 168, 192, 240, 288}) {
        for (int measured = 0; measured <= 2000; ++measured) {
            const int design = ToDesignPixelsCovering(measured, dpi);
            ASSERT_GE(ToDevicePixels(design, dpi), measured) << measured << " at " << dpi;
            // Not more than the one design pixel the rounding up may add.
            ASSERT_LE(design, ToDesignPixels(measured, dpi) + 1) << measured << " at " << dpi;
        }
    }
}

}  // namespace
}  // namespace quillmere::toolkit
