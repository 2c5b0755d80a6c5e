#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Scenes.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectPlacement.h"
#include "platform/ui/UiDrawList.h"
#include "player/PausePopupWidget.h"
#include "player/SettingsWidget.h"
#include "player/TouchLayoutEditor.h"
#include "support/TestWorld.h"

// On a landscape window, a phone held upright and a wide phone, the mission's HUD, touch
// controls and minimap, the settings screen and the pause popup each lie whole on screen
// and none of their parts lie over one another.
namespace content {
namespace {

using platform::GameObject;
using platform::UiRect;

struct ScreenSize {
    int width, height;
};
const ScreenSize kScreens[] = {{1280, 720}, {720, 1280}, {2400, 1080}};

bool Meet(const UiRect& a, const UiRect& b) {
    return a.x < b.XMax() && b.x < a.XMax() && a.y < b.YMax() && b.y < a.YMax();
}

class ScreenLayoutTest : public testing::Test, public testsupport::TestWorld {
protected:
    // In screen pixels: the parts lie on canvases of different scales (the touch controls and
    // the minimap are sized by the screen's shorter side).
    static UiRect RectOf(const GameObject& object) {
        const UiRect rect = object.GetComponent<platform::RectPlacement>()->CanvasRect();
        const float scale = static_cast<float>(platform::Screen::WidthIn(object.world())) /
                            platform::CanvasOf(object)->Size().x;
        return {rect.x * scale, rect.y * scale, rect.width * scale, rect.height * scale};
    }
    // Every part lies on the screen and meets none of the others.
    static void ExpectApartAndOnScreen(const std::vector<const GameObject*>& parts) {
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const UiRect rect = RectOf(*parts[i]);
            const float width = static_cast<float>(platform::Screen::WidthIn(parts[i]->world()));
            const float height = static_cast<float>(platform::Screen::HeightIn(parts[i]->world()));
            // A hair of rounding from the scaling is no leaving.
            EXPECT_TRUE(rect.x >= -0.01f && rect.y >= -0.01f && rect.XMax() <= width + 0.01f &&
                        rect.YMax() <= height + 0.01f)
                << parts[i]->Name() << " leaves the screen";
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_FALSE(Meet(rect, RectOf(*parts[j])))
                    << parts[i]->Name() << " meets " << parts[j]->Name();
        }
    }
    static std::vector<const GameObject*> Named(platform::World& world,
                                                const std::vector<std::string>& names) {
        std::vector<const GameObject*> parts;
        for (const std::string& name : names) {
            const GameObject* object = world.FindObject(name, true);
            EXPECT_NE(object, nullptr) << name;
            if (object) parts.push_back(object);
        }
        return parts;
    }
    // The children of an object (a screen's root, a popup's box).
    static std::vector<const GameObject*> Children(const GameObject& parent) {
        std::vector<const GameObject*> parts;
        for (int i = 0; i < parent.transform().ChildCount(); ++i)
            parts.push_back(&parent.transform().Child(i).gameObject());
        return parts;
    }
};

TEST_F(ScreenLayoutTest, TheMissionsHudTouchControlsAndMinimapFitEveryScreen) {
    for (const ScreenSize& screen : kScreens) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        testsupport::TestWorld run;
        platform::Screen::SetSize(screen.width, screen.height);
        run.world().SetSceneList(SceneList());
        run.world().OpenScene(kFirstMissionScene);
        run.Step(2);
        ExpectApartAndOnScreen(
            Named(run.world(),
                  {"EnemyKillsText", "PlayerKillsText", "TimmerText", "BackToMenuButton",
                   "MinimapPanel", "StickBase", "CrouchButton", "AimButton", "GrenadeButton",
                   "JumpButton", "ReloadButton", "AutoFireButton", "FireButton", "PauseButton"}));
    }
}

TEST_F(ScreenLayoutTest, TheSettingsScreenThePausePopupAndTheLayoutEditorFitEveryScreen) {
    for (const ScreenSize& screen : kScreens) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        testsupport::TestWorld run;
        platform::Screen::SetSize(screen.width, screen.height);
        run.world().SetSceneList(SceneList());
        run.world().OpenScene(kMenuScene);
        run.Step();
        player::SettingsWidget::Instance->Show();
        std::vector<const GameObject*> settings =
            Children(*player::SettingsWidget::Instance->SettingsScreenWidgetRoot);
        settings.push_back(run.world().FindObject("topBarWidget"));
        ExpectApartAndOnScreen(settings);
        player::TouchLayoutEditor::Instance->Show();
        ExpectApartAndOnScreen(
            Children(*player::TouchLayoutEditor::Instance->TouchLayoutEditorRoot));
        run.world().OpenScene(kFirstMissionScene);
        run.Step();
        player::PausePopupWidget::Instance->Show();
        const GameObject* box = run.world().FindObject("PauseBox");
        ASSERT_NE(box, nullptr);
        const UiRect boxRect = RectOf(*box);
        for (const GameObject* part : Children(*box)) {
            const UiRect r = RectOf(*part);
            EXPECT_TRUE(r.x >= boxRect.x && r.XMax() <= boxRect.XMax() && r.y >= boxRect.y &&
                        r.YMax() <= boxRect.YMax())
                << part->Name() << " leaves the popup's box";
        }
        ExpectApartAndOnScreen(Children(*box));
    }
}

// A phone turned over while the settings screen is up: its two columns become one, at the
// shorter side's scale, and back again.
TEST_F(ScreenLayoutTest, TheSettingsScreenFollowsAPhoneTurnedOver) {
    platform::Screen::SetSize(1280, 720);
    world().SetSceneList(SceneList());
    world().OpenScene(kMenuScene);
    Step();
    player::SettingsWidget& settings = *player::SettingsWidget::Instance;
    settings.Show();
    const GameObject& music = settings.MusicButton->gameObject();
    const GameObject& report = settings.ReportButton->gameObject();
    auto columns = [&] { return RectOf(report).x - RectOf(music).x; };
    EXPECT_GT(columns(), 300);  // side by side
    platform::Screen::SetSize(720, 1280);
    Step();
    EXPECT_EQ(columns(), 0);  // one above the other
    EXPECT_NEAR(RectOf(music).height, 110 * 720.0f / 1080, 0.01f);
    ExpectApartAndOnScreen(Children(*settings.SettingsScreenWidgetRoot));
    platform::Screen::SetSize(1280, 720);
    Step();
    EXPECT_GT(columns(), 300);
}

}  // namespace
}  // namespace content
