/*
 * Runs the manager in a small game of five scenes and checks how a level gets loaded. PlayGame,
 * RestartLevel and NextLevel share one path: they show the overlay and hide the top bar at once,
 * then load the level's scene after two seconds of game time. The manager and the top bar live on
 * through scene loads, while each scene brings its own overlay. Loading times are checked from
 * both sides, just before and just after the two seconds, because the world moves in frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "campaign/CampaignTestSupport.h"
#include "campaign/GameManager.h"
#include "campaign/LoadingWidget.h"
#include "menus/TopBarWidget.h"
#include "mission/TargetHandler.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace campaign {
namespace {

using platform::GameObject;

// A menu scene with the manager, a top bar and an overlay, and three mission scenes; each
// mission scene has its own overlay, as the game's scenes do.
class GameManagerTransitionTest : public testing::Test, public testsupport::TestWorld {
protected:
    // Returns the child that is shown and hidden, not the root. The child starts switched off,
    // while the root with the component stays active.
    static GameObject* BuildOverlay() {
        GameObject* root = platform::CreateObject("LoadingWidget");
        GameObject* overlay = platform::CreateObject("overlayRoot", root);
        overlay->SetActive(false);
        root->AddComponent<LoadingWidget>([overlay](LoadingWidget& w) { w.overlayRoot = overlay; });
        return overlay;
    }

    void SetUp() override {
        // The name is captured by value because the inner lambda runs when its scene is loaded,
        // long after SetUp has returned.
        auto mission = [](std::string name) {
            return [name] {
                platform::CreateObject(name);
                BuildOverlay();
            };
        };
        // Positions in this list are the build indexes: the menu is 0 and the missions are 2 to 4,
        // matching the levelSceneIndex of the small campaign. Reordering the scenes would break
        // the numbers in the tests.
        world().SetSceneList({
            {"Menu",
             [] {
                 // This runs again each time the menu scene is loaded, so returning to it creates
                 // a second manager with a fresh campaign.
                 platform::CreateObject("GameManager")
                     ->AddComponent<GameManager>([](GameManager& m) {
                         m.episodes = campaigntest::SmallCampaign({3, 3});
                     });
                 GameObject* topBar = platform::CreateObject("TopBarWidget");
                 GameObject* bar = platform::CreateObject("topBarWidget", topBar);
                 topBar->AddComponent<menus::TopBarWidget>(
                     [bar](menus::TopBarWidget& t) { t.topBarWidget = bar; });
                 BuildOverlay();
             }},
            {"Startup", [] {}},
            {"Mission1", mission("InMission1")},
            {"Mission2", mission("InMission2")},
            {"Mission3", mission("InMission3")},
        });
        // Opening the scene builds its objects and adds the manager, so the instance can only be
        // read after it.
        world().OpenScene(0);
        manager = GameManager::Instance.Get();
        ASSERT_NE(manager, nullptr);
    }

    bool OverlayShown() {
        // The true includes inactive objects, so a hidden overlay is found and its own switch is
        // read. TopBarShown leaves it out, so there finding the object already means that it is
        // visible.
        GameObject* o = world().FindObject("overlayRoot", true);
        return o && o->ActiveSelf();
    }
    bool TopBarShown() { return world().FindObject("topBarWidget") != nullptr; }
    campaign::Level LevelAt(int episode, int level) const {
        return manager->episodes[episode].levels[level];
    }

    // Stays valid through scene loads because the manager's object is persistent.
    GameManager* manager = nullptr;
};

TEST_F(GameManagerTransitionTest,
       PlayGameSelectsShowsTheOverlayHidesTheBarAndLoadsTwoSecondsLater) {
    EXPECT_FALSE(OverlayShown());
    EXPECT_TRUE(TopBarShown());
    // Level 2 of episode 1 plays in build index 2 + 2 % 3 = 4.
    manager->PlayGame(manager->episodes[1], LevelAt(1, 2));
    EXPECT_EQ(manager->currentEpisode.Id, 1);
    EXPECT_EQ(manager->currentLevel.Id, 2);
    EXPECT_TRUE(OverlayShown());
    EXPECT_FALSE(TopBarShown());

    RunFor(1.95);
    EXPECT_EQ(world().ActiveSceneIndex(), 0);
    RunFor(0.1);
    EXPECT_EQ(world().ActiveSceneIndex(), 4);
    EXPECT_NE(world().FindObject("InMission3"), nullptr);
    // The manager and the top bar came along; the mission's own overlay took over.
    EXPECT_EQ(GameManager::Instance.Get(), manager);
    ASSERT_TRUE(menus::TopBarWidget::Instance);
    ASSERT_TRUE(LoadingWidget::Instance);
    EXPECT_EQ(LoadingWidget::Instance->gameObject().Name(), "LoadingWidget");
    // The overlay is not persistent, so the one found now was made by the mission scene and will
    // go away with it.
    EXPECT_FALSE(LoadingWidget::Instance->gameObject().Persistent());
    // Three more seconds would reveal a transition that fires twice.
    RunFor(3);
    EXPECT_EQ(world().ActiveSceneIndex(), 4);
}

TEST_F(GameManagerTransitionTest, ATransitionStartedWhileTheGameIsFrozenWaitsForTimeToRun) {
    world().SetTimeScale(0);
    manager->RestartLevel();  // the selection is episode 0, level 0: build index 2
    EXPECT_TRUE(OverlayShown());
    EXPECT_FALSE(TopBarShown());
    // The delay is counted in game time, which stands still at scale 0, so ten seconds of frames
    // bring the load no closer.
    RunFor(10);
    EXPECT_EQ(world().ActiveSceneIndex(), 0);
    world().SetTimeScale(1);
    // The full two seconds are still to run, as none of the frozen time was counted.
    RunFor(1.95);
    EXPECT_EQ(world().ActiveSceneIndex(), 0);
    RunFor(0.1);
    EXPECT_EQ(world().ActiveSceneIndex(), 2);
}

TEST_F(GameManagerTransitionTest, ALaterTransitionReplacesOneUnderWay) {
    manager->PlayGame(manager->episodes[0], LevelAt(0, 1));  // build index 3
    RunFor(1);
    manager->PlayGame(manager->episodes[0], LevelAt(0, 2));  // build index 4
    // At 2.5 seconds the first transition would have loaded index 3 half a second ago. The second,
    // started at 1, is due at 3 and is checked at 3.1.
    RunFor(1.5);
    EXPECT_EQ(world().ActiveSceneIndex(), 0);
    RunFor(0.6);
    EXPECT_EQ(world().ActiveSceneIndex(), 4);
    // Leaves time for the replaced transition to come through late, which would swap index 4 for
    // 3.
    RunFor(3);
    EXPECT_EQ(world().ActiveSceneIndex(), 4);
}

TEST_F(GameManagerTransitionTest, NextLevelPlaysTheSelectionTheWinMovedTo) {
    // The win moves the selection from level 0 to level 1, and NextLevel plays the selection as it
    // stands without moving it again.
    mission::TargetHandler::OnPlayerWon.Raise(3, 0, 12, true);
    manager->NextLevel();  // episode 0, level 1: build index 3
    RunFor(2.05);
    EXPECT_EQ(world().ActiveSceneIndex(), 3);
}

TEST_F(GameManagerTransitionTest, LoadingTheMenuSceneAgainKeepsTheFirstManager) {
    // Gives the first manager some progress, so that it can be told apart from the fresh one the
    // menu scene creates.
    mission::TargetHandler::OnPlayerWon.Raise(3, 0, 12, true);
    world().LoadScene(0);
    RunFor(campaigntest::kFrame);
    // The new scene's manager is there for the frame of its creation only.
    EXPECT_EQ(GameManager::Instance.Get(), manager);
    // The first frame carries out the scene load and the second removes the surplus manager, so
    // the count is taken only after both.
    RunFor(campaigntest::kFrame);
    std::vector<GameManager*> managers;
    world().FindComponents(managers, true);
    ASSERT_EQ(managers.size(), 1u);
    EXPECT_EQ(managers[0], manager);
    EXPECT_EQ(manager->currentLevel.Id, 1);
    EXPECT_TRUE(manager->episodes[0].levels[0].isCompleted);
    std::vector<menus::TopBarWidget*> bars;
    world().FindComponents(bars, true);
    // The top bar follows the same rule as the manager: the one that came along stays and the new
    // scene's copy goes.
    EXPECT_EQ(bars.size(), 1u);
}

}  // namespace
}  // namespace campaign
