#include "player/TouchControls.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "platform/shooter/MouseLook.h"
#include "platform/shooter/PlayerMovement.h"
#include "platform/shooter/PlayerMover.h"
#include "platform/shooter/TouchStick.h"
#include "platform/shooter/Weapon.h"
#include "platform/shooter/WeaponInventory.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/RectPlacement.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Touches.h"
#include "player/AutoFire.h"
#include "player/PlayerBuilder.h"
#include "player/PlayerScreens.h"
#include "player/TouchLayout.h"
#include "player/TouchLayoutEditor.h"
#include "support/TestWorld.h"
#include "support/WindowEvents.h"

// The on-screen touch controls of a mission, played with several fingers at once, beside the
// mouse; and the player's layout of their buttons.
namespace player {
namespace {

using platform::Input;
using platform::Touches;
using platform::Vector2;

class TouchControlsTest : public testing::Test, public testsupport::TestWorld {
protected:
    void SetUp() override {
        parts = BuildPlayer(100);
        platform::PlayerMover::Place(*parts.root, {0, 0, 0}, 0);
        parts.root->SetActive(true);
        Step(2);
        controls = world().FindComponent<TouchControls>();
        ASSERT_NE(controls, nullptr);
    }
    // A canvas point (1920 x 1080 units, y up) as a window fraction.
    static Vector2 At(float x, float y) { return {x / 1920, y / 1080}; }
    // The centre of a button on the canvas.
    Vector2 ButtonCentre(const char* name) const {
        return world()
            .FindObject(std::string(name) + "Button")
            ->GetComponent<platform::RectPlacement>()
            ->CanvasRect()
            .Center();
    }
    platform::MouseLook& Look() const {
        return *parts.root->GetComponentInChildren<platform::MouseLook>();
    }

    PlayerParts parts;
    TouchControls* controls = nullptr;
};

TEST_F(TouchControlsTest, TheStickIsCentredWhereTheThumbLandsAndFeedsTheMoveAxes) {
    auto* stick = world().FindObject("MoveStickZone")->GetComponent<platform::TouchStick>();
    Touches::Down(world(), 1, At(500, 600));
    EXPECT_TRUE(stick->Held());
    EXPECT_EQ(Input::GetAxis("Vertical"), 0);
    Touches::Move(world(), 1, At(570, 600));  // half the radius to the right
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-4);
    Touches::Move(world(), 1, At(500, 1000));  // far up: held at the rim
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0, 1e-4);
    EXPECT_NEAR(Input::GetAxis("Vertical"), 1, 1e-4);
    // A second finger on the stick's area does not take it over.
    Touches::Down(world(), 2, At(200, 200));
    Touches::Move(world(), 2, At(400, 200));
    EXPECT_NEAR(Input::GetAxis("Vertical"), 1, 1e-4);
    Touches::Up(world(), 2);
    EXPECT_TRUE(stick->Held());
    // Walking forward while it is held.
    const platform::Vector3 from = parts.root->transform().Position();
    RunFor(0.5);
    EXPECT_GT(parts.root->transform().Position().z, from.z + 1);
    Touches::Up(world(), 1);
    EXPECT_FALSE(stick->Held());
    EXPECT_EQ(Input::GetAxis("Vertical"), 0);
}

TEST_F(TouchControlsTest, DraggingOnTheRightHalfTurnsTheViewByTheSensitivity) {
    Touches::Down(world(), 7, At(1400, 500));
    Touches::Move(world(), 7, At(1500, 500));  // 100 units right
    Step();
    const float turned = Look().yaw;
    EXPECT_NEAR(turned, 100 * 0.06f * Look().sensitivity, 1e-3);
    Step(3);  // a drag step counts once
    EXPECT_NEAR(Look().yaw, turned, 1e-4);
    Look().sensitivity *= 2;  // as the settings double it
    Touches::Move(world(), 7, At(1600, 500));
    Step();
    EXPECT_NEAR(Look().yaw - turned, 2 * turned, 1e-3);
    Touches::Up(world(), 7);
}

TEST_F(TouchControlsTest, ThreeFingersMoveTurnAndFireAtOnce) {
    platform::Weapon* rifle =
        parts.root->GetComponentInChildren<platform::WeaponInventory>()->WeaponInHand();
    const int clip = rifle->ammoInClip;
    const Vector2 fire = ButtonCentre("Fire");
    Touches::Down(world(), 1, At(400, 400));
    Touches::Move(world(), 1, At(400, 600));
    Touches::Down(world(), 2, At(1300, 700));
    Touches::Down(world(), 3, At(fire.x, fire.y));
    Touches::Move(world(), 2, At(1350, 700));
    Step(10);
    EXPECT_EQ(Touches::Count(world()), 3);
    EXPECT_LT(rifle->ammoInClip, clip);
    EXPECT_GT(Look().yaw, 0);
    EXPECT_NEAR(Input::GetAxis("Vertical"), 1, 1e-4);
    Touches::Up(world(), 3);
    Step(2);
    EXPECT_FALSE(Input::GetButton("Fire"));
    Touches::CancelAll(world());
    EXPECT_EQ(Touches::Count(world()), 0);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0);
}

