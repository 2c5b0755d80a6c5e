#include "mission/EdgePlaneControl.h"

#include <gtest/gtest.h>

#include <cmath>

#include "mission/MissionTestSupport.h"
#include "platform/input/Input.h"

namespace {

using mission::EdgePlaneControl;
using missiontest::WorldTest;
using platform::Input;
using platform::Vector3;

// Degrees from rest for an angle read back in [0, 360).
float FromRest(float angle) {
    return angle > 180 ? angle - 360 : angle;
}

class EdgePlaneControlTest : public testing::Test {
protected:
    EdgePlaneControlTest() {
        Input::Reset();
        platform::World& world = test.world();
        platform::GameObject* root = world.CreateObject("EdgePlaneControl");
        plane = world.CreateObject("plane", root);
        plane->transform().SetEulerAngles({0, 90, 0});  // flying along +x
        auto part = [&](const char* name) { return world.CreateObject(name, plane); };
        platform::GameObject* propOff = part("propOff");
        platform::GameObject* propOn = part("propOn");
        platform::GameObject* smoke = part("smoke");
        smoke->SetActive(false);
        platform::GameObject* wingFR = part("WingFR");
        platform::GameObject* wingFL = part("WingFL");
        wingBR = part("WingBR");
        wingBL = part("WingBL");
        platform::GameObject* tail = part("tail");
        control = root->AddComponent<EdgePlaneControl>([=, this](EdgePlaneControl& c) {
            c.propOff = propOff;
            c.propOn = propOn;
            c.smoke = smoke;
            c.WingFR = wingFR;
            c.WingFL = wingFL;
            c.WingBR = wingBR;
            c.WingBL = wingBL;
            c.tail = tail;
            c.plane = plane;
        });
    }
    ~EdgePlaneControlTest() override { Input::Reset(); }

    float BackFlap() const { return FromRest(wingBR->transform().LocalEulerAngles().x); }

    WorldTest test;
    platform::GameObject* plane = nullptr;
    platform::GameObject* wingBR = nullptr;
    platform::GameObject* wingBL = nullptr;
    EdgePlaneControl* control = nullptr;
};

TEST_F(EdgePlaneControlTest, WithoutKeysItFliesStraightAheadWithThePropellerSpinning) {
    test.Run(1);
    const Vector3 at = plane->transform().Position();
    EXPECT_NEAR(at.x, 40, 0.01);
    EXPECT_NEAR(at.z, 0, 0.01);
    EXPECT_TRUE(control->propOn->ActiveSelf());
    EXPECT_FALSE(control->propOff->ActiveSelf());
    EXPECT_NE(control->propOn->transform().LocalRotation(), platform::Quaternion::Identity());
    EXPECT_LT(std::fabs(BackFlap()), 2.0f) << "the flaps stay at rest";
}

TEST_F(EdgePlaneControlTest, WithThePropellerOffItStaysAndShowsTheStillPropeller) {
    control->propRunning = false;
    test.Run(1);
    EXPECT_EQ(plane->transform().Position(), Vector3(0, 0, 0));
    EXPECT_TRUE(control->propOff->ActiveSelf());
    EXPECT_FALSE(control->propOn->ActiveSelf());
}

TEST_F(EdgePlaneControlTest, HeldKeysMoveTheFlapsWithinTheirWindowAndReleaseBringsThemBack) {
    Input::Hold("up");
    test.Run(2);
    EXPECT_GT(BackFlap(), -40.0f);
    EXPECT_LT(BackFlap(), -34.0f);
    EXPECT_FLOAT_EQ(wingBL->transform().LocalEulerAngles().x,
                    wingBR->transform().LocalEulerAngles().x);
    Input::Release("up");
    test.Run(2);
    EXPECT_LT(std::fabs(BackFlap()), 2.0f);
}

TEST_F(EdgePlaneControlTest, TheSmokeKeyTogglesOncePerPress) {
    Input::Hold("s");
    test.Frames(10);
    EXPECT_TRUE(control->smoke->ActiveSelf());
    EXPECT_TRUE(control->smokeIsOn);
    Input::Release("s");
    test.Frames(2);
    Input::Press("s");
    test.Frames(2);
    EXPECT_FALSE(control->smoke->ActiveSelf());
    EXPECT_FALSE(control->smokeIsOn);
}

}  // namespace
