/*
 * Checks that a call made with a delay runs once, by the game clock, when its world is stepped.
 * The tests make calls through static functions that take no world, so a call lands in the world
 * made last: the fixture's own, or a newer one while that lives. Frames drives the clock in
 * quarter seconds, and what Record appends to the shared log shows which calls ran and in what
 * order.
 */
#include "platform/services/DelayedCall.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/services/TimerScheduler.h"

namespace platform {
namespace {

// A quarter has an exact binary form, so two frames make exactly 0.5 and the tests can count
// frames to the one where a call is due.
constexpr double kFrame = 0.25;

class DelayedCallTest : public testing::Test {
protected:
    World world;
    std::vector<std::string> log;

    std::function<void()> Record(std::string name) {
        return [this, name] { log.push_back(name); };
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Step(kFrame);
    }
};

TEST_F(DelayedCallTest, RunsOnceInTheFrameTheDelayHasPassed) {
    DelayedCallHandle handle = DelayedCall::After(0.5f, Record("call"));
    EXPECT_TRUE(handle.Pending());
    Frames(1);
    EXPECT_TRUE(log.empty());
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"call"}));
    EXPECT_FALSE(handle.Pending());
    Frames(5);
    EXPECT_EQ(1u, log.size());
}

// 1/60 has no exact binary form, so a running sum of 60 steps can miss 1 by a rounding error. The
// call must still come on the 60th step, neither one earlier nor one later.
TEST_F(DelayedCallTest, SixtyFramesOfASixtiethMakeOneSecond) {
    DelayedCall::After(1, Record("call"));
    for (int i = 0; i < 59; ++i) world.Step(1.0 / 60);
    EXPECT_TRUE(log.empty());
    world.Step(1.0 / 60);
    EXPECT_EQ(1u, log.size());
}

TEST_F(DelayedCallTest, CallsDueTogetherRunInTheOrderTheyWereMade) {
    DelayedCall::After(0.5f, Record("b"));
    DelayedCall::After(0.25f, Record("a"));
    DelayedCall::After(0.5f, Record("c"));
    // Frame 1 reaches 0.25 and runs a, though b was made first; frame 2 reaches 0.5 and runs b and
    // c in the order they were made.
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(DelayedCallTest, StandsStillWhileTheTimeScaleIsZero) {
    DelayedCall::After(0.5f, Record("call"));
    Frames(1);
    world.SetTimeScale(0);
    Frames(20);
    EXPECT_TRUE(log.empty());
    world.SetTimeScale(1);
    Frames(1);
    EXPECT_EQ(1u, log.size());
}

// Schedules a call with no delay from its first Update.
class Scheduler final : public Component {
public:
    std::vector<std::uint64_t>* ranInFrame = nullptr;
    bool scheduled = false;
    void Update() override {
        if (scheduled) return;
        scheduled = true;
        // The frame number is read when the call runs, not when it is made, so the list shows the
        // frame of the run.
        DelayedCall::After(0, [this] { ranInFrame->push_back(gameObject().world().FrameCount()); });
    }
};

TEST_F(DelayedCallTest, CallNeverRunsInTheFrameThatMadeIt) {
    std::vector<std::uint64_t> ranInFrame;
    world.CreateObject("Scheduler")->AddComponent<Scheduler>()->ranInFrame = &ranInFrame;
    Frames(3);
    EXPECT_EQ(ranInFrame, (std::vector<std::uint64_t>{2}));
}

TEST_F(DelayedCallTest, CallMadeByACallRunsInALaterFrame) {
    DelayedCall::After(0.25f, [this] {
        log.push_back("first");
        // A zero delay still waits for the next frame; run at once, such calls could keep one
        // frame going forever.
        DelayedCall::After(0, Record("second"));
    });
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
}

TEST_F(DelayedCallTest, FirstCallOfAWorldMayBeMadeFromAnotherServicesFrameHook) {
    // The timer's hook runs while the world walks its hooks; the delayed-call hook is added
    // in the middle of that walk.
    TimerScheduler::Register(0.25f, [this] { DelayedCall::After(0.25f, Record("call")); });
    Frames(1);
    EXPECT_TRUE(log.empty());
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"call"}));
}

TEST_F(DelayedCallTest, CancelledCallsDoNotRun) {
    DelayedCallHandle a = DelayedCall::After(0.25f, Record("a"));
    DelayedCall::After(0.25f, [&] {
        log.push_back("b cancels c");
        DelayedCall::CancelAll();
    });
    DelayedCallHandle c = DelayedCall::After(0.25f, Record("c"));
    DelayedCall::Cancel(a);
    DelayedCall::Cancel(a);
    DelayedCall::Cancel(DelayedCallHandle{});
    EXPECT_FALSE(a.Pending());
    // Three calls less a. The repeated cancel and the empty handle must not lower the count again.
    EXPECT_EQ(2u, DelayedCall::PendingCount());

    // All are due in frame 1, but b runs before c and its CancelAll must stop c within that same
    // pass.
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"b cancels c"}));
    EXPECT_FALSE(c.Pending());
    EXPECT_EQ(0u, DelayedCall::PendingCount());
}

TEST_F(DelayedCallTest, CallOfADestroyedOwnerIsDropped) {
    GameObject* owner = world.CreateObject("Owner");
    // Due in the third frame, which leaves the second for the owner to go.
    DelayedCallHandle handle = DelayedCall::After(0.75f, Record("call"), owner);
    Frames(1);
    world.Destroy(owner);  // gone at the end of the next frame, before the call is due
    Frames(4);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(handle.Pending());
}

TEST_F(DelayedCallTest, CallsGoWithTheirWorldAndANewWorldGetsItsOwn) {
    {
        World other;
        DelayedCall::After(0.25f, Record("old world"));
    }
    Frames(4);
    EXPECT_TRUE(log.empty());

    // The optional builds each world in the same storage, so both have one address. Anything kept
    // by address from the first round would be mistaken for the second world's.
    std::optional<World> fresh;
    for (int round = 0; round < 2; ++round) {
        fresh.emplace();
        DelayedCall::After(0.25f, Record("round"));
        fresh->Step(kFrame);
        fresh.reset();
    }
    EXPECT_EQ(log, (std::vector<std::string>{"round", "round"}));
}

}  // namespace
}  // namespace platform
