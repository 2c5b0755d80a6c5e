/*
 * Drives coroutines started on a component through a World stepped by hand, and checks when they
 * resume and how they end. Scripted supplies the coroutine bodies and writes notes stamped with
 * the frame number into a shared CallLog, and Tracer adds a line when a coroutine's locals are
 * destroyed. The tests start a body with StartSequence, keep the returned handle, call Step and
 * compare the log. A body runs to its first wait inside StartSequence and goes on during later
 * steps, after Update and before LateUpdate.
 */
#include "platform/core/SequenceRunner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/core/CoreTestSupport.h"
#include "platform/core/Sequence.h"

// Timed sequences: each kind of wait, what stops them, and what stopping does.
namespace platform {
namespace {

using ::testing::ElementsAre;
using namespace coretest;

// A local of a sequence that says when it is destroyed.
struct Tracer {
    // Not owned. The log must outlive the coroutine holding this tracer, because the destructor
    // writes to it.
    CallLog* log;
    std::string label;
    Tracer(CallLog* l, std::string name) : log(l), label(std::move(name)) {}
    // A copy would write a second line on destruction and spoil the counts the tests rely on.
    Tracer(const Tracer&) = delete;
    Tracer& operator=(const Tracer&) = delete;
    // Runs when the coroutine's frame is destroyed, whether it was stopped at a wait or its body
    // ended.
    ~Tracer() { log->push_back(label + ":locals gone"); }
};

enum class WaitKind { Frame, GameSeconds, RealSeconds };

// Runs scripted sequences and notes what they do, with the frame it happened in.
class Scripted : public Component {
public:
    // Has to be set before the first callback or sequence, since Note uses it unchecked. The tests
    // set it in the function they pass to AddComponent.
    CallLog* log = nullptr;
    // Counts the starts of passes in Loop, so it is one ahead of the "pass" notes while the loop
    // waits: after the start and three frames it is 4.
    int passes = 0;

    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }

    // The label is taken by value because the body outlives the call. A reference to the caller's
    // temporary string would dangle after the first wait.
    Sequence WaitOnce(std::string label, WaitKind kind, double seconds) {
        Note(label + " begins");
        switch (kind) {
            case WaitKind::Frame:
                co_await Wait::Frame();
                break;
            case WaitKind::GameSeconds:
                co_await Wait::Seconds(seconds);
                break;
            case WaitKind::RealSeconds:
                co_await Wait::RealSeconds(seconds);
                break;
        }
        Note(label + " resumes");
    }

    // Counts a pass every frame until stopped.
    Sequence Loop(std::string label) {
        // Lives in the coroutine's frame, so its line in the log shows when a stopped loop was
        // really torn down.
        Tracer tracer(log, label);
        for (;;) {
            ++passes;
            co_await Wait::Frame();
            Note(label + " pass");
        }
    }

    // The inner body is started as a sequence of its own and awaited through its handle, so its
    // first note appears before the outer one suspends.
    Sequence Outer(double innerSeconds) {
        Note("outer begins");
        co_await StartSequence("Inner", WaitOnce("inner", WaitKind::GameSeconds, innerSeconds));
        Note("outer resumes");
    }

    Sequence AwaitHandle(SequenceHandle other) {
        co_await other;
        Note("awaiter resumes");
    }

    // Stops the sequence from inside its own body. The stop cannot cut off code that is already
    // running, so the body goes on to its next wait and is destroyed there; the last note must
    // never appear.
    Sequence StopsItself(bool byDeactivating) {
        Tracer tracer(log, "self");
        co_await Wait::Frame();
        if (byDeactivating)
            gameObject().SetActive(false);
        else
            StopSequence("Self");
        Note("self runs on to its next wait");
        co_await Wait::Frame();
        Note("self resumed after stopping");
    }

    // The token is held by value in the coroutine's frame, so its use count tells whether that
    // frame still exists. Its number rises only if the body gets past the wait.
    Sequence HoldsToken(std::shared_ptr<int> token) {
        Note("token body runs");
        co_await Wait::Frame();
        ++*token;
    }

    // The frame number after the @ lets a test check the order and the frame of an event in one
    // comparison.
    void Note(const std::string& what) {
        log->push_back(what + " @" + std::to_string(gameObject().world().FrameCount()));
    }
};

class SequenceTest : public ::testing::Test {
protected:
    SequenceTest() {
        object = world.CreateObject("Runner");
        runner = object->AddComponent<Scripted>([this](Scripted& s) { s.log = &log; });
    }

