/*
 * Checks the life of a timer: it is registered, reports its elapsed time as its world steps, and
 * ends either completed or cancelled. Register takes no world, so a timer belongs to the world
 * made last, and only stepping that world moves it. In a frame the components' Update runs first
 * and the timers tick after it, which decides what a component sees. The Timer handle is used to
 * ask about the state and to cancel.
 */
#include "platform/services/TimerScheduler.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/World.h"

namespace platform {
namespace {

// Frames of a quarter second keep the elapsed times exact.
constexpr double kFrame = 0.25;

class TimerSchedulerTest : public testing::Test {
protected:
    World world;
    std::vector<std::string> log;

    // Logs both callbacks in one list, so their order can be checked too. to_string gives six
    // decimals and the first four characters keep two of them: 0.25 becomes "0.250000", then
    // "0.25". The timer runs on even if the caller drops the handle.
    Timer Start(float duration) {
        return TimerScheduler::Register(
            duration, [this] { log.push_back("done"); },
            [this](float elapsed) { log.push_back(std::to_string(elapsed).substr(0, 4)); });
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Step(kFrame);
    }
};

TEST_F(TimerSchedulerTest, UpdatesEachFrameThenTheFullDurationThenCompletesOnce) {
    Timer timer = Start(1);
    Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"0.25", "0.50", "0.75"}));
    EXPECT_FLOAT_EQ(0.25f, timer.GetTimeRemaining());
    EXPECT_FALSE(timer.IsDone());

    // Only the first of these four frames matters: it reaches 1 second, reports the full duration
    // and then completes. The other three must add nothing.
    Frames(4);
    EXPECT_EQ(log, (std::vector<std::string>{"0.25", "0.50", "0.75", "1.00", "done"}));
    EXPECT_TRUE(timer.IsDone());
    EXPECT_TRUE(timer.IsCompleted());
    EXPECT_EQ(0.0f, timer.GetTimeRemaining());
    EXPECT_EQ(0u, TimerScheduler::RunningCount());
}

TEST_F(TimerSchedulerTest, OvershootingFrameStillReportsTheDurationItself) {
    // The last update is held to the duration, so a callback that divides by it never gets a share
    // above 1.
    Start(0.6f);
    Frames(3);  // 0.25, 0.5, then 0.75 passes 0.6
    EXPECT_EQ(log, (std::vector<std::string>{"0.25", "0.50", "0.60", "done"}));
}

TEST_F(TimerSchedulerTest, ZeroDurationCompletesInTheNextFrame) {
    Start(0);
    EXPECT_TRUE(log.empty());
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"0.00", "done"}));
}

// Registers a timer from its Update in the first frame only.
class Registrar final : public Component {
public:
    std::vector<float>* updates = nullptr;
    Timer timer;
    void Update() override {
        if (!timer)
            timer = TimerScheduler::Register(
                1, [] {}, [this](float e) { updates->push_back(e); });
    }
};

TEST_F(TimerSchedulerTest, FrameThatRegistersTheTimerDoesNotCount) {
    std::vector<float> updates;
    world.CreateObject("Registrar")->AddComponent<Registrar>()->updates = &updates;
    // The timer is registered in Update, before the timers tick in the same frame. That tick must
    // pass it over, so its first report comes in frame 2 with 0.25 and not 0.5 in hand.
    Frames(1);
    EXPECT_TRUE(updates.empty());
    Frames(2);
    EXPECT_EQ(updates, (std::vector<float>{0.25f, 0.5f}));
}

TEST_F(TimerSchedulerTest, CancelledTimerNeverCompletes) {
    Timer timer = Start(1);
    Frames(2);
    timer.Cancel();
    Frames(10);
    EXPECT_EQ(log, (std::vector<std::string>{"0.25", "0.50"}));
    EXPECT_TRUE(timer.IsCancelled());
    // Done covers both ways to end; IsCompleted and IsCancelled tell them apart.
    EXPECT_TRUE(timer.IsDone());
    EXPECT_FALSE(timer.IsCompleted());
}

TEST_F(TimerSchedulerTest, CancelDuringTheLastUpdatePreventsTheCompletion) {
    // Declared before Register so that the update callback can refer to it. The handle is assigned
    // before the first frame, hence before any callback runs.
    Timer timer;
    bool completed = false;
    timer = TimerScheduler::Register(
        0.5f, [&] { completed = true; },
        [&](float elapsed) {
            // True in the second frame, at 0.5, when the update has been called but the completion
            // has not. The scheduler has to look at the timer's state again between the two.
            if (elapsed >= 0.5f) timer.Cancel();
        });
    Frames(4);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(timer.IsCancelled());
}

// Reads a timer's time remaining in every Update, which runs before the timers tick.
class RemainingReader final : public Component {
public:
    // Both pointers are borrowed from the test and used unchecked, so they must be set before the
    // first frame and stay valid while the world steps.
    const Timer* timer = nullptr;
    std::vector<float>* seen = nullptr;
    void Update() override { seen->push_back(timer->GetTimeRemaining()); }
};