// The window's finger events, as SDL delivers them (from the top-left corner), drive the same
// controls; the mouse presses SDL makes from a touch are left out, so a touch is not seen twice.
TEST_F(TouchControlsTest, TheWindowsFingerEventsWorkTheControlsAndTheirMouseCopiesDoNot) {
    using Events = testsupport::WindowEvents;
    Events window(world());
    ASSERT_TRUE(window.Ready()) << SDL_GetError();
    const Vector2 fire = ButtonCentre("Fire");
    Events::Push(Events::Finger(SDL_FINGERDOWN, 11, 400.0f / 1920, 1 - 400.0f / 1080));
    Events::Push(Events::MouseButton(SDL_MOUSEBUTTONDOWN, true));
    Step(2);
    EXPECT_FALSE(Input::GetButton("Fire"));  // the touch's mouse copy presses nothing
    Events::Push(Events::Finger(SDL_FINGERMOTION, 11, 400.0f / 1920, 1 - 600.0f / 1080));
    Events::Push(Events::Finger(SDL_FINGERDOWN, 12, fire.x / 1920, 1 - fire.y / 1080));
    Step(2);
    EXPECT_NEAR(Input::GetAxis("Vertical"), 1, 1e-4);  // pushed up the screen: forward
    EXPECT_EQ(Touches::Count(world()), 2);
    EXPECT_TRUE(Input::GetButton("Fire"));
    Events::Push(Events::Finger(SDL_FINGERUP, 12, fire.x / 1920, 1 - fire.y / 1080));
    Events::Push(Events::Finger(SDL_FINGERUP, 11, 400.0f / 1920, 1 - 600.0f / 1080));
    Step(2);
    EXPECT_FALSE(Input::GetButton("Fire"));
    EXPECT_EQ(Input::GetAxis("Vertical"), 0);
    Events::Push(Events::MouseButton(SDL_MOUSEBUTTONDOWN, false));  // the mouse itself fires
    Step(2);
    EXPECT_TRUE(Input::GetButton("Fire"));
    Events::Push(Events::MouseButton(SDL_MOUSEBUTTONUP, false));
    Step();
}

TEST_F(TouchControlsTest, EachButtonFeedsItsControl) {
    struct Case {
        const char* button;
        const char* control;
        bool held;
    };
    const Case cases[] = {
        {"Fire", "Fire", true},        {"Aim", "Aim", true},    {"Reload", "Reload", false},
        {"Grenade", "Grenade", false}, {"Jump", "Jump", false}, {"Crouch", "Crouch", false},
        {"Pause", "Pause", false},  // last: it pauses the game
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        const Vector2 centre = ButtonCentre(c.button);
        Touches::Down(world(), 5, At(centre.x, centre.y));
        Step();
        EXPECT_TRUE(Input::GetButtonDown(c.control));
        Step();
        EXPECT_EQ(Input::GetButton(c.control), c.held);
        Touches::Up(world(), 5);
        Step();
        EXPECT_FALSE(Input::GetButton(c.control));
    }
}

TEST_F(TouchControlsTest, TheAutoFireButtonIsTheMissionsSwitch) {
    const Vector2 centre = ButtonCentre("AutoFire");
    EXPECT_FALSE(AutoFire::IsOn());
    Touches::Down(world(), 4, At(centre.x, centre.y));
    Touches::Up(world(), 4);
    EXPECT_TRUE(AutoFire::IsOn());
    EXPECT_EQ(platform::Prefs::GetInt("AF", -1), 1);
}

// The mouse passes through the stick's and the look's areas to the game view (a press there
// fires), and still presses the buttons.
TEST_F(TouchControlsTest, TheMouseFiresThroughTheTouchAreasAndPressesTheButtons) {
    platform::PointerRouter mouse;
    EXPECT_FALSE(mouse.Press(world(), At(400, 500)));
    mouse.Release(world(), At(400, 500));
    EXPECT_FALSE(mouse.Press(world(), At(1400, 500)));
    mouse.Release(world(), At(1400, 500));
    const Vector2 jump = ButtonCentre("Jump");
    EXPECT_TRUE(mouse.Press(world(), At(jump.x, jump.y)));
    Step();
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    mouse.Release(world(), At(jump.x, jump.y));
}

// ---- The layout ----

