/*
 * Checks the mission tracker: its countdown text, its kill counts and the single way in which each
 * mission ends. A test sets a target and a time limit through MissionTest, adds a tracker, then
 * kills NPCs or the player and steps frames at 60 a second. WonRecorder collects the end events,
 * and the tracker's state tells which end was taken. The first end reached stands, whatever
 * happens after it.
 */
#include "mission/TargetHandler.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "mission/MissionTestSupport.h"
#include "platform/core/Component.h"
#include "platform/core/World.h"

namespace {

using mission::TargetHandler;
using missiontest::MissionTest;
using missiontest::WonRecorder;
using State = TargetHandler::MissionState;

struct TimerTextCase {
    std::int64_t limit;
    int frames;
    const char* expected;
};

TEST(TargetHandlerTest, TimerTextCountsDownInWholeMinutesAndSeconds) {
    // Fractions of a second are dropped: 60 seconds less 1830 frames, or 30.5 seconds, leave 29.5
    // and read 00:29. There is no hours part, so 3725 seconds read 62:04 after one frame.
    const TimerTextCase cases[] = {
        {90, 1, "01:29"},    {60, 1, "00:59"},   {60, 1830, "00:29"},
        {60, 3600, "00:00"}, {3725, 1, "62:04"}, {125, 61, "02:03"},
    };
    for (const TimerTextCase& c : cases) {
        MissionTest test({{5, c.limit}});
        TargetHandler* tracker = test.AddTracker();
        EXPECT_EQ(MissionTest::TextOf(tracker->TimmerText), "scene text") << "before any update";
        EXPECT_EQ(MissionTest::TextOf(tracker->PlayerKillsText), "0/5");
        test.Step(c.frames);
        EXPECT_EQ(MissionTest::TextOf(tracker->TimmerText), c.expected)
            << c.limit << " s after " << c.frames << " frames";
    }
}

TEST(TargetHandlerTest, TimeOutRaisesLostOnceWithTheCountsSoFar) {
    MissionTest test({{5, 60}});
    TargetHandler* tracker = test.AddTracker();
    WonRecorder recorder;
    test.Kill(false, true);
    test.Kill();
    test.RunFor(59.9);
    EXPECT_TRUE(recorder.raises.empty());
    test.RunFor(0.1);
    ASSERT_EQ(recorder.raises.size(), 1u);
    EXPECT_EQ(recorder.raises[0].kills, 2);
    EXPECT_EQ(recorder.raises[0].headshots, 1);
    EXPECT_EQ(recorder.raises[0].timeRemaining, 0.0f);
    EXPECT_FALSE(recorder.raises[0].isWon);
    EXPECT_EQ(tracker->State(), State::TimedOut);

    // Kills after the time-out count but end nothing.
    test.KillHostiles(3);
    // Longer than the two seconds a win takes to be raised, so a win wrongly started by the fifth
    // kill would be seen here.
    test.RunFor(3);
    EXPECT_EQ(recorder.raises.size(), 1u);
}

TEST(TargetHandlerTest, TimeLimitZeroLosesInTheFirstFrame) {
    MissionTest test({{5, 0}});
    test.AddTracker();
    WonRecorder recorder;
    test.Step(1);
    ASSERT_EQ(recorder.raises.size(), 1u);
    EXPECT_FALSE(recorder.raises[0].isWon);
}

struct WonCase {
    double secondsLeftAtKill;
    float expectedRemaining;
};

TEST(TargetHandlerTest, WonIsRaisedTwoSecondsAfterTheDecidingKillWithTheTimeLeftThen) {
    // The remaining time is frozen at the kill; 2 seconds or less left reads 0 at the raise.
    const WonCase cases[] = {{40, 40}, {2.5, 2.5f}, {2, 0}, {1.5, 0}};
    for (const WonCase& c : cases) {
        SCOPED_TRACE(c.secondsLeftAtKill);
        MissionTest test({{5, 100}});
        TargetHandler* tracker = test.AddTracker();
        WonRecorder recorder;
        // Leaves the wanted time on the clock: for 2.5 seconds left, 97.5 of the 100 are run.
        test.RunFor(100 - c.secondsLeftAtKill);
        test.Kill(false, true);
        test.Kill(false, true);
        test.KillHostiles(3);
        EXPECT_EQ(MissionTest::TextOf(tracker->PlayerKillsText), "5/5");
        EXPECT_EQ(MissionTest::TextOf(tracker->TimmerText), "");
        EXPECT_EQ(tracker->State(), State::TargetReached);

        // At 60 frames a second the wait lasts 120 frames, so nothing may be raised after 119 and
        // the next frame has to raise it.
        test.Step(119);
        EXPECT_TRUE(recorder.raises.empty()) << "raised before 2 seconds had passed";
        EXPECT_EQ(MissionTest::TextOf(tracker->TimmerText), "") << "the timer stays stopped";
        test.Step(1);
        ASSERT_EQ(recorder.raises.size(), 1u);
        EXPECT_EQ(recorder.raises[0].kills, 5);
        EXPECT_EQ(recorder.raises[0].headshots, 2);
        EXPECT_NEAR(recorder.raises[0].timeRemaining, c.expectedRemaining, 1e-3);
        EXPECT_TRUE(recorder.raises[0].isWon);
        EXPECT_EQ(tracker->State(), State::Won);

        // Nothing more, not even when the time limit passes.
        test.RunFor(c.secondsLeftAtKill + 1);
        EXPECT_EQ(recorder.raises.size(), 1u);
    }
}

TEST(TargetHandlerTest, GoodNPCDeathsCountApartFromTheTarget) {
    // With a target of 2, the two good NPC deaths would win the mission if they counted toward it.
    MissionTest test({{2, 100}});
    TargetHandler* tracker = test.AddTracker();
    WonRecorder recorder;
    EXPECT_EQ(MissionTest::TextOf(tracker->EnemyKillsText), "scene text");
    test.Kill(true, false);
    test.Kill(true, true);
    EXPECT_EQ(tracker->myteamkills, 2);
    EXPECT_EQ(tracker->targetAchived, 0);
    EXPECT_EQ(tracker->headshots, 1) << "a headshot on a good NPC still counts as one";
    EXPECT_TRUE(test.LogMentions("headshots:1"));
    EXPECT_EQ(MissionTest::TextOf(tracker->EnemyKillsText), "Enemy Kills: 2");
    EXPECT_EQ(MissionTest::TextOf(tracker->PlayerKillsText), "0/2");
    test.RunFor(3);
    EXPECT_TRUE(recorder.raises.empty());
    EXPECT_EQ(tracker->State(), State::Running);
    EXPECT_EQ(MissionTest::TextOf(tracker->TimmerText), "01:37") << "the timer runs on";
}

TEST(TargetHandlerTest, KillsAfterTheTargetAreCountedButEndNothing) {
    MissionTest test({{5, 100}});
    TargetHandler* tracker = test.AddTracker();
    WonRecorder recorder;
    test.KillHostiles(5);
    test.RunFor(1);
    test.Kill();  // during the wait: the raise reports it
    // The count is read when the event is raised and not at the deciding kill, so it reports 6 for
    // a target of 5.
    test.RunFor(1);
    ASSERT_EQ(recorder.raises.size(), 1u);
    EXPECT_EQ(recorder.raises[0].kills, 6);
    test.KillHostiles(2);  // after the raise
    test.RunFor(5);
    EXPECT_EQ(recorder.raises.size(), 1u);
    EXPECT_EQ(MissionTest::TextOf(tracker->PlayerKillsText), "8/5");
}

// Kills one NPC from its Update or LateUpdate in the first frame whose game clock has reached
// `at`: before or after the timer scheduler's pass of that frame.
class KillAtTime final : public platform::Component {
public:
    double at = 0;
    bool late = false;
    // Has to be set before the clock reaches the chosen time, because calling an empty
    // std::function throws.
    std::function<void()> kill;

