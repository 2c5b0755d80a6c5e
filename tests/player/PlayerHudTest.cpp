/*
 * Drives the player's HUD on a complete player standing on a floor and looks at what is on the
 * screen. Shots are not really fired: a test raises the rifle's Fired event with a made-up
 * ShotResult, and the hit marker and the bullet marks react to it as listeners. Damage goes
 * through the PlayerController, and aiming through the simulated input. Effects that last are
 * followed by running frames, with their number worked out from the HUD's own durations, so a
 * change of those settings does not break the tests.
 */
#include "player/PlayerHud.h"

#include <gtest/gtest.h>

#include "campaign/CanvasOrder.h"
#include "platform/core/CoreTestSupport.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/WidgetFactory.h"
#include "player/ImpactMarks.h"
#include "player/PlayerTestWorld.h"

// The crosshair, the hit marker, the hurt flash and the bullet marks of the player's shots.
namespace player {
namespace {

using platform::ShotResult;
using platform::Vector3;
using platform::coretest::kFrame;

class PlayerHudTest : public playertest::PlayerOnFloor {
protected:
    void SetUp() override {
        // Has to come first, since the HUD is taken from the player that the base class sets up.
        PlayerOnFloor::SetUp();
        hud = parts.hud;
        rifle = hud->inventory.Get()->WeaponInHand();
        ASSERT_NE(rifle, nullptr);
    }
    // A hit from straight ahead on a surface facing the shooter, so the normal is the reverse of
    // the direction. Character and mark exclude each other: a body shows the hit marker, scenery
    // takes a bullet mark.
    static ShotResult Hit(bool character, bool killed = false) {
        ShotResult shot;
        shot.hitSomething = true;
        shot.hitCharacter = character;
        shot.killed = killed;
        shot.leavesMark = !character;
        shot.point = {1, 1, 5};
        shot.normal = {0, 0, -1};
        shot.direction = {0, 0, 1};
        return shot;
    }
    bool Active(const char* name) const {
        // The true asks for inactive objects too, and a hidden parent counts as hidden. A missing
        // object also reads as false, so a name tested for absence is tested for presence
        // elsewhere in the same test.
        const platform::GameObject* object = world.FindObject(name, true);
        return object && object->ActiveInHierarchy();
    }

