#include "platform/anim/Animator.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "platform/anim/AnimationRecorder.h"
#include "platform/anim/AnimatorViewpoint.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "support/TestWorld.h"

namespace platform {
namespace {

// Angle in degrees of a local rotation about x (the axis legs and arms swing about here).
float PitchOf(const Transform& t) {
    // Euler angles read from 0 to 360, so a leg swung back by 30 degrees reads 330; taking off 360
    // gives the -30 the clips are written in.
    float angle = t.LocalEulerAngles().x;
    return angle > 180 ? angle - 360 : angle;
}

// Where the level-of-detail test sees the figures from.
Vector3 testViewpoint;
bool TestViewpoint(const World&, Vector3& position) {
    position = testViewpoint;
    return true;
}

// Every local placement under figure, to compare poses to the bit.
void CollectPose(const Transform& figure, std::vector<float>& into) {
    for (int c = 0; c < figure.ChildCount(); ++c) {
        const Transform& part = figure.Child(c);
        const Vector3 p = part.LocalPosition();
        const Quaternion q = part.LocalRotation();
        into.insert(into.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
        CollectPose(part, into);
    }
}
std::vector<float> PoseOf(const GameObject& figure) {
    std::vector<float> pose;
    CollectPose(figure.transform(), pose);
    return pose;
}

// A figure of parts: Soldier > Hips > {LeftLeg, RightLeg, Torso > RightArm > Rifle}.
class AnimatorTest : public testing::Test {
protected:
    // Members are initialised in the order they are declared, and each of these needs one above
    // it: the world needs the test world, and each part needs its parent. Keep the order when
    // adding parts.
    testsupport::TestWorld test;
    World& world = test.world();
    GameObject* soldier = world.CreateObject("Soldier");
    GameObject* hips = world.CreateObject("Hips", soldier);
    GameObject* leftLeg = world.CreateObject("LeftLeg", hips);
    GameObject* rightLeg = world.CreateObject("RightLeg", hips);
    GameObject* torso = world.CreateObject("Torso", hips);
    GameObject* rightArm = world.CreateObject("RightArm", torso);
    GameObject* rifle = world.CreateObject("Rifle", rightArm);

    // Legs swing +-30 degrees over a one-second stride.
    std::shared_ptr<const AnimationClip> walk =
        AnimationClip::Build("Walk", 1)
            .Euler("Hips/LeftLeg", {{0, {30, 0, 0}}, {0.5f, {-30, 0, 0}}, {1, {30, 0, 0}}})
            .Euler("Hips/RightLeg", {{0, {-30, 0, 0}}, {0.5f, {30, 0, 0}}, {1, {-30, 0, 0}}})
            .Done();
    // A wider swing in a shorter stride than Walk, so the angle of the left leg tells the two
    // apart. The right leg is not driven and stays at rest.
    std::shared_ptr<const AnimationClip> run =
        AnimationClip::Build("Run", 0.6f)
            .Euler("Hips/LeftLeg", {{0, {50, 0, 0}}, {0.3f, {-50, 0, 0}}, {0.6f, {50, 0, 0}}})
            .Done();
    // The rifle kicks back 10 cm and returns.
    std::shared_ptr<const AnimationClip> fire =
        AnimationClip::Build("Fire", 0.2f)
            .Position("Hips/Torso/RightArm/Rifle",
                      {{0, {0, 0, 0.5f}}, {0.05f, {0, 0, 0.4f}}, {0.2f, {0, 0, 0.5f}}})
            .Euler("Hips/Torso/RightArm", {{0, {-80, 0, 0}}, {0.2f, {-80, 0, 0}}})
            .Done();
    // Falls forward over a second and stays down.
    std::shared_ptr<const AnimationClip> die =
        AnimationClip::Build("Die", 1).Euler("Hips", {{0, {0, 0, 0}}, {1, {90, 0, 0}}}).Done();

    Animator* animator = nullptr;

    // Loop applies to the state named just before it, and When, ExitTime and Blend to the
    // transition just before them. The blend is given only to the moves between Idle, Walk and
    // Run; Die and Fire cut in at once. Nothing leads from Run to Walk or out of Die, so a test
    // that goes from AnimState 2 to 1 has to pass through 0.
    std::shared_ptr<const AnimatorController> SoldierController(float blend = 0) {
        return AnimatorController::Build()
            .Int("AnimState")
            .Trigger("Attack")
            .Bool("Dead")
            .Layer("Base")
            .State("Idle")
            .State("Walk", walk)
            .State("Run", run)
            .State("Fire", fire)
            .Loop(false)
            .State("Die", die)
            .Loop(false)
            .FromAnyState("Die")
            .When("Dead")
            .FromAnyState("Fire")
            .When("Attack")
            .Transition("Fire", "Idle")
            .ExitTime(1)
            .Transition("Idle", "Walk")
            .When("AnimState", ConditionMode::Equals, 1)
            .Blend(blend)
            .Transition("Idle", "Run")
            .When("AnimState", ConditionMode::Equals, 2)
            .Blend(blend)
            .Transition("Walk", "Run")
            .When("AnimState", ConditionMode::Equals, 2)
            .Blend(blend)
            .Transition("Walk", "Idle")
            .When("AnimState", ConditionMode::Equals, 0)
            .Blend(blend)
            .Transition("Run", "Idle")
            .When("AnimState", ConditionMode::Equals, 0)
            .Blend(blend)
            .Done();
    }

    // The parts are placed before the animator is added, so these offsets are the rest pose it
    // returns to. Later tests rely on the torso's 0.5 in y and the rifle's 0.5 in z.
    void SetUp() override {
        torso->transform().SetLocalPosition({0, 0.5f, 0});
        rifle->transform().SetLocalPosition({0, 0, 0.5f});
        animator = soldier->AddComponent<Animator>();
        animator->SetController(SoldierController());
    }

    // During a cross-fade this is still the state being left; GetNextStateInfo names the one being
    // entered. The name is copied into a string, so it does not depend on the info object, which
    // is gone after the call.
    std::string State(int layer = 0) const {
        return std::string(animator->GetCurrentStateInfo(layer).name);
    }
    // Steps the whole world, so the time scale counts here, which a direct Advance does not go
    // through. At the default step 30 frames are half a second.
    void Frames(int count, double dt = 1.0 / 60) {
        for (int i = 0; i < count; ++i) world.Step(dt);
    }
};

TEST_F(AnimatorTest, TheIntParameterDrivesIdleWalkAndRun) {
    struct Case {
        int animState;
        const char* expected;
    };
    // Walk -> Idle and Run -> Idle both exist, so every value can be reached from the last.
    const Case cases[] = {{0, "Idle"}, {1, "Walk"}, {2, "Run"},  {0, "Idle"}, {2, "Run"},
                          {0, "Idle"}, {1, "Walk"}, {1, "Walk"}, {0, "Idle"}};
    // One frame is enough for each value because this controller has a blend of 0. The repeated 1
    // checks that Walk is kept when nothing changes.
    for (const Case& c : cases) {
        animator->SetInteger("AnimState", c.animState);
        Frames(1);
        EXPECT_EQ(c.expected, State()) << "AnimState " << c.animState;
    }
}

TEST_F(AnimatorTest, ATriggerIsConsumedByTheTransitionThatTakesIt) {
    animator->SetTrigger("Attack");
    EXPECT_TRUE(animator->IsTriggerSet("Attack"));
    Frames(1);
    EXPECT_EQ("Fire", State());
    EXPECT_FALSE(animator->IsTriggerSet("Attack"));
    // The shot ends at its exit time and does not fire again by itself.
    Frames(13);
    // Fire lasts 0.2 s, which is 12 frames, so the 13 frames above carry it past its exit time of
    // 1.
    EXPECT_EQ("Idle", State());
    Frames(30);
    EXPECT_EQ("Idle", State());
}

TEST_F(AnimatorTest, ATriggerStaysSetUntilATransitionTakesItOrItIsReset) {
    // Only Walk has a transition that tests the trigger, and there is none from any state. The
    // animator begins in Idle, the first state listed, where the trigger has to wait.
    animator->SetController(AnimatorController::Build()
                                .Trigger("Attack")
                                .State("Idle")
                                .State("Walk", walk)
                                .State("Fire", fire)
                                .Transition("Walk", "Fire")
                                .When("Attack")
                                .Done());
    animator->SetTrigger("Attack");
    Frames(5);  // nothing in Idle tests it
    EXPECT_TRUE(animator->IsTriggerSet("Attack"));
    animator->Play("Walk");
    Frames(1);
    EXPECT_EQ("Fire", State());
    EXPECT_FALSE(animator->IsTriggerSet("Attack"));

    // The same path again, but the trigger is withdrawn before any frame runs, so Walk must not be
    // left. Play is needed for both moves, since this controller has no transitions between Idle
    // and Walk.
    animator->Play("Idle");
    animator->SetTrigger("Attack");
    animator->ResetTrigger("Attack");
    animator->Play("Walk");
    Frames(1);
    EXPECT_EQ("Walk", State());
}

TEST_F(AnimatorTest, NormalisedTimeIsNotWrappedAndAFinishedStateStaysAboveOne) {
    animator->SetInteger("AnimState", 1);
    Frames(1);
    ASSERT_EQ("Walk", State());
    Frames(150);  // 2.5 s of a one-second loop
    // The frame that enters Walk leaves it at time 0, so 150 frames give 2.5. Had that frame
    // counted as well, the value would be about 2.517, far outside the tolerance.
    EXPECT_NEAR(2.5f, animator->GetCurrentStateInfo().normalizedTime, 1e-3f);
    EXPECT_TRUE(animator->GetCurrentStateInfo().loop);

    animator->SetBool("Dead", true);
    Frames(1);
    ASSERT_EQ("Die", State());
    // Three times the length of a clip that does not loop: the normalised time still runs on to 3,
    // although the pose has stopped changing.
    Frames(180);
    const AnimatorStateInfo info = animator->GetCurrentStateInfo();
    EXPECT_GT(info.normalizedTime, 0.99f);
    EXPECT_NEAR(3.0f, info.normalizedTime, 1e-3f);
    EXPECT_FLOAT_EQ(1, info.length);
    // The pose holds its last key: the soldier lies where he fell.
    EXPECT_NEAR(90, hips->transform().LocalEulerAngles().x, 0.5f);
}

TEST_F(AnimatorTest, ALoopingExitTimeIsMetOnceEachPass) {
    auto controller = AnimatorController::Build()
                          .Bool("Go")
                          .State("Walk", walk)
                          .State("Stop")
                          .Transition("Walk", "Stop")
                          .When("Go")
                          .ExitTime(0.5f)
                          .Done();
    animator->SetController(controller);
    animator->SetBool("Go", true);
    animator->Advance(0.4f);
    EXPECT_EQ("Walk", State());  // conditions hold, the exit point is not reached yet
    animator->Advance(0.2f);
    EXPECT_EQ("Stop", State());

    // This round tells crossing the exit point from merely being past it. A plain comparison of
    // the time with 0.5 would leave Walk at 0.9, as soon as the condition holds.
    animator->Play("Walk");
    animator->SetBool("Go", false);
    animator->Advance(0.7f);  // past 0.5 with the condition false
    animator->SetBool("Go", true);
    animator->Advance(0.2f);  // 0.9: the point was missed this pass
    EXPECT_EQ("Walk", State());
    animator->Advance(0.7f);  // 1.6: crossed 1.5
    EXPECT_EQ("Stop", State());
}

TEST_F(AnimatorTest, PlayEntersAStateAtOnceAtTheGivenTime) {
    animator->SetInteger("AnimState", 1);  // so that Walk stays
    animator->Play("Walk", 0, 0.25f);
    EXPECT_EQ("Walk", State());
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_FLOAT_EQ(0.25f, animator->GetCurrentStateInfo().normalizedTime);
    // Brings the parts to the pose at 0.25 without moving time on. With AnimState still 0, this
    // call would have taken the transition from Walk to Idle.
    animator->Advance(0);
    EXPECT_NEAR(0, PitchOf(leftLeg->transform()), 0.01f);  // a quarter stride: between 30 and -30

    // Emptied first, so that the last entry read below can only come from this Play. An unknown
    // state is logged and the current one goes on.
    Log::ClearHistory();
    animator->Play("Swim");
    EXPECT_EQ("Walk", State());
    ASSERT_FALSE(Log::History().empty());
    EXPECT_NE(std::string::npos, Log::History().back().find("no state 'Swim'"));
}

TEST_F(AnimatorTest, PoseKeysAreInterpolatedAndLoopsWrap) {
    animator->SetInteger("AnimState", 1);
    animator->Play("Walk");
    struct Case {
        float seconds;  // since the state began
        float left, right;
    };
    // The last row checks the wrap: 1.125 s is 0.125 s into the second pass, a quarter of the way
    // from 30 to -30, which gives 30 - 15 = 15.
    const Case cases[] = {
        {0, 30, -30}, {0.25f, 0, 0}, {0.5f, -30, 30}, {0.75f, 0, 0}, {1.125f, 15, -15}};
    float at = 0;
    for (const Case& c : cases) {
        // The rows hold times since the start while Advance takes a step, so only the difference
        // is passed. The first row steps by 0, just to have the pose written.
        animator->Advance(c.seconds - at);
        at = c.seconds;
        EXPECT_NEAR(c.left, PitchOf(leftLeg->transform()), 0.05f) << "at " << c.seconds;
        EXPECT_NEAR(c.right, PitchOf(rightLeg->transform()), 0.05f) << "at " << c.seconds;
    }

    animator->Play("Fire");
    animator->Advance(0.025f);  // halfway into the kick
    // The first two keys are 0.5 at time 0 and 0.4 at 0.05 s, so the middle is 0.45. Both keys of
    // the arm are -80, so it holds that angle throughout.
    EXPECT_NEAR(0.45f, rifle->transform().LocalPosition().z, 1e-4f);
    EXPECT_NEAR(-80, PitchOf(rightArm->transform()), 0.05f);
}

TEST_F(AnimatorTest, PartsAStateDoesNotDriveGoBackToRest) {
    animator->Play("Fire");
    animator->Advance(0.05f);
    // Makes sure the rifle has really left its rest position; otherwise finding it at 0.5 later
    // would prove nothing.
    ASSERT_NEAR(0.4f, rifle->transform().LocalPosition().z, 1e-4f);
    animator->Play("Walk");
    animator->Advance(0.1f);
    // Walk moves only the legs: the arm and rifle are back where the scene put them.
    EXPECT_NEAR(0.5f, rifle->transform().LocalPosition().z, 1e-5f);
    EXPECT_NEAR(0, PitchOf(rightArm->transform()), 1e-3f);
    EXPECT_FLOAT_EQ(0.5f, torso->transform().LocalPosition().y);  // never driven, never touched
}

TEST_F(AnimatorTest, PartsThatHoldStillAreNotMarkedMoved) {
    // Caches of placements (the physics) look again at whatever is marked changed, so a part
    // the pose leaves where it is must not be written each frame.
    animator->SetInteger("AnimState", 1);
    // The first frame enters Walk and the second lets the figure settle, so the stamps read below
    // do not include changes made by the entry itself.
    Frames(2);
    ASSERT_EQ("Walk", State());
    const std::uint64_t arm = rightArm->transform().ChangeStamp();
    const std::uint64_t rifleAt = rifle->transform().ChangeStamp();
    const std::uint64_t leg = leftLeg->transform().ChangeStamp();
    Frames(3);
    EXPECT_EQ(arm, rightArm->transform().ChangeStamp());
    EXPECT_EQ(rifleAt, rifle->transform().ChangeStamp());
    // The driven leg must go on changing; without this check the two above would also pass with an
    // animator that wrote nothing at all.
    EXPECT_LT(leg, leftLeg->transform().ChangeStamp());  // the stride goes on

    // Held by a pose: marked once when the pose takes it there, then left.
    animator->Play("Fire");
    Frames(1);
    const std::uint64_t aimed = rightArm->transform().ChangeStamp();
    EXPECT_LT(arm, aimed);
    EXPECT_NEAR(-80, PitchOf(rightArm->transform()), 0.05f);
    // Four frames in all, about 0.067 s, stay within Fire's 0.2 s. Past its end the arm would go
    // back to rest and its stamp would change.
    Frames(3);
    EXPECT_EQ(aimed, rightArm->transform().ChangeStamp());
}

TEST_F(AnimatorTest, ACrossFadeBlendsThePosesOverItsDuration) {
    animator->SetController(SoldierController(0.2f));
    // From here the leg swings 60 degrees in half a second, so 0.1 s later it is at -30 + 12 =
    // -18, the angle the blend below starts from.
    animator->Play("Walk", 0, 0.5f);  // left leg at -30
    animator->SetInteger("AnimState", 0);
    animator->Advance(0);     // the fade towards Idle (which leaves the legs at rest) begins
    animator->Advance(0.1f);  // half of it
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_EQ("Walk", State());
    EXPECT_EQ("Idle", animator->GetNextStateInfo().name);
    // The walk pose has moved on to 0.6 s (-18 degrees); halfway to rest gives -9.
    EXPECT_NEAR(-9, PitchOf(leftLeg->transform()), 0.1f);
    // The two steps of 0.1 add up to the blend of 0.2, so the fade is complete and Idle alone
    // decides the pose.
    animator->Advance(0.1f);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_EQ("Idle", State());
    EXPECT_NEAR(0, PitchOf(leftLeg->transform()), 1e-3f);
}

TEST_F(AnimatorTest, AnInterruptedCrossFadeGoesOnFromThePoseItReached) {
    animator->SetController(SoldierController(0.2f));
    animator->Play("Walk", 0, 0.5f);
    animator->SetInteger("AnimState", 0);
    animator->Advance(0);
    animator->Advance(0.1f);
    // About -9, halfway between the walk pose and rest. The new fade has to start from this mixed
    // pose, not from the pose of Walk or Idle alone.
    const float before = PitchOf(leftLeg->transform());
    animator->SetInteger("AnimState", 2);  // Idle -> Run while still fading out of Walk
    animator->Advance(0);
    EXPECT_EQ("Run", animator->GetNextStateInfo().name);
    EXPECT_NEAR(before, PitchOf(leftLeg->transform()), 0.01f);  // no jump
    animator->Advance(0.2f);
    EXPECT_EQ("Run", State());
    // Run's time counts from the start of its fade, so it is 0.2 s in when the fade ends. The leg
    // goes from 50 to -50 in 0.3 s, which gives 50 - 66.7 = -16.7; the formula reaches the same
    // angle by counting back from the -50 key.
    EXPECT_NEAR(-50 + 100 * (0.1f / 0.3f), PitchOf(leftLeg->transform()), 0.5f);
}

TEST_F(AnimatorTest, AnUpperLayerOverridesOnlyItsMaskAndAnAdditiveOneAddsToIt) {
    // Clips with a single key hold one value. The leg key is there to be ignored: the layer's mask
    // is Hips/Torso, which takes in the arm below it but not the legs.
    auto aim = AnimationClip::Build("Aim", 1)
                   .Euler("Hips/Torso/RightArm", {{0, {-90, 0, 0}}})
                   .Euler("Hips/LeftLeg", {{0, {5, 0, 0}}})  // outside the mask
                   .Done();
    // Made for an additive layer, so the keys are offsets added to the pose beneath and not
    // positions: the rifle at 0.5 moves back to 0.4.
    auto recoil =
        AnimationClip::Build("Recoil", 0.2f)
            .Position("Hips/Torso/RightArm/Rifle", {{0, {0, 0, 0}}, {0.1f, {0, 0.02f, -0.1f}}})
            .Done();
    // Layers are numbered in the order they are added: Base 0, Aim 1, Recoil 2. SetLayerWeight
    // below uses these numbers. Recoil begins in Still, which has no clip and so adds nothing
    // until the trigger is set.
    auto controller = AnimatorController::Build()
                          .Trigger("Fire")
                          .Layer("Base")
                          .State("Walk", walk)
                          .Layer("Aim", LayerBlending::Override)
                          .Mask({"Hips/Torso"})
                          .State("Aim", aim)
                          .Layer("Recoil", LayerBlending::Additive)
                          .State("Still")
                          .State("Kick", recoil)
                          .Loop(false)
                          .FromAnyState("Kick", true)
                          .When("Fire")
                          .Done();
    animator->SetController(controller);
    // A quarter of the stride, where Walk has the left leg at 0. If the masked key got through,
    // the leg would be at 5 instead.
    animator->Advance(0.25f);
    EXPECT_NEAR(-90, PitchOf(rightArm->transform()), 0.05f);
    EXPECT_NEAR(0, PitchOf(leftLeg->transform()), 0.05f);  // the walk still owns the legs

    animator->SetLayerWeight(1, 0.5f);
    animator->Advance(0);
    // Walk does not drive the arm, so the layer at half weight lies midway between rest at 0 and
    // -90.
    EXPECT_NEAR(-45, PitchOf(rightArm->transform()), 0.05f);

    animator->SetTrigger("Fire");
    // Takes the trigger, so Kick starts at time 0 and the next step of 0.1 s lands exactly on its
    // last key.
    animator->Advance(0);
    animator->Advance(0.1f);
    EXPECT_NEAR(0.5f - 0.1f, rifle->transform().LocalPosition().z, 1e-4f);
    EXPECT_NEAR(0.02f, rifle->transform().LocalPosition().y, 1e-4f);
    animator->SetLayerWeight(2, 0.5f);
    animator->Advance(0);
    // Half the weight halves the offset, not the whole position: 0.5 - 0.05 = 0.45.
    EXPECT_NEAR(0.5f - 0.05f, rifle->transform().LocalPosition().z, 1e-4f);
}

TEST_F(AnimatorTest, UnknownOrMistypedParametersAreLoggedOnceAndIgnored) {
    Log::ClearHistory();
    animator->SetInteger("Speed", 3);
    animator->SetInteger("Speed", 4);
    EXPECT_EQ(0, animator->GetInteger("Speed"));
    // Two writes and one read have used the unknown name by now, and together they leave a single
    // message. The read gives 0.
    ASSERT_EQ(1u, Log::History().size());
    EXPECT_NE(std::string::npos, Log::History()[0].find("no parameter 'Speed'"));

    Animator* other = world.CreateObject("Other")->AddComponent<Animator>();
    other->SetController(SoldierController());
    // Cleared once the second animator is set up, so only the mistyped write can be counted. Its
    // value of 2 is dropped rather than converted, and the parameter stays 0.
    Log::ClearHistory();
    other->SetFloat("AnimState", 2);
    EXPECT_EQ(0, other->GetInteger("AnimState"));
    ASSERT_EQ(1u, Log::History().size());
    EXPECT_NE(std::string::npos, Log::History()[0].find("is of type int, not float"));
}

TEST_F(AnimatorTest, BadTransitionsAreLeftOutOfTheController) {
    Log::ClearHistory();
    // Four transitions are bad, each in its own way: an unknown target state, an unknown
    // parameter, a test that does not suit an int, and neither a condition nor an exit time. A bad
    // condition costs the whole transition, since without its condition nothing would hold it
    // back. The last one is valid.
    auto controller = AnimatorController::Build()
                          .Int("AnimState")
                          .State("Idle")
                          .State("Walk")
                          .Transition("Idle", "Swim")
                          .When("AnimState", ConditionMode::Equals, 1)
                          .Transition("Idle", "Walk")
                          .When("Speed", ConditionMode::Greater, 1)
                          .Transition("Idle", "Walk")
                          .When("AnimState", ConditionMode::If)
                          .Transition("Walk", "Idle")  // neither conditions nor exit time
                          .Transition("Idle", "Walk")
                          .When("AnimState", ConditionMode::Greater, 0)
                          .Done();
    ASSERT_EQ(1u, controller->Layers()[0].transitions.size());
    // One message for each transition left out, and none for the one that is kept.
    EXPECT_EQ(4u, Log::History().size());
}

TEST_F(AnimatorTest, TheRecorderKeepsEveryValueAndCountsTriggers) {
    AnimationRecorder& recorder = *AnimationRecorder::Current();
    recorder.Clear();
    // No frame runs between these writes, so values are recorded as they are set, even those no
    // transition could ever see. A value equal to the one before adds nothing: 1, 1, 2, 0, 3, 3, 0
    // is kept as 1, 2, 0, 3, 0.
    for (int value : {1, 1, 2, 0, 3, 3, 0}) animator->SetInteger("AnimState", value);
    // Two calls before a frame count as two, though together they cause one entry into Fire. The
    // third comes after the last frame, so it is counted without a state being entered.
    animator->SetTrigger("Attack");
    animator->SetTrigger("Attack");
    Frames(1);
    animator->SetTrigger("Attack");

    Animator* other = world.CreateObject("Other")->AddComponent<Animator>();
    other->SetController(SoldierController());
    other->SetInteger("AnimState", 2);
    other->SetTrigger("Attack");

    // With an animator given, only its own entries are returned. Without one, those of both come
    // in the order they were made, so the other's 2 stands at the end.
    EXPECT_EQ((std::vector<int>{1, 2, 0, 3, 0}), recorder.IntValues("AnimState", animator));
    EXPECT_EQ((std::vector<int>{1, 2, 0, 3, 0, 2}), recorder.IntValues("AnimState"));
    EXPECT_EQ(3u, recorder.TriggerCount("Attack", animator));
    EXPECT_EQ(4u, recorder.TriggerCount("Attack"));
    EXPECT_EQ((std::vector<std::string_view>{"Fire"}), recorder.StatesEntered(animator));
    const std::vector<AnimationEvent> events = recorder.Events();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ("Soldier", events.front().object);
}

TEST_F(AnimatorTest, ACopyAnimatesItsOwnParts) {
    GameObject* figure = world.CreateTemplate("Figure");
    GameObject* leg = world.CreateObject("Leg", figure);
    figure->AddComponent<Animator>()->SetController(
        AnimatorController::Build()
            .State("Walk", AnimationClip::Build("Walk", 1)
                               .Euler("Leg", {{0, {0, 0, 0}}, {1, {40, 0, 0}}})
                               .Done())
            .Done());
    // The clip path Leg has to lead to the copy's own child. Had the copy kept the template's
    // part, the template's leg would turn and the copy's would stay still.
    GameObject* copy = world.Instantiate(*figure);
    Frames(30);
    // Thirty frames are half of the one-second clip, so half of its 40 degrees. One frame turns
    // the leg by about 0.67 degrees, so the tolerance of 0.5 would catch a frame too many or too
    // few.
    EXPECT_NEAR(20, PitchOf(*copy->transform().Find("Leg")), 0.5f);
    EXPECT_NEAR(0, PitchOf(leg->transform()), 1e-4f);
}

TEST_F(AnimatorTest, AFrozenGameFreezesItsFigures) {
    animator->SetInteger("AnimState", 1);
    Frames(10);
    const float time = animator->GetCurrentStateInfo().normalizedTime;
    // The world is still stepped with the usual frame time, so the figure can only stand still if
    // it takes the scaled time.
    world.SetTimeScale(0);
    Frames(30);
    EXPECT_FLOAT_EQ(time, animator->GetCurrentStateInfo().normalizedTime);
    world.SetTimeScale(1);
    Frames(1);
    EXPECT_GT(animator->GetCurrentStateInfo().normalizedTime, time);
}

// Copies of the figure, posed every third frame while farther than 25 m, each in its own turn of
// the three, are driven with the same inputs as the figure: on each frame a copy shows either
// the figure's exact pose or the one it showed last, never for more than two frames running.
// Then, within the distance, they are posed at once and every frame.
void ExpectFarCopiesPosedExactly(World& world, GameObject& figure,
                                 const std::function<void(Animator&, int)>& inputs) {
    world.Service<AnimatorViewpoint>().SetFinder(&TestViewpoint);
    testViewpoint = {0, 0, 100};
    struct Far {
        GameObject* figure;
        std::vector<float> shown;
        int posed = 0;
        int unposedInARow = 0;
    };
    std::vector<Far> copies;
    std::vector<Animator*> animators = {figure.GetComponent<Animator>()};
    for (int i = 0; i < 3; ++i) {
        GameObject* copy = world.Instantiate(figure);
        Animator* lod = copy->GetComponent<Animator>();
        lod->farDistance = 25;
        lod->farPoseInterval = 3;
        animators.push_back(lod);
        copies.push_back({copy, PoseOf(*copy)});
    }
    int frame = 0;
    for (; frame < 120; ++frame) {
        for (Animator* a : animators) inputs(*a, frame);
        world.Step(1.0 / 60);
        const std::vector<float> exact = PoseOf(figure);
        for (Far& copy : copies) {
            const std::vector<float> now = PoseOf(*copy.figure);
            if (now == exact) {
                ++copy.posed;
                copy.unposedInARow = 0;
            } else {
                EXPECT_EQ(copy.shown, now) << "frame " << frame << ": neither posed nor held";
                EXPECT_LT(++copy.unposedInARow, 3) << "frame " << frame;
            }
            copy.shown = now;
        }
    }
    for (const Far& copy : copies) {
        EXPECT_GE(copy.posed, 40);
        EXPECT_LT(copy.posed, 110);  // it did leave poses out
    }
    testViewpoint = {0, 0, 10};
    for (; frame < 150; ++frame) {
        for (Animator* a : animators) inputs(*a, frame);
        world.Step(1.0 / 60);
        for (const Far& copy : copies)
            ASSERT_EQ(PoseOf(figure), PoseOf(*copy.figure)) << "frame " << frame;
    }
}

TEST_F(AnimatorTest, AFarFigureIsPosedEveryFewFramesWithTheExactPoseOfThatFrame) {
    // State changes cut into the 12-frame fades, so fades are interrupted on frames some copy
    // was not posed in, and must go on from the exact pose reached, which it did not show.
    animator->SetController(SoldierController(0.2f));
    ExpectFarCopiesPosedExactly(world, *soldier, [](Animator& a, int frame) {
        if (frame % 7 == 0) a.SetInteger("AnimState", frame / 7 % 3);
        if (frame % 17 == 9) a.SetTrigger("Attack");
    });
}

TEST_F(AnimatorTest, AFarFiguresUpperLayerKeepsTheExactPoseAFadeGoesOnFrom) {
    // An upper layer's fades are cut into while its weight is off now and then: a layer left
    // out of a pose keeps the values it last had, which a later interrupted fade starts from.
    animator->SetController(AnimatorController::Build()
                                .Trigger("Attack")
                                .Layer("Base")
                                .State("Walk", walk)
                                .Layer("Arms")
                                .Mask({"Hips/Torso"})
                                .State("Rest")
                                .State("Fire", fire)
                                .Loop(false)
                                .FromAnyState("Fire", true)
                                .When("Attack")
                                .Blend(0.1f)
                                .Transition("Fire", "Rest")
                                .ExitTime(1)
                                .Blend(0.1f)
                                .Done());
    ExpectFarCopiesPosedExactly(world, *soldier, [](Animator& a, int frame) {
        if (frame % 5 == 0) a.SetTrigger("Attack");
        if (frame % 11 == 3) a.SetLayerWeight(1, frame % 22 == 3 ? 0.0f : 1.0f);
    });
}

TEST_F(AnimatorTest, AWarmFigureAnimatesWithoutAllocating) {
    // Without a working counter a result of zero would mean nothing, so the test is skipped
    // instead of passing.
    if (!testsupport::AllocationCounter::Available())
        GTEST_SKIP() << "allocations are counted under ASan";
    // With a blend of 0.2, the frames measured below include cross-fades, where two poses are
    // worked out at once, and not just plain states.
    animator->SetController(SoldierController(0.2f));
    // Warm: every state, parameter and trigger once.
    for (int value : {1, 2, 0}) {
        animator->SetInteger("AnimState", value);
        animator->Advance(0.3f);
    }
    animator->SetTrigger("Attack");
    animator->Advance(0.5f);
    // The 120 frames run through AnimState 0, 1, 2 and 0 again, 30 frames each, an order for which
    // the controller has transitions. The trigger falls on frames 0, 40 and 80, once in each of
    // the first three stretches.
    const int allocations = testsupport::AllocationCounter::During([&] {
        for (int frame = 0; frame < 120; ++frame) {
            animator->SetInteger("AnimState", frame / 30 % 3);  // fades in and out of each
            if (frame % 40 == 0) animator->SetTrigger("Attack");
            animator->Advance(1.0f / 60);
        }
    });
    EXPECT_EQ(0, allocations);
}

}  // namespace
}  // namespace platform
