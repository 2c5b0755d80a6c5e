/*
 * Builds a player with a soldier figure for a body on a flat floor, drives it through the input,
 * and reads back the animator's parameters and whether the body's renderers are enabled. One test
 * follows the figure through moving, aiming, shooting, the camera switch and death in a single
 * run; the other puts a wall behind the player to force the third-person camera close, then moves
 * the player into the open.
 */
#include "player/PlayerView.h"

#include <gtest/gtest.h>

#include <vector>

#include "npc/SoldierFigure.h"
#include "platform/anim/Animator.h"
#include "platform/core/CoreTestSupport.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/shooter/PlayerController.h"
#include "platform/shooter/PlayerMover.h"
#include "player/PlayerBuilder.h"

// The player's own figure: shown in third person only, and playing what the player does.
namespace player {
namespace {

using platform::Input;
using platform::coretest::kFrame;

TEST(PlayerViewTest, TheBodyShowsInThirdPersonAndItsAnimatorFollowsThePlayer) {
    testsupport::TestWorld test;
    platform::World& world = test.world();
    world.CreateObject("Floor")->AddComponent<platform::BoxCollider>([](platform::BoxCollider& b) {
        // The box is 1 high and centred at -0.5, so its top lies at height 0, where the player is
        // placed.
        b.center = {0, -0.5f, 0};
        b.size = {400, 1, 400};
    });
    platform::Animator* animator = nullptr;
    // The callback receives the body object and returns the figure's animator to the builder. It
    // also keeps the pointer for the test, and the assertion below shows that it ran before
    // BuildPlayer returned.
    const PlayerParts parts = BuildPlayer(100, [&](platform::GameObject& body) {
        animator = npc::BuildSoldierFigure(body, npc::LookOfSide(1))
                       .model->GetComponent<platform::Animator>();
        return animator;
    });
    ASSERT_NE(animator, nullptr);
    platform::PlayerMover::Place(*parts.root, {0, 0, 0}, 0);
    parts.root->SetActive(true);
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    };
    frames(2);
    auto* someShape = parts.root->transform()
                          .Find("Body")
                          ->gameObject()
                          .GetComponentInChildren<platform::MeshRenderer>(true);
    ASSERT_NE(someShape, nullptr);
    EXPECT_FALSE(someShape->Enabled());  // first person: the body is not drawn
    // The animator is fed even while the body is not drawn: the states up to the shot are all
    // checked in first person.
    EXPECT_EQ(animator->GetInteger("AnimState"), 0);

    struct Step {
        const char* what;
        float vertical;
        bool sprint, aim;
        int state;
    };
    // The rows run in one world and inputs last from row to row, so each row sets all three. The
    // closing standing row shows the state falling back from 3 to 0, which the check after the
    // shot relies on.
    const Step steps[] = {{"walking", 1, false, false, 1},
                          {"sprinting", 1, true, false, 2},
                          {"aiming", 0, false, true, 3},
                          {"standing", 0, false, false, 0}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        Input::SetAxis("Vertical", s.vertical);
        s.sprint ? Input::Hold("Sprint") : Input::Release("Sprint");
        s.aim ? Input::Hold("Aim") : Input::Release("Aim");
        frames(3);
        EXPECT_EQ(animator->GetInteger("AnimState"), s.state);
    }
    // Aim was released in the last row, so a state of 3 can come only from the shot.
    Input::Press("Fire");
    frames(2);
    EXPECT_EQ(animator->GetInteger("AnimState"), 3);  // aims for a moment after a shot
    Input::Press("ToggleCamera");
    frames(3);
    EXPECT_TRUE(someShape->Enabled());
    // The figure's own muzzle flash is not lit by showing the body.
    std::vector<platform::MeshRenderer*> shapes;
    parts.root->transform().Find("Body")->gameObject().GetComponentsInChildren(shapes, true);
    int flashes = 0;
    for (const platform::MeshRenderer* shape : shapes)
        if (shape->gameObject().Name() == "MuzzleFlash") {
            ++flashes;
            EXPECT_FALSE(shape->Enabled());
        }
    // Without the count the loop would also pass if the figure had no object of that name.
    EXPECT_EQ(flashes, 1);
    parts.root->GetComponent<platform::PlayerController>()->ApplyDamage(500);
    frames(1);
    EXPECT_TRUE(animator->GetBool("Dead"));
}

TEST(PlayerViewTest, AThirdPersonCameraPulledIntoTheBodyHidesIt) {
    testsupport::TestWorld test;
    platform::World& world = test.world();
    world.CreateObject("Floor")->AddComponent<platform::BoxCollider>([](platform::BoxCollider& b) {
        b.center = {0, -0.5f, 0};
        b.size = {400, 1, 400};
    });
    // A wall right behind the player's back: no room for the camera behind it.
    platform::GameObject* wall = world.CreateObject("Wall");
    // The wall spans z from -0.7 to -0.5 and heights 0 to 4. The player stands at z 0 facing +z,
    // which leaves half a unit behind its back.
    wall->transform().SetPosition({0, 2, -0.6f});
    wall->AddComponent<platform::BoxCollider>([](platform::BoxCollider& b) {
        b.size = {10, 4, 0.2f};
    });
    const PlayerParts parts = BuildPlayer(100, [&](platform::GameObject& body) {
        return npc::BuildSoldierFigure(body, npc::LookOfSide(1))
            .model->GetComponent<platform::Animator>();
    });
    platform::PlayerMover::Place(*parts.root, {0, 0, 0}, 0);
    parts.root->SetActive(true);
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    };
    frames(2);
    auto* bodyShape = parts.root->transform()
                          .Find("Body")
                          ->gameObject()
                          .GetComponentInChildren<platform::MeshRenderer>(true);
    ASSERT_NE(bodyShape, nullptr);
    Input::Press("ToggleCamera");
    // Long enough for the camera to settle; the body must be hidden at the end of that time, not
    // just in passing.
    frames(60);
    EXPECT_FALSE(bodyShape->Enabled());
    // Out in the open the camera stands back and the body shows.
    platform::PlayerMover::Place(*parts.root, {0, 0, 20}, 0);
    // ToggleCamera is not pressed again, so the body showing here also proves that the view was
    // third person by the wall and that closeness hid the body.
    frames(60);
    EXPECT_TRUE(bodyShape->Enabled());
}

}  // namespace
}  // namespace player