    PlayerHud* hud = nullptr;
    platform::Weapon* rifle = nullptr;
};

TEST_F(PlayerHudTest, AHitOnACharacterShowsTheMarkerForAMomentRedWhenItKilled) {
    rifle->Fired.Raise(Hit(false));  // scenery: no marker
    Frames(1);
    EXPECT_FALSE(Active("HitMarker"));
    rifle->Fired.Raise(Hit(true));
    Frames(1);
    EXPECT_TRUE(Active("HitMarker"));
    EXPECT_FALSE(hud->LastHitKilled());
    const platform::Image* mark = hud->hitMarks[0].Get();
    // Green tells the two colours apart: white has it in full, red hardly at all, while both are
    // full in red.
    EXPECT_GT(mark->color.g, 0.9f);  // white
    rifle->Fired.Raise(Hit(true, true));
    Frames(1);
    EXPECT_LT(mark->color.g, 0.5f);  // red
    // The cast drops a fraction of a frame; the added frame makes sure that the full time has
    // passed.
    Frames(static_cast<int>(hud->hitMarkerSeconds / kFrame) + 1);
    EXPECT_FALSE(Active("HitMarker"));
}

TEST_F(PlayerHudTest, BeingHurtFlashesRedByTheDamageAndTheFlashFadesOut) {
    EXPECT_FALSE(Active("DamageFlash"));
    // A light hit first and a heavy one after it, so the flash has to grow with the damage while
    // staying within flashAlpha.
    parts.root->GetComponent<platform::PlayerController>()->ApplyDamage(5);
    Frames(1);
    const float graze = hud->FlashOpacity();
    EXPECT_TRUE(Active("DamageFlash"));
    EXPECT_GT(graze, 0);
    parts.root->GetComponent<platform::PlayerController>()->ApplyDamage(40);
    Frames(1);
    const float heavy = hud->FlashOpacity();
    EXPECT_GT(heavy, graze);
    EXPECT_LE(heavy, hud->flashAlpha);
    EXPECT_FLOAT_EQ(hud->damageFlash.Get()->color.a, heavy);
    Frames(static_cast<int>(hud->flashSeconds / 2 / kFrame));
    // An even fade would be at about 0.5 of its start halfway through; 0.6 leaves room for whole
    // frames.
    EXPECT_LT(hud->FlashOpacity(), heavy * 0.6f);
    Frames(static_cast<int>(hud->flashSeconds / 2 / kFrame) + 2);
    // Exactly zero, so the fade has to stop there and may not end at a small remainder or below
    // zero.
    EXPECT_EQ(hud->FlashOpacity(), 0);
    EXPECT_FALSE(Active("DamageFlash"));
}

TEST_F(PlayerHudTest, TheCrosshairClosesWhileAimingAndGoesWithTheLivingPlayer) {
    EXPECT_TRUE(Active("Crosshair"));
    const float hip = hud->CrosshairGap();
    platform::Input::Hold("Aim");
    Frames(2);
    EXPECT_LT(hud->CrosshairGap(), hip);
    EXPECT_GE(hud->CrosshairGap(), hud->minimumGap);
    // The arms stand off the centre by the gap.
    const platform::RectPlacement* top = hud->arms[0].Get();
    // Half the arm's length is added so that its inner end lies at the gap: with a gap of 10 and
    // an arm 8 long, it sits at 10 + 4 = 14.
    EXPECT_NEAR(top->anchoredPosition.y, hud->CrosshairGap() + top->sizeDelta.y / 2, 1e-3f);
    platform::Input::Release("Aim");
    parts.root->GetComponent<platform::PlayerController>()->ApplyDamage(500);
    Frames(1);
    EXPECT_FALSE(Active("Crosshair"));
}

TEST_F(PlayerHudTest, ThePointerIsAskedForOnlyWhilePlayingWithNoPanelOpen) {
    EXPECT_TRUE(hud->WantsPointer());
    EXPECT_TRUE(platform::Input::PointerLockRequested());
    // A panel with a button above the mission's HUD (the result panel, a popup) frees it;
    // one under it (the HUD's own "Menu" button) does not.
    platform::GameObject* panel =
        platform::WidgetFactory::Canvas("Panel", campaign::CanvasOrder::kMissionHud + 1);
    platform::GameObject* button = platform::WidgetFactory::At("Ok", panel, {0.5f, 0.5f}, {9, 9});
    button->AddComponent<platform::Button>();
    platform::GameObject* hudButton =
        platform::WidgetFactory::Canvas("Hud", campaign::CanvasOrder::kMissionHud);
    // This button stays active to the end of the test, so the pointer being wanted again below
    // shows that a button at the HUD's own level does not count.
    hudButton->AddComponent<platform::Button>();
    Frames(2);
    EXPECT_FALSE(hud->WantsPointer());
    EXPECT_FALSE(platform::Input::PointerLockRequested());
    // Hides the button but leaves its canvas, so it is the active button that frees the pointer
    // and not the panel's mere presence.
    button->SetActive(false);
    Frames(1);
    EXPECT_TRUE(hud->WantsPointer());
    world.SetTimeScale(0);  // paused
    Frames(1);
    EXPECT_FALSE(hud->WantsPointer());
    // Time runs again before the player dies, so that the refusal below is due to the death and
    // not to the pause.
    world.SetTimeScale(1);
    parts.root->GetComponent<platform::PlayerController>()->ApplyDamage(500);
    Frames(2);
    EXPECT_FALSE(hud->WantsPointer());
    EXPECT_FALSE(platform::Input::PointerLockRequested());
}

TEST_F(PlayerHudTest, BulletMarksLieOnTheSurfaceAndAreReusedOldestFirst) {
    auto* marks = hud->GetComponent<ImpactMarks>();
    ASSERT_NE(marks, nullptr);
    const int capacity = static_cast<int>(marks->Marks().size());
    ASSERT_GT(capacity, 2);
    rifle->Fired.Raise(Hit(true));  // a body takes none
    // No frame is run between the shots in this test: a mark is placed within the call that raises
    // the event.
    EXPECT_EQ(marks->Placed(), 0);
    ShotResult floor = Hit(false);
    floor.point = {2, 0, 3};
    floor.normal = {0, 1, 0};  // facing up: still a valid placement
    rifle->Fired.Raise(floor);
    const platform::GameObject* first = marks->Marks()[0].Get();
    EXPECT_TRUE(first->ActiveSelf());
    // The floor is at height 0, so the mark's height is the stand-off alone, which keeps it clear
    // of the surface.
    EXPECT_NEAR(first->transform().Position().y, marks->standOff, 1e-4f);
    // Its thin side lies along the surface's normal.
    const Vector3 thin = first->transform().Rotation() * Vector3::Forward();
    EXPECT_NEAR(thin.y, 1, 1e-4f);
    // Starts at 1 because the floor shot has used the first mark; after the loop each mark has
    // been placed once.
    for (int i = 1; i < capacity; ++i) rifle->Fired.Raise(Hit(false));
    ShotResult wall = Hit(false);
    wall.point = {7, 1, 9};
    rifle->Fired.Raise(wall);  // one more than there are marks: the oldest moves
    // Placed() counts placements and not marks, so it passes the capacity: with room for 4 it
    // would now be 5.
    EXPECT_EQ(marks->Placed(), capacity + 1);
    EXPECT_NEAR(first->transform().Position().x, 7, 1e-4f);
    // The wall's normal is {0, 0, -1}, so standing off means a smaller z. The pointer first still
    // serves because the mark was moved and not made anew.
    EXPECT_NEAR(first->transform().Position().z, 9 - marks->standOff, 1e-4f);
}

}  // namespace
}  // namespace player