    // The log without the per-frame Update and LateUpdate notes.
    CallLog Events() const {
        CallLog out;
        // rfind with position 0 matches only at the start of the line, so it serves as a prefix
        // test.
        for (const std::string& line : log)
            if (line.rfind("Update", 0) != 0 && line.rfind("LateUpdate", 0) != 0)
                out.push_back(line);
        return out;
    }

    // Declared before the world so that it is destroyed after it: sequences still waiting at
    // teardown write their last lines here.
    CallLog log;
    testsupport::TestWorld test;
    // Refers into test, so it must stay declared after it.
    World& world = test.world();
    GameObject* object = nullptr;
    Scripted* runner = nullptr;
};

TEST_F(SequenceTest, StartingRunsAtOnceToTheFirstWait) {
    SequenceHandle handle =
        runner->StartSequence("Once", runner->WaitOnce("a", WaitKind::Frame, 0));
    // No frame has been stepped yet, which is why the note carries frame 0.
    EXPECT_THAT(log, ElementsAre("a begins @0"));
    EXPECT_TRUE(handle.Running());
    world.Step(kFrame);
    EXPECT_FALSE(handle.Running());
}

TEST_F(SequenceTest, SequencesResumeAfterUpdatesAndBeforeLateUpdates) {
    // Moves to frame 1 before the sequence starts, so the whole next frame, 2, can be compared
    // including its Update and LateUpdate.
    world.Step(kFrame);
    runner->StartSequence(runner->WaitOnce("a", WaitKind::Frame, 0));
    log.clear();
    world.Step(kFrame);
    EXPECT_THAT(log, ElementsAre("Update @2", "a resumes @2", "LateUpdate @2"));
}

// Steps each case until the wait ends and compares the number of frames. In steps of 0.02 s a wait
// of 0.05 s has only 0.04 s after two frames, so it ends in the third. The cap of 1/3 s on game
// time makes a 1 s wait take three long frames, while real time is not capped and needs two frames
// of 0.5 s. Zero and negative waits still take one frame, even while frozen. The float 0.3f is
// slightly more than 0.3, yet it must not cost a nineteenth frame.
TEST_F(SequenceTest, EachWaitResumesInTheFirstFrameItsClockHasAdvancedEnough) {
    struct Case {
        const char* what;
        WaitKind kind;
        double seconds;
        float timeScale;
        double frameSeconds;
        int resumeFrame;  // counted from the frame the wait began in
    };
    const Case cases[] = {
        {"one frame", WaitKind::Frame, 0, 1, kFrame, 1},
        {"one frame while frozen", WaitKind::Frame, 0, 0, kFrame, 1},
        {"game 0.3 s", WaitKind::GameSeconds, 0.3, 1, kFrame, 18},
        {"game 0.3f s", WaitKind::GameSeconds, 0.3f, 1, kFrame, 18},
        {"game 0.05 s in uneven frames", WaitKind::GameSeconds, 0.05, 1, 0.02, 3},
        {"game 0 s", WaitKind::GameSeconds, 0, 1, kFrame, 1},
        {"game -2 s", WaitKind::GameSeconds, -2, 1, kFrame, 1},
        {"game 0 s while frozen", WaitKind::GameSeconds, 0, 0, kFrame, 1},
        {"game 0.3 s at half speed", WaitKind::GameSeconds, 0.3, 0.5f, kFrame, 36},
        {"game 1 s in frames capped at 1/3 s", WaitKind::GameSeconds, 1, 1, 1.0, 3},
        {"real 0.3 s", WaitKind::RealSeconds, 0.3, 1, kFrame, 18},
        {"real 0.3 s while frozen", WaitKind::RealSeconds, 0.3, 0, kFrame, 18},
        {"real 0.3 s at double speed", WaitKind::RealSeconds, 0.3, 2, kFrame, 18},
        {"real 1 s in uncapped frames", WaitKind::RealSeconds, 1, 1, 0.5, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world.SetTimeScale(c.timeScale);
        world.Step(c.frameSeconds);
        runner->StartSequence(runner->WaitOnce("w", c.kind, c.seconds));
        const std::uint64_t began = world.FrameCount();
        std::uint64_t resumedAfter = 0;
        // The limit of 60 frames makes a sequence that never resumes fail with 0 instead of
        // looping forever.
        for (int frame = 1; frame <= 60 && resumedAfter == 0; ++frame) {
            // Drops the "begins" note and anything from the previous frame, so a non-empty
            // Events() can only mean that the wait has ended.
            log.clear();
            world.Step(c.frameSeconds);
            if (!Events().empty()) resumedAfter = world.FrameCount() - began;
        }
        EXPECT_EQ(resumedAfter, static_cast<std::uint64_t>(c.resumeFrame));
    }
}

// Both waits need six frames of their own clock. The game clock stands still for the first 30, so
// its wait is counted from there and ends in frame 36.
TEST_F(SequenceTest, GameTimeWaitsStandStillWhileFrozenAndRealTimeWaitsGoOn) {
    world.SetTimeScale(0);
    runner->StartSequence(runner->WaitOnce("game", WaitKind::GameSeconds, 0.1));
    runner->StartSequence(runner->WaitOnce("real", WaitKind::RealSeconds, 0.1));
    for (int frame = 0; frame < 30; ++frame) world.Step(kFrame);
    EXPECT_THAT(Events(), ElementsAre("game begins @0", "real begins @0", "real resumes @6"));

    world.SetTimeScale(1);
    for (int frame = 0; frame < 6; ++frame) world.Step(kFrame);
    EXPECT_THAT(Events(), ElementsAre("game begins @0", "real begins @0", "real resumes @6",
                                      "game resumes @36"));
}

TEST_F(SequenceTest, AwaitingAnotherSequenceResumesOnceItHasEnded) {
    runner->StartSequence("Outer", runner->Outer(0.1));
    for (int frame = 0; frame < 10; ++frame) world.Step(kFrame);
    // The outer one goes on in the frame the inner one ends, as if it had run it itself.
    EXPECT_THAT(Events(), ElementsAre("outer begins @0", "inner begins @0", "inner resumes @6",
                                      "outer resumes @6"));
}

TEST_F(SequenceTest, AwaitingAStoppedOrFinishedSequenceDoesNotHang) {
    SequenceHandle looping = runner->StartSequence("Loop", runner->Loop("loop"));
    runner->StartSequence(runner->AwaitHandle(looping));
    world.Step(kFrame);
    world.Step(kFrame);
    EXPECT_EQ(Events().back(), "loop pass @2");

    // Stopping counts as ending for whoever awaits the handle. The awaiter is not resumed inside
    // this call but during the next step, as frame 3 in its note shows.
    runner->StopSequence(looping);
    EXPECT_FALSE(looping.Running());
    world.Step(kFrame);
    EXPECT_EQ(Events().back(), "awaiter resumes @3");

    // A handle of an ended sequence (or no sequence) is ready at once.
    log.clear();
    runner->StartSequence(runner->AwaitHandle(looping));
    runner->StartSequence(runner->AwaitHandle(SequenceHandle{}));
    EXPECT_THAT(Events(), ElementsAre("awaiter resumes @3", "awaiter resumes @3"));
}

// Runs one loop per way of stopping. Stopping by call and deactivating take effect at once: the
// locals are gone before the next step and no further pass happens. Destroying is deferred to the
// end of the frame, so the handle still reads as running and the loop makes exactly one more pass.
TEST_F(SequenceTest, EveryWayOfStoppingEndsTheSequenceForGoodAndDestroysItsLocals) {
    struct Case {
        const char* how;
        // A plain function pointer is enough because the lambdas in the table capture nothing;
        // they get what they need as arguments.
        void (*stop)(Scripted&, SequenceHandle);
        bool endsAtOnce;  // else at the end of the frame, having still run in it
    };
    const Case cases[] = {
        {"by name", [](Scripted& s, SequenceHandle) { s.StopSequence("Loop"); }, true},
        {"by handle", [](Scripted& s, SequenceHandle h) { s.StopSequence(h); }, true},
        {"all of the owner's", [](Scripted& s, SequenceHandle) { s.StopAllSequences(); }, true},
        {"by deactivating the object",
         [](Scripted& s, SequenceHandle) { s.gameObject().SetActive(false); }, true},
        {"by deactivating an ancestor",
         [](Scripted& s, SequenceHandle) { s.transform().Parent()->gameObject().SetActive(false); },
         true},
        {"by destroying the object", [](Scripted& s, SequenceHandle) { Destroy(&s.gameObject()); },
         false},
        {"by destroying the component", [](Scripted& s, SequenceHandle) { Destroy(&s); }, false},
    };
    // Counts lines by their start, since the notes end in a frame number that differs from case to
    // case.
    auto count = [this](const std::string& prefix) {
        return std::count_if(log.begin(), log.end(),
                             [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        GameObject* parent = world.CreateObject("Parent");
        GameObject* child = world.CreateObject("Child", parent);
        Scripted* s = child->AddComponent<Scripted>([this](Scripted& x) { x.log = &log; });
        SequenceHandle handle = s->StartSequence("Loop", s->Loop("loop"));
        // Lets the loop get through one wait first, so the stop hits a sequence that has already
        // been resumed.
        world.Step(kFrame);

        log.clear();
        c.stop(*s, handle);
        EXPECT_EQ(handle.Running(), !c.endsAtOnce);
        EXPECT_EQ(count("loop:locals gone"), c.endsAtOnce ? 1 : 0);
        world.Step(kFrame);
        EXPECT_FALSE(handle.Running());
        EXPECT_EQ(count("loop:locals gone"), 1);
        EXPECT_EQ(count("loop pass"), c.endsAtOnce ? 0 : 1);

        // Whatever happens to the object next, the sequence does not come back.
        parent->SetActive(true);
        // Skipped for the destroying cases, where the child may no longer exist and the pointer
        // must not be used.
        if (c.endsAtOnce) child->SetActive(true);
        for (int frame = 0; frame < 3; ++frame) world.Step(kFrame);
        EXPECT_EQ(count("loop pass"), c.endsAtOnce ? 0 : 1);
        EXPECT_EQ(count("loop:locals gone"), 1);
        EXPECT_EQ(world.Sequences().RunningCount(), 0u);
        // Clears the case away so that the next one starts with no sequence running and no
        // leftover object adding notes.
        world.Destroy(parent);
        world.Step(kFrame);
    }
}

TEST_F(SequenceTest, StopByNameEndsEverySequenceOfThatNameOnlyOnThatComponent) {
    // Sits on the same object and uses the same sequence name, so only the owning component tells
    // its loop apart from the runner's.
    Scripted* other = object->AddComponent<Scripted>([this](Scripted& s) { s.log = &log; });
    runner->StartSequence("Loop", runner->Loop("first"));
    runner->StartSequence("Loop", runner->Loop("second"));
    runner->StartSequence("Keep", runner->Loop("kept"));
    other->StartSequence("Loop", other->Loop("other's"));
    world.Step(kFrame);

    log.clear();
    runner->StopSequence("Loop");
    // Both loops are destroyed inside the call, in the order they were started, without waiting
    // for a step.
    EXPECT_THAT(log, ElementsAre("first:locals gone", "second:locals gone"));
    log.clear();
    world.Step(kFrame);
    EXPECT_THAT(Events(), ElementsAre("kept pass @2", "other's pass @2"));
    EXPECT_EQ(world.Sequences().RunningCount(), 2u);
}

TEST_F(SequenceTest, DisablingTheComponentDoesNotStopItsSequences) {
    runner->StartSequence("Loop", runner->Loop("loop"));
    world.Step(kFrame);
    runner->SetEnabled(false);
    world.Step(kFrame);
    world.Step(kFrame);
    EXPECT_THAT(Events(),
                ElementsAre("loop pass @1", "OnDisable @1", "loop pass @2", "loop pass @3"));
    // One pass at the start and one in each of the three frames, two of them after the component
    // was disabled.
    EXPECT_EQ(runner->passes, 4);
}

TEST_F(SequenceTest, ASequenceCanStopItselfAndThenNeverResumes) {
    for (bool byDeactivating : {false, true}) {
        SCOPED_TRACE(byDeactivating ? "by deactivating its object" : "by name");
        // The second round needs the object active to start a sequence, and later leaves it
        // inactive.
        object->SetActive(true);
        log.clear();
        SequenceHandle handle = runner->StartSequence("Self", runner->StopsItself(byDeactivating));
        world.Step(kFrame);
        // Taken right after the step in which the sequence stops itself. Three more steps follow
        // in each round, so it is 1 in the first and 5 in the second.
        const std::string frame = std::to_string(world.FrameCount());
        EXPECT_FALSE(handle.Running());
        for (int i = 0; i < 3; ++i) world.Step(kFrame);
        CallLog events = Events();
        // Only the round that deactivates the object writes OnDisable; dropping it lets both
        // rounds share one expectation.
        std::erase_if(events,
                      [](const std::string& line) { return line.rfind("OnDisable", 0) == 0; });
        EXPECT_THAT(events,
                    ElementsAre("self runs on to its next wait @" + frame, "self:locals gone"));
    }
}

TEST_F(SequenceTest, StartingOnAnInactiveObjectIsRefusedAndRunsNothing) {
    object->SetActive(false);
    auto token = std::make_shared<int>(0);
    // Passing the token gives the coroutine a copy before StartSequence can refuse it, so a count
    // of 1 afterwards shows that the refused coroutine was destroyed and not kept waiting.
    SequenceHandle handle = runner->StartSequence("Refused", runner->HoldsToken(token));
    EXPECT_FALSE(handle.Running());
    EXPECT_TRUE(testsupport::TestWorld::LogMentions("Refused"));
    EXPECT_EQ(token.use_count(), 1);  // the coroutine frame is gone with its copy of the token
    // Activating the object later must not start what was refused before.
    object->SetActive(true);
    world.Step(kFrame);
    world.Step(kFrame);
    EXPECT_THAT(Events(), ElementsAre("OnDisable @0"));
    EXPECT_EQ(*token, 0);
}

TEST_F(SequenceTest, SequencesResumeInTheOrderTheyWereStarted) {
    runner->StartSequence("A", runner->Loop("a"));
    runner->StartSequence("B", runner->Loop("b"));
    world.Step(kFrame);
    // Restarting A (as a component does to reset a behaviour) puts it after B, every frame.
    for (int frame = 0; frame < 3; ++frame) {
        runner->StopSequence("A");
        runner->StartSequence("A", runner->Loop("a"));
        // Cleared after the restart, because stopping the old loop has just written its "locals
        // gone" line.
        log.clear();
        world.Step(kFrame);
        const std::string at = " @" + std::to_string(world.FrameCount());
        EXPECT_THAT(Events(), ElementsAre("b pass" + at, "a pass" + at));
    }
    // Three restarts leave two sequences and no remnants of the stopped ones.
    EXPECT_EQ(world.Sequences().RunningCount(), 2u);
}

TEST_F(SequenceTest, PersistentObjectsKeepTheirSequencesAcrossSceneLoads) {
    // The scenes build nothing, so what survives the load depends only on which objects were
    // marked to be kept.
    world.SetSceneList({{"Menu", [] {}}, {"Level1", [] {}}});
    world.OpenScene(0);
    GameObject* keeper = world.CreateObject("Keeper");
    world.DontDestroyOnLoad(keeper);
    Scripted* k = keeper->AddComponent<Scripted>([this](Scripted& s) { s.log = &log; });
    k->StartSequence("Loop", k->Loop("kept"));
    GameObject* loose = world.CreateObject("Loose");
    Scripted* l = loose->AddComponent<Scripted>([this](Scripted& s) { s.log = &log; });
    l->StartSequence("Loop", l->Loop("loose"));

    world.LoadScene(1);
    world.Step(kFrame);
    world.Step(kFrame);
    // One pass at the start and one in each of the two steps: the load costs the kept loop no
    // frame.
    EXPECT_EQ(k->passes, 3);
    EXPECT_EQ(world.Sequences().RunningCount(), 1u);
    EXPECT_THAT(Only(log, {"locals gone"}), ElementsAre("loose:locals gone"));
}

// Slots and generations start over in every world's runner: without the world's serial in the
// handle, the first sequence of a new world would make an old handle read as running.
TEST(SequenceHandleTest, AHandleFromAnEndedWorldNeverReadsAsRunningInTheNext) {
    // Declared outside both worlds because the loops write to it while their world is torn down.
    CallLog log;
    SequenceHandle old;
    {
        testsupport::TestWorld first;
        auto* s = first.world().CreateObject("Old")->AddComponent<Scripted>(
            [&log](Scripted& r) { r.log = &log; });
        old = s->StartSequence("Loop", s->Loop("old"));
        EXPECT_TRUE(old.Running());
    }
    testsupport::TestWorld next;
    auto* s = next.world().CreateObject("New")->AddComponent<Scripted>(
        [&log](Scripted& r) { r.log = &log; });
    SequenceHandle fresh = s->StartSequence("Loop", s->Loop("new"));
    // Without the same slot and generation in both handles, the check on the old one would prove
    // nothing about telling worlds apart.
    ASSERT_EQ(fresh.Index(), old.Index());
    ASSERT_EQ(fresh.Generation(), old.Generation());
    EXPECT_TRUE(fresh.Running());
    EXPECT_FALSE(old.Running());
    s->StopSequence(old);  // stops nothing of this world
    EXPECT_TRUE(fresh.Running());
}

}  // namespace
}  // namespace platform