TEST_F(TouchControlsTest, AStoredLayoutPlacesTheButtonsAndAResetBringsTheDefaultsBack) {
    const TouchControlEntry& fire = *TouchLayout::Find("Fire");
    TouchLayout::Save(fire, {{-400, 500}, 180});
    controls->ApplyLayout();
    EXPECT_EQ(ButtonCentre("Fire"), Vector2(1520, 500));
    EXPECT_EQ(world().FindObject("FireButton")->GetComponent<platform::RectPlacement>()->Size(),
              Vector2(180, 180));
    const platform::Text& label = *world().FindObject("FireLabel")->GetComponent<platform::Text>();
    EXPECT_EQ(label.fontSize, 34);  // the word shrinks with its button
    TouchLayout::Reset();
    controls->ApplyLayout();
    EXPECT_EQ(ButtonCentre("Fire"), Vector2(1920 - 250, 260));
    EXPECT_EQ(label.fontSize, 43);
    EXPECT_FALSE(platform::Prefs::HasKey("TouchLayout.Fire.X"));
}

TEST(TouchLayoutTest, StoredPlacementsAreReadSafelyAndKeptOnScreen) {
    testsupport::TestWorld test;
    const TouchControlEntry& fire = *TouchLayout::Find("Fire");
    struct Case {
        const char* what;
        Vector2 offset;
        float size;
        Vector2 canvas;
        TouchPlacement fitted;
    };
    const Case cases[] = {
        {"on screen", {-300, 300}, 200, {1920, 1080}, {{-300, 300}, 200}},
        {"past the right edge", {50, 300}, 200, {1920, 1080}, {{-100, 300}, 200}},
        {"below the bottom", {-300, -80}, 200, {1920, 1080}, {{-300, 100}, 200}},
        {"too big, clamped first", {-300, 300}, 5000, {1920, 1080}, {{-300, 300}, 320}},
        {"too small", {-300, 300}, 1, {1920, 1080}, {{-300, 300}, 90}},
        {"a narrow portrait screen", {-1800, 300}, 200, {1000, 3000}, {{-900, 300}, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TouchLayout::Save(fire, {c.offset, c.size});
        EXPECT_EQ(TouchLayout::Fit(fire, TouchLayout::Load(fire), c.canvas), c.fitted);
    }
    // A value that is not a number is no placement.
    platform::Prefs::SetFloat("TouchLayout.Fire.X", std::nanf(""));
    EXPECT_EQ(TouchLayout::Load(fire), TouchLayout::Default(fire));
    // The layout's keys are its own: none is a key the game's settings use.
    for (const TouchControlEntry& control : TouchLayout::Controls())
        EXPECT_EQ(TouchLayout::Key(control.name, "X").rfind("TouchLayout.", 0), 0u);
}

TEST(TouchLayoutTest, AScreenAcrossAndOneUprightKeepLayoutsOfTheirOwn) {
    testsupport::TestWorld test;
    const TouchControlEntry& fire = *TouchLayout::Find("Fire");
    const Vector2 across{1920, 1080}, upright{1080, 1920};
    const TouchPlacement acrossPlace{{-400, 500}, 180}, uprightPlace{{-300, 700}, 200};
    TouchLayout::Save(fire, acrossPlace, across);
    EXPECT_EQ(TouchLayout::Load(fire, upright), TouchLayout::Default(fire, upright));
    TouchLayout::Save(fire, uprightPlace, upright);
    EXPECT_EQ(TouchLayout::Load(fire, across), acrossPlace);
    EXPECT_EQ(TouchLayout::Load(fire, upright), uprightPlace);
    EXPECT_TRUE(platform::Prefs::HasKey("TouchLayout.Upright.Fire.X"));
    TouchLayout::Reset();
    EXPECT_EQ(TouchLayout::Load(fire, across), TouchLayout::Default(fire, across));
    EXPECT_EQ(TouchLayout::Load(fire, upright), TouchLayout::Default(fire, upright));
    EXPECT_FALSE(platform::Prefs::HasKey("TouchLayout.Upright.Fire.X"));
}

TEST(TouchLayoutTest, TheDefaultButtonsNeitherMeetNorLeaveAnyScreenShape) {
    // The controls' canvas across a 16:9 screen, upright on one, across a wide phone and a 4:3
    // tablet.
    for (Vector2 canvas :
         {Vector2{1920, 1080}, Vector2{1080, 1920}, Vector2{2400, 1080}, Vector2{1440, 1080}}) {
        SCOPED_TRACE(testing::Message() << canvas.x << " x " << canvas.y);
        // The stick's resting ring, lower left, is in the way too.
        std::vector<std::pair<Vector2, float>> placed = {{{300, 300}, 280}};
        for (const TouchControlEntry& control : TouchLayout::Controls()) {
            const TouchPlacement p = TouchLayout::Default(control, canvas);
            const Vector2 centre{control.anchor.x * canvas.x + p.offset.x,
                                 control.anchor.y * canvas.y + p.offset.y};
            EXPECT_EQ(TouchLayout::Fit(control, p, canvas), p) << control.name;
            // Their squares catch the fingers: no two may share a point.
            for (const auto& [other, size] : placed)
                EXPECT_TRUE(std::fabs(centre.x - other.x) >= (p.size + size) / 2 ||
                            std::fabs(centre.y - other.y) >= (p.size + size) / 2)
                    << control.name;
            placed.emplace_back(centre, p.size);
        }
    }
}

// ---- The editor ----

class TouchLayoutEditorTest : public testing::Test, public testsupport::TestWorld {
protected:
    void SetUp() override {
        BuildTouchLayoutEditor();
        Step();
        editor = TouchLayoutEditor::Instance.Get();
        ASSERT_NE(editor, nullptr);
        editor->Show();
    }
    platform::GameObject& Handle(const char* name) const {
        return *world().FindObject(std::string(name) + "Handle");
    }
    Vector2 CentreOf(const char* name) const {
        return Handle(name).GetComponent<platform::RectPlacement>()->CanvasRect().Center();
    }
    TouchLayoutEditor* editor = nullptr;
    platform::PointerRouter finger;
};

TEST_F(TouchLayoutEditorTest, DraggingAButtonMovesAndStoresItKeepingItOnScreen) {
    ASSERT_TRUE(finger.Drag(world(), Handle("Fire"), {-300, 200}).reached);
    EXPECT_NEAR(CentreOf("Fire").x, 1920 - 550, 1e-3);
    EXPECT_NEAR(CentreOf("Fire").y, 460, 1e-3);
    const TouchControlEntry& fire = *TouchLayout::Find("Fire");
    EXPECT_NEAR(TouchLayout::Load(fire).offset.x, -550, 1e-3);
    EXPECT_NEAR(TouchLayout::Load(fire).offset.y, 460, 1e-3);
    EXPECT_EQ(TouchLayout::Load(fire).size, 230);
    // Far past the right edge: it stops with its whole face on screen.
    finger.Drag(world(), Handle("Fire"), {2000, 0});
    EXPECT_NEAR(CentreOf("Fire").x, 1920 - 115, 1e-3);
    EXPECT_NEAR(TouchLayout::Load(fire).offset.x, -115, 1e-3);
    // A slow finger moves it by less than a unit a step, and it still follows; the store
    // keeps whole units.
    for (int i = 0; i < 10; ++i) editor->Move(6, {0, 0.4f});
    EXPECT_NEAR(CentreOf("Fire").y, 464, 1e-3);
    EXPECT_EQ(TouchLayout::Load(fire).offset.y, 464);
}

TEST_F(TouchLayoutEditorTest, ThePickedButtonTakesTheSizeSliderAndResetPutsAllBack) {
    ASSERT_TRUE(Handle("Jump").GetComponent<platform::Button>()->Click());
    EXPECT_EQ(editor->Selected(), 3);
    EXPECT_EQ(editor->SizeSlider->Value(), 140);
    EXPECT_EQ(editor->SizeText->text, "Jump: 140");
    editor->SizeSlider->SetValue(200);
    const TouchControlEntry& jump = *TouchLayout::Find("Jump");
    EXPECT_EQ(TouchLayout::Load(jump).size, 200);
    EXPECT_EQ(Handle("Jump").GetComponent<platform::RectPlacement>()->Size(), Vector2(200, 200));
    editor->SizeSlider->SetValue(1000);  // the slider keeps to the sizes a thumb can use
    EXPECT_EQ(TouchLayout::Load(jump).size, TouchLayout::kMaxSize);
    finger.Drag(world(), Handle("Pause"), {-100, -100});
    EXPECT_EQ(editor->Selected(), 7);  // a drag picks what it moves
    ASSERT_TRUE(world().FindObject("ResetButton")->GetComponent<platform::Button>()->Click());
    for (const TouchControlEntry& control : TouchLayout::Controls()) {
        EXPECT_EQ(TouchLayout::Load(control), TouchLayout::Default(control)) << control.name;
        EXPECT_FALSE(platform::Prefs::HasKey(TouchLayout::Key(control.name, "Size")));
    }
    EXPECT_EQ(Handle("Jump").GetComponent<platform::RectPlacement>()->Size(), Vector2(140, 140));
    ASSERT_TRUE(world().FindObject("DoneButton")->GetComponent<platform::Button>()->Click());
    EXPECT_FALSE(editor->IsShown());
}

}  // namespace
}  // namespace player
