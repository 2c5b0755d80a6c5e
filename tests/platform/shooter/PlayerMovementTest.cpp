#include "platform/shooter/PlayerMovement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/core/CoreTestSupport.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/shooter/PlayerMover.h"
#include "platform/shooter/PlayerRigSupport.h"

// The player's walking, stances, jump, lean and direct placement, and the view's look angles.
namespace platform {
namespace {

using coretest::kFrame;

class PlayerMovementTest : public testing::Test {
protected:
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Step(kFrame);
    }

    testsupport::TestWorld test;  // input, log and random of its own
    World& world = test.world();
    shootertest::PlayerRig rig{world};
};

TEST_F(PlayerMovementTest, WalksAlongTheViewsYawAtTheStancesSpeed) {
    struct Case {
        const char* stance;
        bool sprint, crouch, prone;
        float speed;
    };
    const Case cases[] = {{"walk", false, false, false, 4},
                          {"sprint", true, false, false, 7},
                          {"crouch", false, true, false, 2},
                          {"prone", false, false, true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stance);
        PlayerMover::Place(*rig.root, {0, 0, 0}, 90);  // facing +x
        rig.movement->crouched = c.crouch;
        rig.movement->prone = c.prone;
        Input::SetAxis("Vertical", 1);
        if (c.sprint) Input::Hold("Sprint");
        Frames(1);  // the held button shows from the next frame
        const Vector3 before = rig.root->transform().Position();
        Frames(60);
        const Vector3 moved = rig.root->transform().Position() - before;
        EXPECT_NEAR(moved.x, c.speed, 0.05f);
        EXPECT_NEAR(moved.z, 0, 1e-3f);
        EXPECT_EQ(rig.movement->sprinting, c.sprint);
        EXPECT_TRUE(rig.movement->moving);
        Input::Reset();
    }
}

TEST_F(PlayerMovementTest, CrouchAndProneToggleEachOtherOffAndLowerTheBodyAndEyes) {
    Frames(1);
    EXPECT_FLOAT_EQ(rig.movement->BodyHeight(), 1.8f);
    Input::Press("Crouch");
    Frames(2);
    EXPECT_TRUE(rig.movement->crouched);
    EXPECT_FLOAT_EQ(rig.movement->BodyHeight(), 1.2f);
    EXPECT_FLOAT_EQ(rig.movement->midPos, 1.0f);
    Input::Press("Prone");
    Frames(2);
    EXPECT_TRUE(rig.movement->prone);
    EXPECT_FALSE(rig.movement->crouched);
    EXPECT_FLOAT_EQ(rig.movement->BodyHeight(), 0.5f);
    Input::Press("Prone");
    Frames(2);
    EXPECT_FALSE(rig.movement->prone);
    EXPECT_FLOAT_EQ(rig.movement->midPos, 1.6f);
}

TEST_F(PlayerMovementTest, AJumpLeavesTheGroundCountsTheFallAndLands) {
    Frames(2);
    ASSERT_TRUE(rig.movement->grounded);
    Input::Press("Jump");
    Frames(2);
    EXPECT_TRUE(rig.movement->jumping);
    EXPECT_FALSE(rig.movement->grounded);
    float highest = 0, largestFall = 0;
    for (int i = 0; i < 60 && !rig.movement->grounded; ++i) {
        Frames(1);
        highest = std::max(highest, rig.root->transform().Position().y);
        largestFall = std::max(largestFall, rig.movement->fallingDistance);
    }
    // v²/2g = 25/40 of a metre up, and the same back down (the last frame's drop, some 8 cm,
    // lands).
    EXPECT_NEAR(highest, 0.625f, 0.06f);
    EXPECT_NEAR(largestFall, highest, 0.1f);
    EXPECT_TRUE(rig.movement->grounded);
    EXPECT_FALSE(rig.movement->jumping);
    EXPECT_EQ(rig.movement->fallingDistance, 0);
}

TEST_F(PlayerMovementTest, AJumpRisesAsHighAndLastsAsLongAtAnyFrameTime) {
    // Up at 5 m/s against 20 m/s²: the body follows the arc 5t - 10t² (0.625 m at the top after
    // a quarter of a second) and is down again after half a second, whether frames come 60 or
    // 3 a second.
    for (double dt : {kFrame, 1.0 / 30, 0.1, 0.25, 1.0 / 3}) {
        SCOPED_TRACE(dt);
        PlayerMover::Place(*rig.root, {0, 0, 0}, 0);
        for (int i = 0; i < 5; ++i) world.Step(dt);
        ASSERT_TRUE(rig.movement->grounded);
        const float ground = rig.root->transform().Position().y;
        Input::Press("Jump");  // jumps in the next frame
        float highest = ground;
        double airborne = 0;
        for (int i = 0; i < 100; ++i) {
            world.Step(dt);
            highest = std::max(highest, rig.root->transform().Position().y);
            if (rig.movement->grounded) break;
            airborne += dt;
        }
        double arcTop = 0;  // the highest of the arc's points at the ends of frames
        for (int k = 1; k * dt < 0.5; ++k)
            arcTop = std::max(arcTop, 5 * k * dt - 10 * k * dt * k * dt);
        EXPECT_NEAR(highest - ground, arcTop, 0.01);
        EXPECT_NEAR(airborne, 0.5, dt + 1e-6);
        Input::Reset();
    }
}

TEST_F(PlayerMovementTest, AThinWallStopsASprintAtAnyFrameTimeAndAThinFloorAFall) {
    GameObject* wall = world.CreateObject("Wall");
    wall->transform().SetPosition({0, 1.5f, 6});
    wall->AddComponent<BoxCollider>([](BoxCollider& b) { b.size = {10, 3, 0.05f}; });
    for (double dt : {kFrame, 1.0 / 3}) {
        SCOPED_TRACE(dt);
        PlayerMover::Place(*rig.root, {0, 0, 0}, 0);
        Input::SetAxis("Vertical", 1);
        Input::Hold("Sprint");
        for (int i = 0; i < 120; ++i) world.Step(dt);
        const Vector3 at = rig.root->transform().Position();
        EXPECT_LT(at.z, 6 - rig.movement->bodyRadius + 0.01f);
        EXPECT_GT(at.z, 5);           // it got there, and stands against the wall
        EXPECT_NEAR(at.y, 0, 0.03f);  // the body keeps its skin of air off the floor
        Input::Reset();
    }
    // Dropped from 20 m onto a slab 5 cm thick: it lands on top, and the fall is counted.
    GameObject* slab = world.CreateObject("Slab");
    slab->transform().SetPosition({30, 4.975f, 0});
    slab->AddComponent<BoxCollider>([](BoxCollider& b) { b.size = {4, 0.05f, 4}; });
    PlayerMover::Place(*rig.root, {30, 25, 0}, 0);
    float largestFall = 0;
    for (int i = 0; i < 180; ++i) {
        world.Step(kFrame);
        largestFall = std::max(largestFall, rig.movement->fallingDistance);
    }
    EXPECT_NEAR(rig.root->transform().Position().y, 5, 0.03f);
    EXPECT_TRUE(rig.movement->grounded);
    EXPECT_GT(largestFall, 19);
}

TEST_F(PlayerMovementTest, StandingUpNeedsRoomAboveAndTheBodyTakesTheStancesHeight) {
    GameObject* roof = world.CreateObject("LowRoof");
    roof->transform().SetPosition({0, 1.45f, 0});
    roof->AddComponent<BoxCollider>([](BoxCollider& b) { b.size = {4, 0.1f, 4}; });
    PlayerMover::Place(*rig.root, {0, 0, 5}, 180);
    Frames(2);
    Input::Press("Prone");
    Frames(2);
    ASSERT_TRUE(rig.movement->prone);
    // Crawling in under the roof, 1.4 m above the floor.
    Input::SetAxis("Vertical", 1);
    Frames(300);
    Input::SetAxis("Vertical", 0);
    ASSERT_LT(rig.root->transform().Position().z, 1.5f);
    Input::Press("Prone");  // standing: no room
    Frames(2);
    EXPECT_TRUE(rig.movement->prone);
    Input::Press("Crouch");  // 1.2 m: fits
    Frames(2);
    EXPECT_TRUE(rig.movement->crouched);
    EXPECT_FLOAT_EQ(rig.body->height, 1.2f);
    EXPECT_FLOAT_EQ(rig.body->center.y, 0.6f);
    Input::Press("Jump");  // would stand up: still no room
    Frames(2);
    EXPECT_TRUE(rig.movement->crouched);
    EXPECT_NEAR(rig.root->transform().Position().y, 0, 0.03f);
}

TEST_F(PlayerMovementTest, TheLeanPointMovesSidewaysAtEyeHeightWithTheLean) {
    PlayerMover::Place(*rig.root, {5, 0, 5}, 0);
    Input::SetAxis("Lean", 1);
    Frames(30);
    EXPECT_FLOAT_EQ(rig.movement->leanAmount, 1);
    GameObject* point = rig.movement->leanObject.Get();
    ASSERT_NE(point, nullptr);
    const Vector3 at = point->transform().Position();
    EXPECT_NEAR(at.x, 5 + rig.movement->leanDistance, 1e-4f);
    EXPECT_NEAR(at.y, 1.6f, 1e-4f);
    Input::SetAxis("Lean", -0.5f);
    Frames(30);
    EXPECT_FLOAT_EQ(rig.movement->leanAmount, -0.5f);
    EXPECT_FLOAT_EQ(rig.movement->LeanPosition(), -0.5f * rig.movement->leanDistance);
}

TEST_F(PlayerMovementTest, AWallBesideTheEyesCutsTheLeanShort) {
    GameObject* wall = world.CreateObject("Wall");
    wall->transform().SetPosition({0.6f, 1.5f, 0});  // its face 0.5 m to the right
    wall->AddComponent<BoxCollider>([](BoxCollider& b) { b.size = {0.2f, 3, 4}; });
    PlayerMover::Place(*rig.root, {0, 0, 0}, 0);
    Input::SetAxis("Lean", 1);
    Frames(30);
    // The lean point's sphere stops at the wall's face.
    const float reach = rig.movement->LeanPosition() + rig.movement->leanColliderRadius;
    EXPECT_LT(reach, 0.5f);
    EXPECT_GT(reach, 0.4f);
    Input::SetAxis("Lean", -1);  // the other way is open
    Frames(60);
    EXPECT_FLOAT_EQ(rig.movement->leanAmount, -1);
}

TEST_F(PlayerMovementTest, PlacingThePlayerSetsTheViewStopsItAndIsAnnounced) {
    Frames(1);
    std::vector<Vector3> announced;
    Subscription heard =
        rig.movement->Teleported.Subscribe([&](Vector3 p) { announced.push_back(p); });
    rig.look->pitch = 30;
    rig.movement->velocity = {3, 0, 3};
    EXPECT_TRUE(PlayerMover::Place(*rig.root, {10, 0, -4}, -90));
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0], Vector3(10, 0, -4));
    EXPECT_FLOAT_EQ(rig.look->yaw, -90);
    EXPECT_FLOAT_EQ(rig.look->pitch, 0);
    EXPECT_EQ(rig.movement->LastTeleportTime(), world.GameTime());
    Frames(10);
    EXPECT_NEAR(Vector3::Distance(rig.root->transform().Position(), {10, 0, -4}), 0, 1e-4f);
}

TEST_F(PlayerMovementTest, LookAnglesAccumulateSignedAndPitchIsClamped) {
    rig.look->sensitivity = 2;
    Input::SetAxis("Mouse X", 100);  // 200 degrees a frame
    Input::SetAxis("Mouse Y", -10);  // 20 degrees down a frame
    Frames(2);
    EXPECT_FLOAT_EQ(rig.look->yaw, 400);
    EXPECT_FLOAT_EQ(rig.look->pitch, -40);
    Frames(3);
    EXPECT_FLOAT_EQ(rig.look->pitch, -85);
    // Looking down turns the view's forward downwards.
    EXPECT_LT(rig.look->transform().Forward().y, -0.9f);
    Input::SetAxis("Mouse X", 0);
    Input::SetAxis("Mouse Y", 0);
    world.SetTimeScale(0);
    Input::SetAxis("Mouse X", 10);
    Frames(3);
    EXPECT_FLOAT_EQ(rig.look->yaw, 1000);  // paused: the view holds
}

}  // namespace
}  // namespace platform
