/*
 * Flies a plane built by BuildEdgePlane through simulated time and checks its path, propeller
 * models, back flaps and smoke switch. The fixture takes pointers to the parts once, from the
 * control's own references. Tests set keys or fields, advance the world, and only then read the
 * result.
 */
#include "mission/EdgePlaneControl.h"

#include <gtest/gtest.h>

#include <cmath>

#include "mission/MissionSceneObjects.h"
#include "mission/MissionTestSupport.h"
#include "platform/input/Input.h"

namespace {

using mission::EdgePlaneControl;
using platform::Input;
using platform::Vector3;
using testsupport::TestWorld;

// Degrees from rest for an angle read back in [0, 360).
float FromRest(float angle) {
    // An angle of 350 becomes -10, so a small tilt either way can be compared with a signed limit.
    return angle > 180 ? angle - 360 : angle;
}

class EdgePlaneControlTest : public testing::Test {
protected:
    // The world member is initialised before this body runs, so it is in place when the plane is
    // built.
    EdgePlaneControlTest() {
        // Flying along +x from the origin.
        control = mission::BuildEdgePlane({0, 0, 0}, 90)->GetComponent<EdgePlaneControl>();
        plane = control->plane.Get();
        wingBR = control->WingBR.Get();
        wingBL = control->WingBL.Get();
    }

    float BackFlap() const { return FromRest(wingBR->transform().LocalEulerAngles().x); }

    testsupport::TestWorld test;
    platform::GameObject* plane = nullptr;
    platform::GameObject* wingBR = nullptr;
    platform::GameObject* wingBL = nullptr;
    EdgePlaneControl* control = nullptr;
};

TEST_F(EdgePlaneControlTest, WithoutKeysItFliesStraightAheadWithThePropellerSpinning) {
    test.RunFor(1);
    const Vector3 at = plane->transform().Position();
    // One second of flight covers 40 units, all of it along x.
    EXPECT_NEAR(at.x, 40, 0.01);
    EXPECT_NEAR(at.z, 0, 0.01);
    EXPECT_TRUE(control->propOn->ActiveSelf());
    EXPECT_FALSE(control->propOff->ActiveSelf());
    EXPECT_NE(control->propOn->transform().LocalRotation(), platform::Quaternion::Identity());
    EXPECT_LT(std::fabs(BackFlap()), 2.0f) << "the flaps stay at rest";
}

TEST_F(EdgePlaneControlTest, WithThePropellerOffItStaysAndShowsTheStillPropeller) {
    control->propRunning = false;
    test.RunFor(1);
    EXPECT_EQ(plane->transform().Position(), Vector3(0, 0, 0));
    EXPECT_TRUE(control->propOff->ActiveSelf());
    EXPECT_FALSE(control->propOn->ActiveSelf());
}

TEST_F(EdgePlaneControlTest, HeldKeysMoveTheFlapsWithinTheirWindowAndReleaseBringsThemBack) {
    Input::Hold("up");
    test.RunFor(2);
    // Two seconds are enough for the flap to reach its limit, which lies between 34 and 40 degrees
    // on the negative side.
    EXPECT_GT(BackFlap(), -40.0f);
    EXPECT_LT(BackFlap(), -34.0f);
    EXPECT_FLOAT_EQ(wingBL->transform().LocalEulerAngles().x,
                    wingBR->transform().LocalEulerAngles().x);
    Input::Release("up");
    test.RunFor(2);
    EXPECT_LT(std::fabs(BackFlap()), 2.0f);
}

TEST_F(EdgePlaneControlTest, TheSmokeKeyTogglesOncePerPress) {
    Input::Hold("s");
    // Ten frames is an even number on purpose for this check: toggling on each held frame would
    // end with the smoke off.
    test.Step(10);
    EXPECT_TRUE(control->smoke->ActiveSelf());
    EXPECT_TRUE(control->smokeIsOn);
    Input::Release("s");
    test.Step(2);
    Input::Press("s");
    test.Step(2);
    EXPECT_FALSE(control->smoke->ActiveSelf());
    EXPECT_FALSE(control->smokeIsOn);
}

}  // namespace
