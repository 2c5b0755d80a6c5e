/*
 * Checks the clocks a World advances on each Step: game time, which is capped per frame and
 * scaled, and real time, which is neither. A test makes a World, steps it with chosen durations
 * and reads the results from it or through the static Time functions, which follow that same
 * World.
 */
#include "platform/core/Time.h"

#include <gtest/gtest.h>

#include "platform/core/CoreTestSupport.h"

namespace platform {
namespace {

using namespace coretest;

TEST(TimeTest, FrameTimeIsTheCappedRealDurationTimesTheScale) {
    struct Case {
        double real;
        float scale;
        double delta;
    };
    // The cap comes before the scale: 1 s at half speed gives 1/3 * 0.5 = 1/6, where scaling first
    // and capping after would give 1/3.
    const Case cases[] = {
        {kFrame, 1, kFrame},   {0.25, 1, 0.25},
        {1.0 / 3, 1, 1.0 / 3}, {1.0, 1, 1.0 / 3},
        {10.0, 1, 1.0 / 3},    {kFrame, 0.5f, kFrame / 2},
        {1.0, 0.5f, 1.0 / 6},  {kFrame, 2, 2 * kFrame},
        {kFrame, 0, 0},        {0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "real " << c.real << " scale " << c.scale);
        World world;
        world.SetTimeScale(c.scale);
        world.Step(c.real);
        world.Step(c.real);
        EXPECT_NEAR(world.DeltaTime(), c.delta, 1e-6);
        EXPECT_NEAR(Time::DeltaTime(), c.delta, 1e-6);
        EXPECT_NEAR(world.GameTime(), 2 * c.delta, 1e-6);
        EXPECT_NEAR(world.TimeSinceSceneLoad(), 2 * c.delta, 1e-6);
        EXPECT_NEAR(world.RealTime(), 2 * c.real, 1e-9);  // never capped nor scaled
        EXPECT_NEAR(world.UnscaledDeltaTime(), c.real, 1e-6);
        EXPECT_EQ(world.FrameCount(), 2u);
    }
}

TEST(TimeTest, ScaleZeroFreezesTheGameClockButNotRealTime) {
    World world;
    world.Step(kFrame);
    Time::SetScale(0);
    for (int i = 0; i < 10; ++i) world.Step(kFrame);
    EXPECT_NEAR(Time::GameTime(), kFrame, 1e-6);
    // One moving frame and ten frozen ones: real time counts all eleven, game time only the first.
    EXPECT_NEAR(Time::RealTime(), 11 * kFrame, 1e-6);
    EXPECT_EQ(Time::DeltaTime(), 0);
    Time::SetScale(-3);  // a negative scale means frozen, not backwards
    EXPECT_EQ(Time::Scale(), 0);
}

TEST(TimeTest, SmoothedFrameTimeFollowsTheFrameTimeWithoutJumping) {
    World world;
    for (int i = 0; i < 30; ++i) world.Step(kFrame);
    EXPECT_NEAR(world.SmoothDeltaTime(), kFrame, 1e-6);
    // A single long frame must pull the smoothed value up only part of the way; normal frames then
    // bring it back.
    world.Step(0.2);
    EXPECT_GT(world.SmoothDeltaTime(), kFrame);
    EXPECT_LT(world.SmoothDeltaTime(), 0.2);
    for (int i = 0; i < 60; ++i) world.Step(kFrame);
    EXPECT_NEAR(world.SmoothDeltaTime(), kFrame, 1e-4);
}

}  // namespace
}  // namespace platform