TEST_F(TimerSchedulerTest, TimeRemainingAfterACancelHoldsUntilStartPlusDuration) {
    Timer timer = Start(1);
    // Gets one entry a frame: the full 1 before the first tick, 0.75 twice after the cancel, then
    // 0 in the fourth frame, whose clock already stands at 1.
    std::vector<float> seenInUpdate;
    world.CreateObject("Reader")->AddComponent<RemainingReader>([&](RemainingReader& r) {
        r.timer = &timer;
        r.seen = &seenInUpdate;
    });
    Frames(1);
    timer.Cancel();
    // 1 less the 0.25 that had passed. The value is fixed at the cancel and does not count down.
    EXPECT_FLOAT_EQ(0.75f, timer.GetTimeRemaining());
    Frames(2);  // 0.75 s since the start
    EXPECT_FLOAT_EQ(0.75f, timer.GetTimeRemaining());
    Frames(1);  // 1 s: the timer would have ended now
    EXPECT_EQ(0.0f, timer.GetTimeRemaining());
    // Code running in that frame before the timers tick sees 0 already.
    EXPECT_EQ(seenInUpdate, (std::vector<float>{1.0f, 0.75f, 0.75f, 0.0f}));
}

TEST_F(TimerSchedulerTest, TimeScaleZeroFreezesTheTimer) {
    Timer timer = Start(1);
    Frames(2);
    world.SetTimeScale(0);
    Frames(20);
    EXPECT_FLOAT_EQ(0.5f, timer.GetTimeRemaining());
    EXPECT_FALSE(timer.IsDone());

    // A cancel while frozen holds its value for as long as the game clock stands still.
    Timer other = Start(0.25f);
    other.Cancel();
    Frames(5);
    EXPECT_FLOAT_EQ(0.25f, other.GetTimeRemaining());

    world.SetTimeScale(1);
    // The timer had 0.5 left, exactly two frames. The cancelled one was started at 0.5 on the game
    // clock with 0.25 to run, so its end at 0.75 has passed as well.
    Frames(2);
    EXPECT_TRUE(timer.IsCompleted());
    EXPECT_EQ(0.0f, other.GetTimeRemaining());
}

TEST_F(TimerSchedulerTest, CancellingAnEmptyOrFinishedTimerDoesNothing) {
    // An empty handle takes a cancel without effect and counts as done, so code that waits for a
    // timer need not check first whether one was ever started.
    Timer empty;
    empty.Cancel();
    TimerScheduler::Cancel(empty);
    EXPECT_FALSE(empty);
    EXPECT_TRUE(empty.IsDone());
    EXPECT_FALSE(empty.IsCancelled());
    EXPECT_EQ(0.0f, empty.GetTimeRemaining());

    Timer finished = Start(0.25f);
    Frames(1);
    finished.Cancel();
    EXPECT_TRUE(finished.IsCompleted());
    EXPECT_FALSE(finished.IsCancelled());
    EXPECT_EQ(0.0f, finished.GetTimeRemaining());

    // Cancelled before any tick, it keeps the full 1. Had the second cancel measured again after
    // one frame, the answer would be 0.75.
    Timer cancelled = Start(1);
    cancelled.Cancel();
    Frames(1);
    cancelled.Cancel();  // a second cancel keeps the first one's value
    EXPECT_FLOAT_EQ(1.0f, cancelled.GetTimeRemaining());
}

TEST_F(TimerSchedulerTest, CancelAllStopsEveryRunningTimer) {
    Timer a = Start(1);
    Timer b = Start(2);
    Frames(1);
    TimerScheduler::CancelAll();
    Frames(10);
    EXPECT_TRUE(a.IsCancelled());
    EXPECT_TRUE(b.IsCancelled());
    // One update from each timer in the first frame; the ten frames after it would have taken both
    // past their ends.
    EXPECT_EQ(log, (std::vector<std::string>{"0.25", "0.25"}));
}

TEST_F(TimerSchedulerTest, TimerOfADestroyedOwnerIsCancelled) {
    GameObject* owner = world.CreateObject("Owner");
    bool completed = false;
    // The empty braces stand for no update callback. Without the owner's end the timer would
    // complete in the fourth of the eight frames.
    Timer timer = TimerScheduler::Register(
        1, [&] { completed = true; }, {}, owner);
    world.Destroy(owner);
    Frames(8);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(timer.IsCancelled());
}

TEST_F(TimerSchedulerTest, TimersGoWithTheirWorldAndANewWorldGetsItsOwn) {
    bool oldOneRan = false;
    {
        // The newer world takes the timer and drops it when the block ends, so stepping the
        // fixture's world must not run it.
        World other;
        TimerScheduler::Register(0.25f, [&] { oldOneRan = true; });
    }
    Frames(4);
    EXPECT_FALSE(oldOneRan);

    // Worlds made one after another usually share an address; each still ticks its timers.
    std::optional<World> fresh;
    for (int round = 0; round < 2; ++round) {
        fresh.emplace();
        bool ran = false;
        TimerScheduler::Register(0.25f, [&] { ran = true; });
        fresh->Step(kFrame);
        EXPECT_TRUE(ran) << "round " << round;
        // The world goes while ran is still alive, so no timer outlasts the flag it refers to.
        fresh.reset();
    }
}

}  // namespace
}  // namespace platform
