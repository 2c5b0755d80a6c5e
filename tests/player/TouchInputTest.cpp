#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "platform/shooter/PlayerMover.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectPlacement.h"
#include "platform/ui/Touches.h"
#include "platform/ui/UiDrawList.h"
#include "player/PlayerBuilder.h"
#include "player/PlayerScreens.h"
#include "player/TouchControls.h"
#include "player/TouchLayout.h"
#include "player/TouchLayoutEditor.h"
#include "support/TestWorld.h"

// The touch controls of a mission against what a screen can do to them: turned over in the
// player's hands, and fingers reported at points that are no numbers.
namespace player {
namespace {

using platform::Input;
using platform::Touches;
using platform::Vector2;

class TouchInputTest : public testing::Test, public testsupport::TestWorld {
protected:
    // Each button is where the layout puts it on the canvas as it is now.
    void ExpectLaidOutForTheScreen(const TouchControls& controls) const {
        const Vector2 canvas = platform::CanvasOf(controls.gameObject())->Size();
        const auto entries = TouchLayout::Controls();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            SCOPED_TRACE(entries[i].name);
            const TouchPlacement want =
                TouchLayout::Fit(entries[i], TouchLayout::Load(entries[i], canvas), canvas);
            const platform::RectPlacement& rect = *controls.buttons[i];
            EXPECT_EQ(rect.anchoredPosition, want.offset);
            EXPECT_EQ(rect.sizeDelta.x, want.size);
        }
    }
};

TEST_F(TouchInputTest, APhoneTurnedOverMidMissionLaysTheButtonsOutForItsNewShape) {
    // A fire button the player moved to the far right, which an upright screen cannot hold.
    platform::Prefs::SetFloat(TouchLayout::Key("Fire", "X"), -120);
    platform::Screen::SetSize(2400, 1080);
    const TouchControls& controls = *BuildTouchControls();
    Step();
    ExpectLaidOutForTheScreen(controls);
    for (const auto& [width, height] : {std::pair{1080, 2400}, std::pair{2400, 1080}}) {
        SCOPED_TRACE(testing::Message() << width << " x " << height);
        platform::Screen::SetSize(width, height);
        Step();
        ExpectLaidOutForTheScreen(controls);
    }
}

// The editor open while the phone turns over shows, and then stores, the layout of the shape
// the screen has now: it kept the stand-ins where the other shape's layout had them, and the
// next drag stored that placement, pushed in, as the new shape's.
TEST_F(TouchInputTest, TheLayoutEditorFollowsAPhoneTurnedOverWhileItIsOpen) {
    platform::Screen::SetSize(2400, 1080);
    BuildTouchLayoutEditor();
    Step();
    TouchLayoutEditor& editor = *TouchLayoutEditor::Instance;
    editor.Show();
    Step();
    platform::Screen::SetSize(1080, 2400);
    Step();
    const platform::RectPlacement& fire = *editor.handles.front();
    const Vector2 canvas = platform::CanvasOf(fire.gameObject())->Size();
    ASSERT_TRUE(TouchLayout::Upright(canvas));
    const auto entries = TouchLayout::Controls();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(entries[i].name);
        EXPECT_EQ(
            editor.handles[i]->anchoredPosition,
            TouchLayout::Fit(entries[i], TouchLayout::Default(entries[i], canvas), canvas).offset);
    }
    // A small drag of the picked button stores the upright default moved by that much.
    const int picked = editor.Selected();
    const TouchControlEntry& entry = entries[static_cast<std::size_t>(picked)];
    const Vector2 uprightDefault =
        TouchLayout::Fit(entry, TouchLayout::Default(entry, canvas), canvas).offset;
    editor.Move(picked, {-10, 0});
    EXPECT_EQ(TouchLayout::Load(entry, canvas).offset, (uprightDefault + Vector2{-10, 0}));
}

// A point that is no number (a faulty touch driver) would reach the stick's axes and turn the
// player's walk and place into NaN: such a point is no touch. A finger that lands there is not
// down, one that moves there stays where it was, one lifted there lifts where it was.
TEST_F(TouchInputTest, AFingerAtAPointThatIsNoNumberNeverReachesTheControls) {
    const PlayerParts parts = BuildPlayer(100);
    platform::PlayerMover::Place(*parts.root, {0, 0, 0}, 0);
    parts.root->SetActive(true);
    Step(2);
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    auto axesAreNumbers = [] {
        return std::isfinite(Input::GetAxis("Horizontal")) &&
               std::isfinite(Input::GetAxis("Vertical"));
    };
    for (Vector2 bad : {Vector2{nan, 0.5f}, Vector2{0.1f, inf}, Vector2{-inf, nan}}) {
        SCOPED_TRACE(testing::Message() << bad.x << ", " << bad.y);
        Touches::Down(world(), 1, bad);
        EXPECT_FALSE(Touches::IsDown(world(), 1));

        Touches::Down(world(), 2, {0.15f, 0.3f});  // the stick's thumb
        Touches::Move(world(), 2, {0.15f, 0.5f});
        Step();
        EXPECT_GT(Input::GetAxis("Vertical"), 0.5f);
        Touches::Move(world(), 2, bad);
        Step(3);
        EXPECT_TRUE(axesAreNumbers());
        EXPECT_GT(Input::GetAxis("Vertical"), 0.5f) << "the thumb stays where it was";
        Touches::Up(world(), 2, bad);
        Step();
        EXPECT_FALSE(Touches::IsDown(world(), 2));
        EXPECT_EQ(Input::GetAxis("Vertical"), 0);
        const platform::Vector3 at = parts.root->transform().Position();
        EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z));
    }
}

}  // namespace
}  // namespace player
