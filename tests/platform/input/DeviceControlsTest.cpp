#include "platform/input/DeviceControls.h"

#include <gtest/gtest.h>

// A gamepad stick's dead zone: small travel reads as none, the rest is rescaled to reach 1.
namespace platform {
namespace {

TEST(DeviceControls, TheDeadZoneSwallowsSmallTravelAndRescalesTheRest) {
    struct Case {
        float raw, expected;
    };
    const Case cases[] = {{0, 0},         {0.2f, 0}, {-0.19f, 0}, {0.6f, 0.5f},
                          {-0.6f, -0.5f}, {1, 1},    {-1, -1},    {1.2f, 1}};
    for (const Case& c : cases)
        EXPECT_NEAR(DeviceControls::ApplyDeadZone(c.raw), c.expected, 1e-6f) << c.raw;
}

}  // namespace
}  // namespace platform
