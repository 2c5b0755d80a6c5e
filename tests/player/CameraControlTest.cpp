#include "player/CameraControl.h"

#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/shooter/PlayerMovement.h"
#include "platform/shooter/PlayerMover.h"
#include "player/PlayerTestWorld.h"

// The camera's modes, toggle timing, zoom, angle clamps, follow smoothing and landing dip.
namespace player {
namespace {

using platform::Input;
using platform::Vector3;

class CameraControlTest : public playertest::PlayerOnFloor {
protected:
    void SetUp() override {
        PlayerOnFloor::SetUp();
        cam = parts.camera;
    }
    // Presses the toggle button for this many frames, then lets go.
    void Toggle(int heldFrames) {
        Input::Hold("ToggleCamera");
        Frames(heldFrames);
        Input::Release("ToggleCamera");
        Frames(1);
    }

    CameraControl* cam = nullptr;
};

TEST(CameraControlClampAngle, TakesTheSignedRemainderThenClamps) {
    struct Case {
        float angle, min, max, expected;
    };
    const Case cases[] = {{-10, -25, 85, -10}, {350, -25, 85, 85},    {-30, -25, 85, -25},
                          {725, -360, 360, 5}, {-725, -360, 360, -5}, {90, -25, 85, 85},
                          {0, -25, 85, 0}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(CameraControl::ClampAngle(c.angle, c.min, c.max), c.expected)
            << c.angle << " in [" << c.min << ", " << c.max << "]";
}

TEST_F(CameraControlTest, FirstPersonSitsAtTheEyesAndFollowsAPlacementAtOnce) {
    const Vector3 eye = cam->transform().Position();
    EXPECT_NEAR(eye.y, 1.6f, 0.05f);
    EXPECT_FALSE(cam->thirdPersonActive);
    platform::PlayerMover::Place(*parts.root, {40, 0, -30}, 90);
    Frames(1);
    EXPECT_NEAR(cam->transform().Position().x, 40, 1e-3f);  // smoothing 0: no glide
    EXPECT_NEAR(cam->transform().Position().z, -30, 1e-3f);
    EXPECT_EQ(cam->lerpSpeedAmt, 0);
    Frames(50);  // 0.75 s after the placement the smoothing comes back
    EXPECT_GT(cam->lerpSpeedAmt, 0);
}

TEST_F(CameraControlTest, APressEntersThirdPersonAtOnceAndATapThereSwitchesBack) {
    Toggle(2);
    EXPECT_TRUE(cam->thirdPersonActive);  // the release of that press does not switch back
    EXPECT_FALSE(cam->tpSwitching);
    EXPECT_FLOAT_EQ(cam->zoomDistance, 6.5f);
    Frames(60);
    const Vector3 player = parts.root->transform().Position();
    const Vector3 view = cam->transform().Position();
    // Behind the player (it faces +z) and above its feet.
    EXPECT_LT(view.z, player.z - 4);
    EXPECT_GT(view.y, 1);

    Toggle(3);
    EXPECT_TRUE(cam->tpSwitching);
    Frames(120);
    EXPECT_FALSE(cam->thirdPersonActive);
    EXPECT_FALSE(cam->tpSwitching);
    EXPECT_FALSE(cam->tpState);
    EXPECT_NEAR(cam->transform().Position().y, 1.6f, 0.05f);
}

TEST_F(CameraControlTest, EnteringWhileSprintingStartsTheOrbitCloser) {
    Input::SetAxis("Vertical", 1);
    Input::Hold("Sprint");
    Frames(2);
    ASSERT_TRUE(parts.root->GetComponent<platform::PlayerMovement>()->sprinting);
    Input::Press("ToggleCamera");
    Frames(1);
    // 0.65 - 0.35, then one frame of smoothing towards the zoom distance.
    const float sdt = world.SmoothDeltaTime();
    EXPECT_NEAR(cam->smoothedDistance, 0.30f + (6.5f - 0.30f) * 9 * sdt, 1e-3f);
}

TEST_F(CameraControlTest, AHoldOrbitsAndTheScrollZoomsOnlyThenWithinItsLimits) {
    Toggle(2);
    Input::SetAxis("Mouse Scroll Wheel", -1);
    Frames(5);
    EXPECT_FLOAT_EQ(cam->zoomDistance, 6.5f);  // not rotating: the scroll does nothing
    Input::Hold("ToggleCamera");
    Frames(15);  // past 0.2 s
    EXPECT_TRUE(cam->rotating);
    EXPECT_FLOAT_EQ(cam->zoomDistance, 10);  // clamped at maxZoom
    Input::SetAxis("Mouse Scroll Wheel", 1);
    Frames(5);
    EXPECT_FLOAT_EQ(cam->zoomDistance, 1.45f);
    Input::SetAxis("Mouse Scroll Wheel", 0);
    Input::Release("ToggleCamera");
    Frames(1);
    EXPECT_FALSE(cam->rotating);
    EXPECT_TRUE(cam->tpSwitching);  // released within 30 frame times: a tap as well
}

TEST_F(CameraControlTest, AimingZoomsToTheMinimumAndLettingGoRestoresTheDistance) {
    Toggle(2);
    Frames(30);
    Input::Hold("Aim");
    Frames(3);
    EXPECT_FLOAT_EQ(cam->zoomDistance, 1.45f);
    EXPECT_FLOAT_EQ(cam->previousZoomDist, 6.5f);
    Input::Release("Aim");
    Frames(2);
    EXPECT_FLOAT_EQ(cam->zoomDistance, 6.5f);
}

TEST_F(CameraControlTest, ThirdPersonPitchUsesTheSignedLookPitch) {
    Toggle(2);
    auto* look = cam->MouseLookComponent.Get();
    ASSERT_NE(look, nullptr);
    look->pitch = -10;  // looking down a little: not 350
    Frames(2);
    EXPECT_FLOAT_EQ(cam->vertical, -10);
    look->pitch = -60;
    Frames(2);
    EXPECT_FLOAT_EQ(cam->vertical, -25);
}

TEST_F(CameraControlTest, TogglesAreIgnoredWhenTheirModeIsNotAllowed) {
    cam->allowThirdPerson = false;
    Toggle(2);
    EXPECT_FALSE(cam->thirdPersonActive);
    cam->allowThirdPerson = true;
    cam->allowFirstPerson = false;
    Toggle(2);
    Frames(10);
    Toggle(2);
    Frames(60);
    EXPECT_TRUE(cam->thirdPersonActive);
    EXPECT_FALSE(cam->tpSwitching);
}

TEST_F(CameraControlTest, NothingMovesWhilePausedButTheLandingStepsRun) {
    Toggle(2);
    Frames(20);
    world.SetTimeScale(0);
    const Vector3 before = cam->transform().Position();
    const platform::Quaternion turned = cam->transform().Rotation();
    Input::SetAxis("Mouse X", 5);
    Input::SetAxis("Vertical", 1);
    Input::Press("ToggleCamera");
    Frames(10);
    EXPECT_EQ(cam->transform().Position(), before);
    EXPECT_EQ(cam->transform().Rotation(), turned);
    EXPECT_TRUE(cam->thirdPersonActive);  // the tap was not taken
    world.SetTimeScale(1);
}

TEST_F(CameraControlTest, OneLandingDipAfterLoadThenNoneWhileGrounded) {
    // The first grounded frame started a dip; it is over after landTime.
    EXPECT_TRUE(cam->landState);
    Frames(30);
    EXPECT_EQ(cam->landValue, 0);
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        ASSERT_EQ(cam->landValue, 0) << "frame " << i;
    }
}

TEST_F(CameraControlTest, AMissingWeaponReadsAsIdle) {
    auto* inventory = cam->PlayerWeaponsComponent.Get();
    ASSERT_NE(inventory, nullptr);
    inventory->weapons.clear();
    Frames(1);
    Toggle(2);
    Input::Hold("Aim");
    Frames(3);
    EXPECT_EQ(cam->CurrentWeaponBehaviorComponent.Get(), nullptr);
    EXPECT_FLOAT_EQ(cam->zoomDistance, 1.45f);  // ready at once, no melee swing
}

// Scenery the camera must keep out of: every collider of its mask but what the pull-in looks
// past ("Usable" and "NoHitMark" objects).
bool IsScenery(const platform::GameObject* object) {
    return object && !object->CompareTag("Usable") && !object->CompareTag("NoHitMark");
}
bool InsideScenery(Vector3 point, std::uint32_t mask) {
    std::vector<platform::Ref<platform::Collider>> found;
    platform::Physics::OverlapSphere(point, 0.05f, found, mask);
    for (const auto& c : found)
        if (c.Get() && IsScenery(&c.Get()->gameObject())) return true;
    return false;
}
bool SceneryBetween(Vector3 from, Vector3 to, std::uint32_t mask) {
    std::vector<platform::RaycastHit> hits;
    platform::Physics::RaycastAll(from, to - from, hits, Vector3::Distance(from, to), mask);
    for (const auto& hit : hits)
        if (IsScenery(hit.gameObject())) return true;
    return false;
}

// A corridor along z: side walls `width` apart, a ceiling, and whatever a case adds.
TEST_F(CameraControlTest, TheThirdPersonCameraNeverEndsInsideAWallOfACorridor) {
    struct Case {
        const char* what;
        float width, ceiling, yaw, pitch;
        bool usableCrateBehind, wallRightBehind;
        const char* stance = nullptr;  // the button pressed first: "Crouch" or "Prone"
        bool walking = false;
    };
    const Case cases[] = {
        {"narrow, along it", 1.2f, 2.6f, 0, 0, false, false},
        {"narrow, facing a side wall", 1.2f, 2.6f, 90, 0, false, false},
        {"wide, diagonal", 3, 3, 45, 10, false, false},
        {"wide, looking down", 3, 3, 180, -20, false, false},
        {"looking up under a low ceiling", 2, 2.2f, 0, 60, false, false},
        {"a usable crate behind, a wall behind it", 2, 3, 0, 0, true, false},
        {"backed against an end wall", 2, 3, 0, 0, false, true},
        // The orbit's centre (1.45 m up, higher while walking crouched) is above these
        // ceilings: the camera stays below them.
        {"crouched under a ceiling lower than the orbit", 3, 1.35f, 0, 0, false, false, "Crouch"},
        {"walking crouched under it", 3, 1.35f, 0, 10, false, false, "Crouch", true},
        {"prone under a low bar", 3, 0.75f, 0, -10, false, false, "Prone"},
    };
    auto* movement = parts.root->GetComponent<platform::PlayerMovement>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::PlayerMover::Place(*parts.root, {0, 0, 0}, c.yaw);
        if (c.stance) {
            Input::Press(c.stance);
            Frames(2);
        }
        std::vector<platform::GameObject*> made;
        auto box = [&](const char* name, Vector3 at, Vector3 size, const char* tag = "") {
            platform::GameObject* o = world.CreateObject(name);
            o->transform().SetPosition(at);
            o->SetTag(tag);
            o->AddComponent<platform::BoxCollider>(
                [size](platform::BoxCollider& b) { b.size = size; });
            made.push_back(o);
        };
        const float half = c.width / 2;
        box("WallLeft", {-half - 0.1f, 2, 0}, {0.2f, 4, 60});
        box("WallRight", {half + 0.1f, 2, 0}, {0.2f, 4, 60});
        box("Ceiling", {0, c.ceiling + 0.1f, 0}, {c.width + 1, 0.2f, 60});
        if (c.usableCrateBehind) {
            box("Crate", {0, 1.25f, -1.5f}, {1, 2.5f, 0.6f}, "Usable");
            box("EndWall", {0, 2, -3.1f}, {c.width, 4, 0.2f});
        }
        if (c.wallRightBehind) box("EndWall", {0, 2, -0.6f}, {c.width, 4, 0.2f});
        platform::PlayerMover::SetView(*parts.root, c.yaw, c.pitch);
        Frames(2);
        if (!cam->thirdPersonActive) Toggle(2);
        if (c.walking) Input::SetAxis("Vertical", 1);
        for (int frame = 0; frame < 120; ++frame) {
            Frames(1);
            const Vector3 view = cam->transform().Position();
            // Not inside anything, and nothing between the player's head and the camera.
            ASSERT_FALSE(InsideScenery(view, cam->clipMask))
                << "frame " << frame << " at " << view.x << ", " << view.y << ", " << view.z;
            // The top of the body's core: 1.45 m up when standing.
            const Vector3 head = parts.root->transform().Position() +
                                 Vector3::Up() * (movement->BodyHeight() - movement->bodyRadius);
            ASSERT_FALSE(SceneryBetween(head, view, cam->clipMask)) << "frame " << frame;
            // Never in front of the player.
            const Vector3 ahead = cam->transform().Forward();
            ASSERT_LE(Vector3::Dot(view - head, Vector3(ahead.x, 0, ahead.z).Normalized()), 0.3f);
        }
        Input::SetAxis("Vertical", 0);
        for (platform::GameObject* o : made) world.Destroy(o);
        Frames(1);
        if (c.stance) {
            Input::Press(c.stance);  // up again
            Frames(2);
        }
    }
}

}  // namespace
}  // namespace player
