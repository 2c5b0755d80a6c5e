/*
 * Checks the auto-fire choice from storage to trigger, and the weapon display from camera size to
 * drag. The choice starts as the stored number under kAF, is read into a button by its first
 * frame, is written back by each press, and decides whether the rifle fires without input.
 * Preferences and the screen size are reached through static calls, so a test sets them before the
 * Step in which the components read them. The table tests build a separate world for each row, so
 * that one row's objects are not there to answer for the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "campaign/PrefKeys.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/shooter/CharacterDamage.h"
#include "platform/shooter/PlayerMover.h"
#include "platform/shooter/Weapon.h"
#include "platform/shooter/WeaponInventory.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/WidgetFactory.h"
#include "player/AutoFire.h"
#include "player/CameraResolution.h"
#include "player/PlayerBuilder.h"
#include "player/RotateGunComponent.h"
#include "player/WeaponDisplay.h"
#include "support/TestWorld.h"

// The auto-fire button and what the weapon does with it, the display camera's fit to the
// screen, and the weapon model turned by a drag.
namespace player {
namespace {

using campaign::PrefKeys;
using platform::GameObject;
using platform::Prefs;

// Being a TestWorld itself, the fixture gives each test its own world through world() and Step().
// The table tests leave that world empty and work in a local one named run.
class FireButtonAndDisplayTest : public testing::Test, public testsupport::TestWorld {
protected:
    // An auto-fire button as the scene makes one, with autoFireOn as the scene sets it.
    AutoFire* MakeButton(bool sceneValue = false) {
        // The image goes on before the button here. The first test adds them the other way round,
        // so both orders have to work.
        GameObject* object = world().CreateObject("AutoFireButton");
        object->AddComponent<platform::Image>();
        return object->AddComponent<AutoFire>([&](AutoFire& a) {
            a.On = on;
            a.Off = off;
            a.AutoFireOn = sceneValue;
        });
    }
    // The pointer does not own the picture and is null when the image has none. The button's
    // object must already have an Image, since the result of GetComponent is used unchecked.
    static const platform::Picture* Shown(const AutoFire& button) {
        return button.GetComponent<platform::Image>()->picture.get();
    }

    // Held by the fixture so that a test can compare addresses: a button shows "On" when Shown()
    // equals on.get().
    std::shared_ptr<const platform::Picture> on = platform::Pictures::Register("On", 8, 8);
    std::shared_ptr<const platform::Picture> off = platform::Pictures::Register("Off", 8, 8);
};

// Stored 0 and 1 force the button off and on, nothing stored counts as off, and 2 means that the
// scene's own setting stands.
TEST_F(FireButtonAndDisplayTest, TheStoredChoiceSetsTheButtonBeforeItsFirstFrame) {
    struct Case {
        const char* what;
        std::optional<int> stored;
        bool sceneValue;
        bool on;
        const char* shown;  // "On", "Off" or nullptr: left as the scene had it
    };
    // In the first three rows the scene value is the opposite of the expected result, so a button
    // that ignored the preference would fail them. The two rows with 2 differ in the scene value
    // alone, and the result follows it.
    const Case cases[] = {
        {"nothing stored", std::nullopt, true, false, "Off"},
        {"stored 0", 0, true, false, "Off"},
        {"stored 1", 1, false, true, "On"},
        {"stored 2, scene on", 2, true, true, nullptr},
        {"stored 2, scene off", 2, false, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TestWorld run;
        // Registered again once this row's world exists, and before the button below copies both
        // pointers.
        on = platform::Pictures::Register("On", 8, 8);
        off = platform::Pictures::Register("Off", 8, 8);
        // An empty optional leaves the key unwritten, which is a different case from storing 0
        // even though both end as off.
        if (c.stored) Prefs::SetInt(PrefKeys::kAF, *c.stored);
        AutoFire* button =
            run.world().CreateObject("AutoFireButton")->AddComponent<AutoFire>([&](AutoFire& a) {
                a.On = on;
                a.Off = off;
                a.AutoFireOn = c.sceneValue;
            });
        // Added after the button, so the button cannot have set a picture while it was being
        // added; it has to find the image by the end of the Step below.
        button->gameObject().AddComponent<platform::Image>();
        run.Step();
        EXPECT_EQ(button->AutoFireOn, c.on);
        const platform::Picture* shown = Shown(*button);
        // The new image starts without a picture, so "none" on both sides means the button left it
        // alone. That is what tells a stored 2 with the scene on from a stored 1, where AutoFireOn
        // is true as well.
        EXPECT_EQ(shown ? shown->path : "none", c.shown ? c.shown : "none");
    }
}

// A press writes 0 or 1 and never restores the 2. Here 2 with the scene on starts as on, the first
// press gives 0 and the second gives 1: on again, but now as the player's own choice.
TEST_F(FireButtonAndDisplayTest, EachPressStoresTheNewChoiceAndTwoBringTheOldOneBack) {
    Prefs::SetInt(PrefKeys::kAF, 2);
    AutoFire* button = MakeButton(true);
    Step();
    button->AutoFireButton();
    EXPECT_EQ(Prefs::GetInt(PrefKeys::kAF, -1), 0);
    EXPECT_EQ(Shown(*button), off.get());
    button->AutoFireButton();
    EXPECT_EQ(Prefs::GetInt(PrefKeys::kAF, -1), 1);
    EXPECT_EQ(Shown(*button), on.get());
    EXPECT_TRUE(AutoFire::IsOn());
}

TEST_F(FireButtonAndDisplayTest, OnlyTheFirstLiveButtonCountsAndNoneReadsAsOff) {
    EXPECT_FALSE(AutoFire::IsOn());
    AutoFire* first = MakeButton();
    AutoFire* later = MakeButton();
    Step();
    // From off, this press turns the later button on, yet IsOn() still answers for the first one.
    later->AutoFireButton();
    EXPECT_FALSE(AutoFire::IsOn());
    first->AutoFireButton();
    EXPECT_TRUE(AutoFire::IsOn());
    world().Destroy(&first->gameObject());
    Step();
    // The later button is still in the world and was switched on above, but it does not take over
    // from the destroyed one.
    EXPECT_FALSE(AutoFire::IsOn());
}

// The player's rifle with auto-fire on fires by itself while the view rests on a body within
// its range, and not at scenery, beyond the range or with auto-fire off.
TEST_F(FireButtonAndDisplayTest, AutoFireShootsWhileTheViewRestsOnABody) {
    struct Case {
        const char* what;
        bool autoFire;
        float distance;
        bool crateInFront;
        bool fires;
    };
    // The first row is the one that fires; each other row changes one thing in it, so a failure
    // names the condition that broke. Bodies at 10 and 250 put the rifle's range somewhere between
    // the two.
    const Case cases[] = {
        {"a body in view", true, 10, false, true},
        {"auto-fire off", false, 10, false, false},
        {"a crate in front of the body", true, 10, true, false},
        {"the body beyond the rifle's range", true, 250, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TestWorld run;
        platform::World& w = run.world();
        PlayerParts parts = BuildPlayer(100);
        platform::PlayerMover::Place(*parts.root, {0, 0, 0}, 0);
        parts.root->SetActive(true);
        GameObject* npc = w.CreateObject("Soldier");
        npc->transform().SetPosition({0, 0, c.distance});
        // Enough hit points to outlast the burst, so that the target does not die and leave the
        // view while shots are being counted.
        npc->AddComponent<platform::CharacterDamage>(
            [](platform::CharacterDamage& d) { d.hitPoints = 1e6f; });
        // The collider and the flesh tag are on a child while the CharacterDamage is on its
        // parent, so a hit on the body has to be traced up to the character.
        GameObject* body = w.CreateObject("Body", npc);
        body->SetTag(platform::Weapon::kFleshTag);
        body->AddComponent<platform::CapsuleCollider>([](platform::CapsuleCollider& b) {
            b.center = {0, 1, 0};
            b.height = 2;
            b.radius = 0.4f;
        });
        if (c.crateInFront) {
            GameObject* crate = w.CreateObject("Crate");
            // Halfway to the body at 10 and across the line of sight, so the view meets scenery
            // first.
            crate->transform().SetPosition({0, 2, 5});
            crate->transform().SetLocalScale({3, 4, 1});
            crate->AddComponent<platform::BoxCollider>();
        }
        Prefs::SetInt(PrefKeys::kAF, c.autoFire ? 1 : 0);  // the HUD's button reads it
        // These frames let the button read the preference and the inventory put a weapon in hand.
        // The clip is counted after them, so a shot fired this early does not matter.
        run.Step(3);
        platform::Weapon* rifle =
            parts.root->GetComponentInChildren<platform::WeaponInventory>()->WeaponInHand();
        ASSERT_NE(rifle, nullptr);
        const int clip = rifle->ammoInClip;
        run.Step(20);
        EXPECT_EQ(rifle->ammoInClip < clip, c.fires) << rifle->ammoInClip << " of " << clip;
    }
}

TEST_F(FireButtonAndDisplayTest, TheDisplayCameraFitsTheScreenAndTheImageOnce) {
    struct Case {
        int screenWidth, screenHeight;
        float imageWidth, imageHeight;
        float size;
    };
    // The expected size is the screen's width over height times the image's width over height. For
    // 1280 x 720 and 400 x 200 that is 1.778 * 2 = 3.556; for 720 x 1280 and 300 x 600 it is
    // 0.5625 * 0.5 = 0.281. The last row would divide by zero, so the 5 given to the camera below
    // has to survive.
    const Case cases[] = {
        {1920, 1080, 512, 512, 1920.0f / 1080.0f},
        {1280, 720, 400, 200, 1280.0f / 720.0f * 2},
        {720, 1280, 300, 600, 720.0f / 1280.0f * 0.5f},
        {1920, 1080, 512, 0, 5},  // no height: the size stays as it was
    };
    for (const Case& c : cases) {
        // The image height differs in each row, so it is enough to tell them apart in a failure
        // message.
        SCOPED_TRACE(c.imageHeight);
        testsupport::TestWorld run;
        platform::Screen::SetSize(c.screenWidth, c.screenHeight);
        GameObject* canvas = platform::WidgetFactory::Canvas("Canvas", 0);
        GameObject* image = platform::WidgetFactory::At("rink", canvas, {0.5f, 0.5f},
                                                        {c.imageWidth, c.imageHeight});
        auto* raw = image->AddComponent<platform::RawImage>();
        auto* camera = run.world().CreateObject("Eye")->AddComponent<platform::Camera>(
            [](platform::Camera& cam) {
                cam.orthographic = true;
                cam.orthographicSize = 5;
            });
        image->AddComponent<CameraResolution>([&](CameraResolution& r) {
            r.rink = raw;
            r.camera = camera;
        });
        run.Step();
        EXPECT_FLOAT_EQ(camera->orthographicSize, c.size);
        // Computed once: a later change of the screen is not followed.
        platform::Screen::SetSize(100, 1000);
        run.Step();
        EXPECT_FLOAT_EQ(camera->orthographicSize, c.size);
    }
}

// A drag in screen pixels, whatever the canvas's units: on a 960 x 540 screen a canvas unit is
// half a pixel.
TEST_F(FireButtonAndDisplayTest, ADragTurnsTheGunOneDegreeAPixelTheNegativeWayForTheRight) {
    platform::Screen::SetSize(960, 540);
    GameObject* canvas = platform::WidgetFactory::Canvas("Canvas", 0);
    const WeaponDisplayParts display =
        BuildWeaponDisplay("Display", canvas, {0.5f, 0.5f}, {600, 400}, {0, 0});
    // Starts the gun from zero, so that the yaw read later is the turn made by the drags and
    // nothing else.
    display.gun->transform().SetLocalEulerAngles({0, 0, 0});
    Step();
    platform::PointerRouter pointer;
    // Brings the angle into the range above -180 up to 180, because a turn to the left can be read
    // back as a large positive angle: 330 becomes 330 - 360 = -30.
    auto yaw = [&] {
        const float y = display.gun->transform().LocalEulerAngles().y;
        return y > 180 ? y - 360 : y;
    };
    ASSERT_TRUE(pointer.Drag(world(), *display.image, {60, 0}).reached);  // 30 pixels right
    EXPECT_NEAR(yaw(), -30, 1e-3);
    // The way back is as long as the way out, so the turns add up to zero: a drag adds to the
    // current angle instead of setting it.
    pointer.Drag(world(), *display.image, {-60, 0});
    EXPECT_NEAR(yaw(), 0, 1e-3);
    // The display is fitted to the screen and keeps the gun's shapes to itself.
    EXPECT_FLOAT_EQ(display.camera->orthographicSize, 960.0f / 540 * 600 / 400);
    // A mask with one bit set: this camera draws kDisplayLayer and no other layer.
    EXPECT_EQ(display.camera->cullingMask, 1u << kDisplayLayer);
    EXPECT_EQ(platform::Camera::Main(world()), nullptr);
}

}  // namespace
}  // namespace player