    void Update() override {
        if (!late) Check();
    }
    void LateUpdate() override {
        if (late) Check();
    }

private:
    void Check() {
        // The small tolerance lets a clock summed from frame times count as having arrived when
        // rounding leaves it a hair short. Without it the kill could slip to the next frame and
        // miss the timer's.
        if (done_ || gameObject().world().GameTime() < at - 1e-6) return;
        done_ = true;
        kill();
    }
    bool done_ = false;
};

TEST(TargetHandlerTest, TimerCompletingInTheDecidingKillsFrameGivesOneEnd) {
    for (bool killAfterTimers : {false, true}) {
        SCOPED_TRACE(killAfterTimers ? "kill after the timer's pass" : "kill before it");
        // One kill wins and one second is the limit, so a kill at 1 second falls in the very frame
        // in which the time runs out.
        MissionTest test({{1, 1}});
        test.AddTracker();
        WonRecorder recorder;
        test.world().CreateObject("Killer")->AddComponent<KillAtTime>([&](KillAtTime& k) {
            k.at = 1;
            k.late = killAfterTimers;
            k.kill = [&test] { test.Kill(); };
        });
        test.RunFor(4);
        ASSERT_EQ(recorder.raises.size(), 1u);
        // The first end wins: the kill ahead of the timer's pass stops the timer.
        EXPECT_EQ(recorder.raises[0].isWon, !killAfterTimers);
        // Zero in both cases: a loss reports no time, and a win with 2 seconds or less left reads
        // 0 as well.
        EXPECT_EQ(recorder.raises[0].timeRemaining, 0.0f);
    }
}

TEST(TargetHandlerTest, PlayerDyingDuringTheWaitLeavesTheWin) {
    MissionTest test({{1, 100}});
    TargetHandler* tracker = test.AddTracker();
    WonRecorder recorder;
    test.AddPlayer();
    test.Kill();
    test.KillPlayer();  // its notification arrives a second later, inside the wait
    // Between the notification at 1 second and the win at 2, so the death has arrived and must
    // have left the state alone.
    test.RunFor(1.5);
    EXPECT_EQ(tracker->State(), State::TargetReached);
    EXPECT_FALSE(tracker->AcceptPlayerDeath());
    test.RunFor(1);
    ASSERT_EQ(recorder.raises.size(), 1u);
    EXPECT_TRUE(recorder.raises[0].isWon);
}

TEST(TargetHandlerTest, PlayerDeathStopsTheTimerAndEndsWithoutARaise) {
    MissionTest test({{5, 100}});
    TargetHandler* tracker = test.AddTracker();
    WonRecorder recorder;
    test.AddPlayer();
    test.KillHostiles(3);
    test.RunFor(10);
    test.KillPlayer();
    test.RunFor(0.5);
    // 10.5 of 100 seconds are gone, which leaves 89.5 and reads 01:29. The clock runs on until the
    // notification, a second after the hit.
    EXPECT_EQ(MissionTest::TextOf(tracker->TimmerText), "01:29") << "before the notification";
    test.RunFor(0.5);
    EXPECT_EQ(MissionTest::TextOf(tracker->TimmerText), "");
    EXPECT_EQ(tracker->State(), State::PlayerDead);
    EXPECT_TRUE(tracker->AcceptPlayerDeath()) << "asking again gives the same answer";

    // With the 3 earlier kills this makes the target of 5.
    test.KillHostiles(2);  // reaching the target after death wins nothing
    test.RunFor(100);      // and the time limit passes without a lost raise
    EXPECT_TRUE(recorder.raises.empty());
    EXPECT_EQ(MissionTest::TextOf(tracker->TimmerText), "");
}

TEST(TargetHandlerTest, PausingFreezesTheTimer) {
    MissionTest test({{5, 90}});
    TargetHandler* tracker = test.AddTracker();
    WonRecorder recorder;
    test.RunFor(10.5);
    EXPECT_EQ(MissionTest::TextOf(tracker->TimmerText), "01:19");
    test.world().SetTimeScale(0);
    // More than the whole limit of 90 seconds, so a timer that ignored the time scale would have
    // raised a loss.
    test.RunFor(100);
    EXPECT_EQ(MissionTest::TextOf(tracker->TimmerText), "01:19");
    EXPECT_TRUE(recorder.raises.empty());
    test.world().SetTimeScale(1);
    test.RunFor(1);
    // 11.5 seconds of game time have passed in all, which leaves 78.5. The pause took nothing from
    // the clock.
    EXPECT_EQ(MissionTest::TextOf(tracker->TimmerText), "01:18");
}

TEST(TargetHandlerTest, TheLatestTrackerIsTheInstance) {
    MissionTest test;
    TargetHandler* first = test.AddTracker();
    EXPECT_EQ(TargetHandler::Instance.Get(), first);
    // The first tracker still exists, so the instance has to be replaced by the newcomer and not
    // kept until the old one goes.
    TargetHandler* second = test.AddTracker();
    EXPECT_EQ(TargetHandler::Instance.Get(), second);
}

}  // namespace
