/*
 * Runs agents in a small simulated world and checks what they leave behind: the plays kept by the
 * sound recorder, the settings of their audio emitters and the shapes collected for debug drawing.
 * The last test uses no agent and moves a Walker through the input axes. Each test starts from a
 * new fixture, whose world and navigation mesh are ready before the test body adds its agents.
 */
#include <gtest/gtest.h>

#include <vector>

#include "npc/AITestWorld.h"
#include "npc/Walker.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/render/DebugDraw.h"

// Footsteps, the emitters' settings, the debug shapes and the Walker.
namespace npctest {
namespace {

using platform::Vector3;

class AISoundTest : public testing::Test, public AIWorld {
protected:
    // Only the floor exists at this point, so a wall added inside a test is a collider that leaves
    // the mesh as it was.
    AISoundTest() { BuildMesh(); }
};

TEST_F(AISoundTest, FootstepsSoundOncePerIntervalWhileMovingAndNeverWhileStanding) {
    npc::AI& walker = Agent("Walker", {0, 0, 0}, 0, [](npc::AI& a) {
        a.footSteps = {Clip("step_a"), Clip("step_b")};
        a.walkSpeed = 2;
    });
    npc::AI& stander =
        Agent("Stander", {5, 0, 0}, 0, [](npc::AI& a) { a.footSteps = {Clip("still")}; });
    npc::AI& silent = Agent("Silent", {-5, 0, 0}, 0);
    RunFor(1);
    walker.GoToPosition({0, 0, 25}, false);  // a new guard post: it walks there
    // Plays gives a running total, so the count so far is taken off to measure just the five
    // seconds below.
    const std::size_t before = Plays("step_a") + Plays("step_b");
    const std::size_t stood = Plays("still");
    RunFor(5);
    const std::size_t steps = Plays("step_a") + Plays("step_b") - before;
    // At 2 m/s five seconds cover at most 10 of the 25 m, so the walker is still on its way when
    // its steps are counted.
    EXPECT_GE(steps, 4u);
    EXPECT_LE(steps, 6u);
    EXPECT_EQ(Plays("still"), stood);
    EXPECT_EQ(stander.RunningSequences("PlayFootSteps"), 1) << "it keeps looking every frame";
    EXPECT_EQ(silent.RunningSequences("PlayFootSteps"), 1);
    const auto step = platform::SoundRecorder::Current()->Last(
        platform::SoundQuery().Object("Walker").PlaysOnly());
    ASSERT_TRUE(step.has_value());
    EXPECT_EQ(step->volume, 0.5f);
    EXPECT_EQ(step->pitch, 1);
}

TEST_F(AISoundTest, BothEmittersAreThreeDimensionalWithALinearRollOffToTenMetres) {
    npc::AI& ai = Agent("Soldier", {0, 0, 0}, 0, [](npc::AI& a) { a.vocalVol = 0.6f; });
    std::vector<platform::AudioSource*> emitters;
    ai.gameObject().GetComponents(emitters);
    ASSERT_EQ(emitters.size(), 2u);
    // In the order GetComponents lists them. The second is the voice, which takes its 0.6 from
    // vocalVol; the two values differ so that swapped emitters would fail.
    const float volumes[] = {0.5f, 0.6f};
    for (std::size_t i = 0; i < 2; ++i) {
        const platform::AudioSource& e = *emitters[i];
        EXPECT_EQ(e.volume, volumes[i]);
        EXPECT_EQ(e.spatialBlend, 1);
        EXPECT_EQ(e.pitch, 1);
        EXPECT_EQ(e.dopplerLevel, 0);
        EXPECT_TRUE(e.bypassEffects && e.bypassListenerEffects && e.bypassReverbZones);
        EXPECT_EQ(e.maxDistance, 10);
        EXPECT_EQ(e.rolloffMode, platform::AudioRolloff::Linear);
        EXPECT_FALSE(e.playOnAwake);
    }
    EXPECT_EQ(emitters[1], ai.vocalFx.Get());
}

TEST_F(AISoundTest, DebugShapesAreDrawnOnlyWhenAskedAndShowWhetherTheAimIsClear) {
    npc::AI& ai = Agent("Soldier", {0, 0, 0}, 0, [](npc::AI& a) { a.drawDebugGizmos = true; });
    npc::AI& quiet = Agent("Quiet", {8, 0, 0}, 0);
    (void)quiet;
    RunFor(0.5);
    ai.StopAllSequences();
    // No frame runs from here on, so the fields set by hand are still as written at each Collect.
    ai.lastVisibleTargetPosition = {0, 1.6f, 10};
    platform::DebugDraw::Collect();
    EXPECT_TRUE(platform::DebugDraw::Shapes().empty()) << "debug drawing is off";

    platform::DebugDraw::SetEnabled(true);
    platform::DebugDraw::Collect();
    const std::vector<platform::DebugShape> clear = platform::DebugDraw::Shapes();
    ASSERT_EQ(clear.size(), 7u) << "the other agent draws nothing";
    EXPECT_EQ(clear[2].kind, platform::DebugShape::Kind::Line);
    EXPECT_EQ(clear[2].color, platform::Color(0, 1, 0, 1));
    EXPECT_EQ(clear[0].radius, 0.2f);

    // Stands halfway along the 10 m aim line and spans heights -1 to 3, so it cuts the line at 1.6
    // and the colour turns from green to red.
    Wall({0, 1, 5}, {4, 4, 0.5f});
    ai.target = &playerObject().transform();
    platform::DebugDraw::Collect();
    const std::vector<platform::DebugShape>& blocked = platform::DebugDraw::Shapes();
    ASSERT_EQ(blocked.size(), 8u) << "with a target, a line to it";
    EXPECT_EQ(blocked[2].color, platform::Color(1, 0, 0, 1));
    EXPECT_EQ(blocked[4].kind, platform::DebugShape::Kind::Line);
    EXPECT_EQ(blocked[4].color, platform::Color(1, 235.0f / 255, 4.0f / 255, 1));
    EXPECT_EQ(blocked[6].color, platform::Color(0, 0, 1, 1));
    EXPECT_NEAR(Vector3::Distance(blocked[6].a, blocked[7].a), 2 * 0.4f, 1e-4f);
}

TEST_F(AISoundTest, AWalkerMovesAlongItsForwardAndTurnsWithTheAxes) {
    GameObject* object = world().CreateObject("Walker");
    object->AddComponent<npc::Walker>();
    Step(30);
    EXPECT_EQ(object->transform().Position(), Vector3()) << "axes at rest";
    platform::Input::SetAxis("Vertical", 1);
    Step(60);
    EXPECT_NEAR(object->transform().Position().z, 2, 0.05f);
    platform::Input::SetAxis("Vertical", 0);
    platform::Input::SetAxis("Horizontal", -0.5f);
    Step(60);
    // Half an axis to the left for 60 steps turns it by 50 degrees; angles read from 0 to 360, so
    // -50 shows as 310.
    EXPECT_NEAR(object->transform().EulerAngles().y, 360 - 50, 0.5f);
}

}  // namespace
}  // namespace npctest
