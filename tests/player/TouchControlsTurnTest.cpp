#include <gtest/gtest.h>

#include <string>

#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectPlacement.h"
#include "platform/ui/UiDrawList.h"
#include "player/TouchControls.h"
#include "player/TouchLayout.h"
#include "support/TestWorld.h"

// The touch buttons follow the screen's shape during a mission: a phone turned over, or a
// window resized from wide to tall, lays the buttons out for the new shape as if the mission
// had started on it.
namespace player {
namespace {

using platform::Vector2;

class TouchControlsTurnTest : public testing::Test, public testsupport::TestWorld {
protected:
    // Each button is where the layout puts it on the canvas as it is now.
    void ExpectLaidOutForTheScreen() const {
        const Vector2 canvas = platform::CanvasOf(controls->gameObject())->Size();
        const auto specs = TouchLayout::Controls();
        for (std::size_t i = 0; i < specs.size(); ++i) {
            SCOPED_TRACE(specs[i].name);
            const TouchPlacement want =
                TouchLayout::Fit(specs[i], TouchLayout::Load(specs[i], canvas), canvas);
            const platform::RectPlacement& rect = *controls->buttons[i];
            EXPECT_EQ(rect.anchoredPosition, want.offset);
            EXPECT_EQ(rect.sizeDelta.x, want.size);
        }
    }
    TouchControls* controls = nullptr;
};

TEST_F(TouchControlsTurnTest, APhoneTurnedOverMidMissionLaysTheButtonsOutForItsNewShape) {
    // A fire button the player moved to the far right, which an upright screen cannot hold.
    platform::Prefs::SetFloat(TouchLayout::Key("Fire", "X"), -120);
    platform::Screen::SetSize(2400, 1080);
    controls = BuildTouchControls();
    Step();
    ExpectLaidOutForTheScreen();
    for (const auto& [width, height] : {std::pair{1080, 2400}, std::pair{2400, 1080}}) {
        SCOPED_TRACE(testing::Message() << width << " x " << height);
        platform::Screen::SetSize(width, height);
        Step();
        ExpectLaidOutForTheScreen();
    }
}

}  // namespace
}  // namespace player
