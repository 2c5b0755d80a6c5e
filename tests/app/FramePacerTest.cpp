#include "app/FramePacer.h"

#include <gtest/gtest.h>

namespace app {
namespace {

using std::chrono::milliseconds;

TEST(FramePacer, EarlyFramesWaitOutTheirPeriodAndLateOnesDoNotCatchUp) {
    FramePacer pacer(milliseconds(16));
    const FramePacer::Clock::time_point t0{};
    pacer.Start(t0);
    // Frames done in 2 ms wait for the period: one start every 16 ms, no drift.
    EXPECT_EQ(t0 + milliseconds(16), pacer.Next(t0 + milliseconds(2)));
    EXPECT_EQ(t0 + milliseconds(32), pacer.Next(t0 + milliseconds(18)));
    // A frame that takes 40 ms lets the next start at once...
    EXPECT_EQ(t0 + milliseconds(72), pacer.Next(t0 + milliseconds(72)));
    // ...and the ones after it keep the period from there, not a burst to make up for it.
    EXPECT_EQ(t0 + milliseconds(88), pacer.Next(t0 + milliseconds(75)));
    // A frame ending exactly on its deadline starts the next at once.
    EXPECT_EQ(t0 + milliseconds(104), pacer.Next(t0 + milliseconds(104)));
}

}  // namespace
}  // namespace app
