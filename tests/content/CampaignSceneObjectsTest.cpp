/*
 * Runs the campaign's scene objects through a whole session in a test world: start-up, menus, a
 * mission, back to the menus, and quitting. The fixture gives the world a short scene list made of
 * the real builders, and StartGame() brings each test to the menus. From there the tests look at
 * the singletons the scenes leave behind, or shut the world down and read what was written to the
 * preferences. A test that needs an older save must store it before StartGame(), because the saved
 * campaign is restored on the way to the menus.
 */
#include "content/CampaignSceneObjects.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/Splash.h"
#include "campaign/CampaignTestSupport.h"
#include "campaign/GameManager.h"
#include "campaign/LoadingWidget.h"
#include "campaign/PrefKeys.h"
#include "campaign/SavedCampaign.h"
#include "content/BuiltInCampaign.h"
#include "content/Scenes.h"
#include "menus/InfoPanelWidget.h"
#include "menus/TopBarWidget.h"
#include "mission/TargetHandler.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Button.h"

namespace content {
namespace {

using campaign::GameManager;
using campaign::PrefKeys;
using campaign::SavedCampaign;
using platform::Prefs;

// The game's scene order, each scene holding the pieces built here.
class CampaignSceneObjectsTest : public testing::Test, public testsupport::TestWorld {
protected:
    void SetUp() override {
        // Scenes are opened by their position in this list, so the order must agree with
        // kStartupScene and with each level's levelSceneIndex.
        world().SetSceneList({{"Menu", BuildMenuSceneCampaignObjects},
                              {"Startup", BuildStartupSceneObjects},
                              {"Mission1", BuildMissionSceneBasics},
                              {"Mission2", BuildMissionSceneBasics},
                              {"Mission3", BuildMissionSceneBasics}});
    }
    // From the start-up scene to the menus.
    void StartGame() {
        // The start-up scene moves on to the menus by itself within these 5.1 seconds. A failed
        // ASSERT here leaves only this helper; the calling test runs on.
        world().OpenScene(kStartupScene);
        RunFor(5.1);
        ASSERT_EQ(world().ActiveSceneName(), "Menu");
    }
    // The true includes inactive objects, without which the hidden popupRoot and overlayRoot would
    // not be found.
    platform::GameObject* Find(std::string_view name) { return world().FindObject(name, true); }
};

TEST_F(CampaignSceneObjectsTest, TheMenuSceneHoldsTheManagerAndTheSharedWidgetsWiredByName) {
    StartGame();
    ASSERT_TRUE(GameManager::Instance);
    EXPECT_EQ(GameManager::Instance->gameObject().Name(), "GameManager");
    EXPECT_EQ(GameManager::Instance->type, "");
    // Comparing the written texts covers every field that Write puts out in one check.
    EXPECT_EQ(SavedCampaign::Write(GameManager::Instance->episodes),
              SavedCampaign::Write(BuiltInCampaign()));

    ASSERT_TRUE(menus::TopBarWidget::Instance);
    const menus::TopBarWidget& bar = *menus::TopBarWidget::Instance;
    EXPECT_EQ(bar.gameObject().Name(), "TopBarWidget");
    EXPECT_EQ(bar.topBarWidget.Get(), Find("topBarWidget"));
    EXPECT_EQ(&bar.coinsText->gameObject(), Find("coinsText"));
    EXPECT_EQ(bar.coinsText->text, "0");
    EXPECT_TRUE(bar.topBarWidget->ActiveInHierarchy());

    ASSERT_TRUE(menus::InfoPanelWidget::Instance);
    const menus::InfoPanelWidget& popup = *menus::InfoPanelWidget::Instance;
    EXPECT_EQ(popup.gameObject().Name(), "InfoPanelWidget");
    EXPECT_EQ(popup.popupRoot.Get(), Find("popupRoot"));
    EXPECT_FALSE(popup.popupRoot->ActiveSelf());
    EXPECT_EQ(&popup.titleText->gameObject(), Find("titleText"));
    EXPECT_EQ(&popup.YesButton->gameObject(), Find("YesButton"));
    EXPECT_EQ(&popup.NoButton->gameObject(), Find("NoButton"));
    EXPECT_EQ(&popup.YesButtonText->gameObject(), Find("YesButtonText"));
    EXPECT_EQ(&popup.NoButtonText->gameObject(), Find("NoButtonText"));

    ASSERT_TRUE(campaign::LoadingWidget::Instance);
    EXPECT_EQ(campaign::LoadingWidget::Instance->gameObject().Name(), "LoadingWidget");
    EXPECT_EQ(campaign::LoadingWidget::Instance->overlayRoot.Get(), Find("overlayRoot"));
    EXPECT_FALSE(campaign::LoadingWidget::Instance->overlayRoot->ActiveSelf());
}

TEST_F(CampaignSceneObjectsTest, AMissionIsPlayedAndLeftUnderTheOverlayWithOneOfEachSingleton) {
    StartGame();
    GameManager* manager = GameManager::Instance.Get();
    // A copy, so the scene index checked later does not depend on the manager's list staying as it
    // was.
    const campaign::Level first = manager->episodes[0].levels[0];
    manager->PlayGame(manager->episodes[0], first);
    RunFor(2.05);
    EXPECT_EQ(world().ActiveSceneIndex(), first.levelSceneIndex);
    EXPECT_NE(world().FindObject("Ground"), nullptr);
    ASSERT_TRUE(campaign::LoadingWidget::Instance);
    // Not persistent, so the widget goes with its scene and a mission needs one of its own for the
    // way back to the menus.
    EXPECT_FALSE(campaign::LoadingWidget::Instance->gameObject().Persistent());

    auto* back = world().FindObject("BackToMenuButton")->GetComponent<platform::Button>();
    ASSERT_NE(back, nullptr);
    world().SetTimeScale(0);  // a frozen mission
    // The click itself must show the overlay and set time running again, before any frame is
    // stepped; otherwise the menus would open with time still frozen.
    EXPECT_TRUE(back->Click());
    EXPECT_TRUE(campaign::LoadingWidget::Instance->overlayRoot->ActiveSelf());
    EXPECT_EQ(world().TimeScale(), 1);
    RunFor(2 * campaigntest::kFrame);
    EXPECT_EQ(world().ActiveSceneName(), "Menu");

    std::vector<GameManager*> managers;
    std::vector<menus::TopBarWidget*> bars;
    std::vector<menus::InfoPanelWidget*> popups;
    // The menu scene has now been built twice, so a second copy of each singleton could be left.
    // Inactive objects are counted too, so a duplicate that was merely switched off would still
    // show.
    world().FindComponents(managers, true);
    world().FindComponents(bars, true);
    world().FindComponents(popups, true);
    ASSERT_EQ(managers.size(), 1u);
    // The manager from the first visit is the one that stays, so pointers to it hold across the
    // mission.
    EXPECT_EQ(managers[0], manager);
    EXPECT_EQ(bars.size(), 1u);
    EXPECT_EQ(popups.size(), 1u);
}

TEST_F(CampaignSceneObjectsTest, QuittingRewritesASavedCampaignWithThisBuildsDesignValues) {
    std::vector<campaign::Episode> old = BuiltInCampaign();
    // The progress to be kept: level 0 done, level 1 open and current. The loop below changes only
    // design values, which must not survive.
    old[0].currentLevel = 1;
    old[0].levels[0].isCompleted = true;
    old[0].levels[1].isUnlocked = true;
    for (campaign::Episode& e : old)
        for (campaign::Level& l : e.levels) {
            // A target of 5, for example, is saved as 45 and must come out as 5 again.
            l.levelTarget += 40;
            l.time = 1;
            l.levelSceneIndex = 9;
        }
    Prefs::SetString(PrefKeys::kGState, SavedCampaign::Write(old));
    StartGame();
    // Shutting the world down is the quit that writes the campaign back.
    world().Shutdown();

    // Fresh design values with just the three progress marks put back, so a lost mark or a
    // leftover old value makes the texts differ.
    std::vector<campaign::Episode> expected = BuiltInCampaign();
    expected[0].currentLevel = 1;
    expected[0].levels[0].isCompleted = true;
    expected[0].levels[1].isUnlocked = true;
    EXPECT_EQ(Prefs::GetString(PrefKeys::kGState), SavedCampaign::Write(expected));
}

TEST_F(CampaignSceneObjectsTest, QuittingReplacesASavedTextThatIsNotJson) {
    Prefs::SetString(PrefKeys::kGState, "{broken");
    StartGame();
    // The failed restore is logged and the built-in campaign is used, so quitting then replaces
    // the broken text.
    EXPECT_TRUE(LogMentions("GState could not be restored"));
    world().Shutdown();
    EXPECT_EQ(Prefs::GetString(PrefKeys::kGState), SavedCampaign::Write(BuiltInCampaign()));
}

}  // namespace
}  // namespace content
