#include "campaign/CanvasOrder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ObjectPath.h"
#include "content/Scenes.h"
#include "menus/TopBarWidget.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/RectPlacement.h"
#include "platform/ui/UiDrawList.h"
#include "support/TestWorld.h"

namespace campaign {
namespace {

using platform::GameObject;
using platform::UiItem;

// The game's own scenes, from the start-up scene to the menus.
class CanvasOrderTest : public testing::Test, public testsupport::TestWorld {
protected:
    void SetUp() override {
        world().SetSceneList(content::SceneList());
        world().OpenScene(content::kStartupScene);
        RunFor(5.1);
        ASSERT_EQ("Menu", world().ActiveSceneName());
    }
    GameObject* At(const std::string& path) { return app::FindByPath(world(), path); }
    void Click(const std::string& path) {
        GameObject* object = At(path);
        ASSERT_TRUE(object) << path;
        ASSERT_TRUE(object->GetComponent<platform::Button>()->Click()) << path;
    }
    // The name of the canvas each drawn item belongs to, in draw order.
    std::vector<std::string> CanvasesInDrawOrder() {
        platform::CollectUi(world(), items);
        std::vector<std::string> names;
        for (const UiItem& item : items) {
            const GameObject* root = &item.object->transform().Root().gameObject();
            names.push_back(root->Name());
        }
        return names;
    }
    // Whether every item of canvas `lower` is drawn before every item of canvas `upper`.
    static bool DrawnUnder(const std::vector<std::string>& order, const std::string& lower,
                           const std::string& upper) {
        int lastLower = -1, firstUpper = static_cast<int>(order.size());
        for (int i = 0; i < static_cast<int>(order.size()); ++i) {
            if (order[static_cast<std::size_t>(i)] == lower) lastLower = i;
            if (order[static_cast<std::size_t>(i)] == upper && i < firstUpper) firstUpper = i;
        }
        return lastLower >= 0 && firstUpper < static_cast<int>(order.size()) &&
               lastLower < firstUpper;
    }
    // Into the first mission and, as after Next or Retry, the same level again with the coin bar
    // the result screen showed surviving into it.
    void PlayAfterAResult() {
        Click("HomeWidget/CompaignButton");
        Click("EpisodeCell1/MapCell");
        Click("LevelButton1-1");
        RunFor(2.5);
        ASSERT_EQ("Mission1", world().ActiveSceneName());
        menus::TopBarWidget::Instance->Show();
        world().LoadScene(world().ActiveSceneIndex());
        Step(3);
        menus::TopBarWidget::Instance->Show();
        ASSERT_TRUE(At("TopBarWidget/topBarWidget")->ActiveInHierarchy());
    }
    platform::UiRect RectOf(const std::string& path) {
        return At(path)->GetComponent<platform::RectPlacement>()->CanvasRect();
    }

    std::vector<UiItem> items;
};

bool Meet(const platform::UiRect& a, const platform::UiRect& b) {
    return a.x < b.XMax() && b.x < a.XMax() && a.y < b.YMax() && b.y < a.YMax();
}

TEST_F(CanvasOrderTest, TheMenuScreensLieUnderTheCoinBar) {
    Click("HomeWidget/CompaignButton");
    Step();
    const std::vector<std::string> order = CanvasesInDrawOrder();
    EXPECT_TRUE(DrawnUnder(order, "HomeScreen", "TopBarWidget"));
    EXPECT_TRUE(DrawnUnder(order, "MapScreen", "TopBarWidget"));
}

TEST_F(CanvasOrderTest, AMissionsHudLiesAboveTheSurvivingCoinBarClearOfItAndTakesItsPresses) {
    PlayAfterAResult();

    const std::vector<std::string> order = CanvasesInDrawOrder();
    for (const char* own :
         {"PlayerHud", "TouchControls", "MissionBasics", "TargetHandler", "LevelTargetHandler"})
        EXPECT_TRUE(DrawnUnder(order, "TopBarWidget", own)) << own;
    EXPECT_TRUE(DrawnUnder(order, "TargetHandler", "LevelTargetHandler"));

    // Clear of the bar: its texts and the Menu button do not meet it.
    const platform::UiRect bar = RectOf("TopBarWidget/topBarWidget");
    for (const char* path : {"TargetHandler/EnemyKillsText", "TargetHandler/PlayerKillsText",
                             "TargetHandler/TimmerText", "MissionBasics/BackToMenuButton"})
        EXPECT_FALSE(Meet(bar, RectOf(path))) << path;

    // A finger on the Menu button presses it, not the bar.
    platform::PointerRouter finger;
    const platform::PointerRouter::Gesture tap =
        finger.Drag(world(), *At("MissionBasics/BackToMenuButton"), {0, 0});
    EXPECT_TRUE(tap.reached) << "covered by " << tap.landedOn;
    Step(2);
    EXPECT_EQ("Menu", world().ActiveSceneName());
}

// The pause popup over a mission after a result: above the bar, the HUD and the touch controls,
// and its buttons take a finger before the look area and the buttons under them.
TEST_F(CanvasOrderTest, ThePausePopupCoversAMissionAfterAResultAndTakesItsPresses) {
    PlayAfterAResult();
    Click("LevelTargetHandler/PlayerTargetWidgit/playButton");
    Step();
    platform::Input::Press("Pause");
    Step(2);
    ASSERT_TRUE(At("PausePopup/PausePopupWidget")->ActiveInHierarchy());
    const std::vector<std::string> order = CanvasesInDrawOrder();
    for (const char* below :
         {"TopBarWidget", "PlayerHud", "TouchControls", "MissionBasics", "TargetHandler"})
        EXPECT_TRUE(DrawnUnder(order, below, "PausePopup")) << below;

    platform::PointerRouter finger;
    // MUSIC lies across the middle, LEAVE over the look area of the touch controls.
    for (const char* path :
         {"PausePopupWidget/PauseBox/MusicButton", "PausePopupWidget/PauseBox/PrivacyButton"}) {
        const platform::PointerRouter::Gesture tap = finger.Drag(world(), *At(path), {0, 0});
        EXPECT_TRUE(tap.reached) << path << " covered by " << tap.landedOn;
    }
    RunFor(3);
    EXPECT_EQ("Menu", world().ActiveSceneName());
}

}  // namespace
}  // namespace campaign
