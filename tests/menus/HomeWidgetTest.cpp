/*
 * Drives the home screen as a player would, by clicking buttons found by path, and checks which
 * screens are active, which texts show, and what reaches the ad manager and the system's links. A
 * test first sets up what the menu is built from, such as the campaign, the manager type, an ad
 * manager or extra fake screens, and then calls OpenMenu. Stored coins may change later, and the
 * tests then look for them after a refresh. Fake screens count how often they are shown and
 * hidden, and can run a check at the moment they are shown.
 */
#include "menus/HomeWidget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/MyGlobalValues.h"
#include "menus/MenuTestSupport.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/OutwardLinks.h"
#include "platform/ui/Image.h"

namespace menustest {
namespace {

using menus::HomeWidget;

// Most tests use the one menu that comes with this fixture. The progress test below makes a
// separate MenuTest for each of its cases instead.
class HomeWidgetTest : public ::testing::Test, public MenuTest {};

// Every button the home screen binds in code, by the path a script uses.
const std::vector<std::string> kCodeBoundButtons = {
    "HomeWidget/SettingsButton",   "HomeWidget/ExitButton",     "ExitPopup/ExitYesButton",
    "ExitPopup/ExitNoButton",      "HomeWidget/AdButton",       "HomeWidget/MoreGamesButton",
    "HomeWidget/RateButton",       "HomeWidget/CompaignButton", "HomeWidget/ShopButton",
    "HomeWidget/DailyBonusButton", "HomeWidget/TallentsButton",
};

TEST_F(HomeWidgetTest, FirstStartShowsTheHomeScreenWithTheTopBarAndHidesTheOverlay) {
    OpenMenu();
    EXPECT_TRUE(Active("HomeWidget"));
    EXPECT_TRUE(Active("TopBarWidget/topBarWidget"));
    EXPECT_FALSE(Active("LoadingWidget/overlayRoot"));
    EXPECT_FALSE(Active("MapWidget"));
    EXPECT_FALSE(Active("HomeWidget/ExitPopup"));
    EXPECT_FALSE(Active("HomeWidget/rewardAvailableNotification"));
}

TEST_F(HomeWidgetTest, AManagerTypeNamingAnotherScreenKeepsHomeHiddenAndTheMapOpensItself) {
    // Has to be set before OpenMenu, as the expectations concern which screen comes up on opening.
    managerType = "ShopWidget";
    OpenMenu();
    EXPECT_FALSE(Active("HomeWidget"));
    EXPECT_TRUE(Active("MapWidget"));
    EXPECT_FALSE(Active("LoadingWidget/overlayRoot"));
}

TEST_F(HomeWidgetTest, ButtonsAreBoundOnActivationReplacingEarlierCodeListenersOnly) {
    OpenMenu();
    int layoutCalls = 0;
    // Layout listeners are counted apart from those added in code. The shop button must end with
    // one of each, so binding may clear only the code's own.
    ButtonAt("HomeWidget/ShopButton")->AddLayoutListener([&layoutCalls] { ++layoutCalls; });
    // A listener that code added earlier is removed by the next binding.
    bool stale = false;
    // The subscription stays in scope until the test ends, so its destruction cannot be what
    // silences the listener before the click.
    platform::Subscription staleListener =
        ButtonAt("HomeWidget/SettingsButton")->onClick.AddListener([&stale] { stale = true; });

    // Deactivating and activating the screen's component object twice must not pile up
    // handlers.
    platform::GameObject* screen = At("HomeScreen");
    // Opening the menu has bound the buttons once already. A binding that only added handlers
    // would leave several on a button such as Settings, where the check below demands exactly one.
    for (int i = 0; i < 2; ++i) {
        screen->SetActive(false);
        screen->SetActive(true);
    }
    for (const std::string& path : kCodeBoundButtons) {
        SCOPED_TRACE(path);
        ASSERT_NE(ButtonAt(path), nullptr);
        EXPECT_EQ(ButtonAt(path)->onClick.ListenerCount(), 1u);
    }
    ASSERT_TRUE(Click("HomeWidget/SettingsButton"));
    EXPECT_FALSE(stale);
    ASSERT_TRUE(Click("HomeWidget/ShopButton"));
    EXPECT_EQ(layoutCalls, 1);
    EXPECT_EQ(ButtonAt("HomeWidget/ShopButton")->onClick.LayoutListenerCount(), 1u);
}

TEST_F(HomeWidgetTest, GoingInactiveUnbindsTheCampaignShopAndDailyBonusButtonsOnly) {
    OpenMenu();
    // Disables the component itself, whereas the test above switched its whole object off and on.
    Home().SetEnabled(false);
    for (const char* path :
         {"HomeWidget/CompaignButton", "HomeWidget/ShopButton", "HomeWidget/DailyBonusButton"})
        EXPECT_EQ(ButtonAt(path)->onClick.ListenerCount(), 0u) << path;
    // These keep their single handler while the screen is disabled, so the next activation has to
    // replace it rather than add another.
    for (const char* path : {"HomeWidget/SettingsButton", "HomeWidget/TallentsButton",
                             "HomeWidget/RateButton", "ExitPopup/ExitNoButton"})
        EXPECT_EQ(ButtonAt(path)->onClick.ListenerCount(), 1u) << path;
}

// The percentage is the campaign progress rounded half to even, the bar its fill.
TEST(HomeWidgetProgressTest, PercentageAndBarShowTheCampaignProgress) {
    struct Case {
        const char* what;
        std::vector<campaign::Episode> campaign;
        const char* text;
        float fill;
    };
    // In the case with a locked episode, 4 are done out of 8 + 8, so the bar stands at 4 / 16 =
    // 0.25. The 8 done in the locked episode are left out; counting them would give 12 / 16, or
    // 75%.
    const Case cases[] = {
        {"nothing done", {MakeEpisode(0, 8, 0, 8, true)}, "0%", 0},
        {"1/8 = 12.5 rounds down to the even 12", {MakeEpisode(0, 8, 1, 8, true)}, "12%", 0.125f},
        {"3/8 = 37.5 rounds up to the even 38", {MakeEpisode(0, 8, 3, 8, true)}, "38%", 0.375f},
        {"all done", {MakeEpisode(0, 8, 8, 8, true)}, "100%", 1},
        {"a locked episode counts in the divisor only",
         {MakeEpisode(0, 8, 4, 8, true), MakeEpisode(1, 8, 8, 8, false)},
         "25%",
         0.25f},
        {"no episodes: 0 rather than NaN", {}, "0%", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new menu for each case, because the campaign has to be in place before OpenMenu builds
        // the screen from it.
        MenuTest test;
        test.campaign = c.campaign;
        test.OpenMenu();
        EXPECT_EQ(test.TextAt("HomeWidget/percentageText"), c.text);
        auto* bar = test.At("HomeWidget/progressImage")->GetComponent<platform::Image>();
        EXPECT_FLOAT_EQ(bar->FillAmount(), c.fill);
    }
}

TEST_F(HomeWidgetTest, CoinsShowTheStoredBalanceAndRefreshRereadsIt) {
    OpenMenu();
    EXPECT_EQ(TextAt("HomeWidget/coinsText"), "0");
    // Written straight to the stored preferences, with no word to the widget, so the new text can
    // only come from Refresh reading them again.
    platform::Prefs::SetInt("Coins", 1637);
    Home().Refresh();
    EXPECT_EQ(TextAt("HomeWidget/coinsText"), "1637");
}

TEST_F(HomeWidgetTest, CampaignButtonSwapsHomeForTheMapAndBackShowsHomeRefreshed) {
    OpenMenu();
    ASSERT_TRUE(Click("HomeWidget/CompaignButton"));
    EXPECT_FALSE(Active("HomeWidget"));
    EXPECT_TRUE(Active("MapWidget"));

    // Changed while the map covers home: a back button that merely showed the old screen would
    // still read "0".
    platform::Prefs::SetInt("Coins", 50);
    ASSERT_TRUE(Click("MapWidget/backButton"));
    EXPECT_TRUE(Active("HomeWidget"));
    EXPECT_FALSE(Active("MapWidget"));
    EXPECT_EQ(TextAt("HomeWidget/coinsText"), "50");
}

TEST_F(HomeWidgetTest, MapBackAlsoClosesTheShopEvenWhenItWasNotOpen) {
    FakeScreen* shop = nullptr;
    // The extra runs while the menu is being opened, so it is added before OpenMenu, and shop
    // stays null until then.
    menuExtras.push_back([this, &shop] { shop = AddScreen("ShopWidget"); });
    OpenMenu();
    ASSERT_TRUE(Click("HomeWidget/CompaignButton"));
    ASSERT_TRUE(Click("MapWidget/backButton"));
    // Hidden once though never shown: back closes the shop without asking whether it is open.
    EXPECT_EQ(shop->hidden, 1);
    EXPECT_EQ(shop->shown, 0);
}

// Where each home button leads, and whether the top bar is shown first.
struct Route {
    const char* button;
    const char* screen;
};
// Shared by two tests, one with a fake screen behind each button and one with none, so a new row
// has to hold in both.
const Route kRoutes[] = {
    {"HomeWidget/ShopButton", "ShopWidget"},
    {"HomeWidget/DailyBonusButton", "DailyRewardWidget"},
    {"HomeWidget/TallentsButton", "TalentsWidget"},
    {"HomeWidget/SettingsButton", "SettingsWidget"},
    {"HomeWidget/RankingButton", "RankingWidget"},
    {"HomeWidget/PlayerProfileButton", "PlayerProfileWidget"},
};

TEST_F(HomeWidgetTest, OtherScreensOpenOverHome) {
    std::vector<FakeScreen*> screens;
    menuExtras.push_back([this, &screens] {
        // Added in the order of kRoutes, so that screens[i] below is the screen kRoutes[i] leads
        // to.
        for (const Route& route : kRoutes) screens.push_back(AddScreen(route.screen));
    });
    OpenMenu();
    for (std::size_t i = 0; i < std::size(kRoutes); ++i) {
        SCOPED_TRACE(kRoutes[i].button);
        ASSERT_TRUE(Click(kRoutes[i].button));
        // Nothing closes the screens between rounds, so each button must also work with the
        // earlier ones still open.
        EXPECT_EQ(screens[i]->shown, 1);
        EXPECT_TRUE(Active("HomeWidget"));  // over home: the home screen stays beneath
    }
}

TEST_F(HomeWidgetTest, ButtonsOfScreensNotInTheSceneDoNothing) {
    OpenMenu();
    for (const Route& route : kRoutes) {
        SCOPED_TRACE(route.button);
        // Cleared in each round, so the message found below was logged by this click and not by an
        // earlier one.
        platform::Log::ClearHistory();
        ASSERT_TRUE(Click(route.button));
        EXPECT_TRUE(Active("HomeWidget"));
        EXPECT_FALSE(Active("MapWidget"));
        EXPECT_TRUE(LogMentions(std::string(route.screen) + " is not in this scene"));
    }
    EXPECT_EQ(world().ActiveSceneIndex(), kMenuScene);
    EXPECT_FALSE(world().QuitRequested());
}

TEST_F(HomeWidgetTest, TalentsShowsTheTopBarBeforeItsScreen) {
    bool barShownFirst = false;
    menuExtras.push_back([this, &barShownFirst] {
        // Looks at the bar from inside the screen's own show call. After the click both would be
        // up and their order could no longer be told.
        AddScreen("TalentsWidget")->onShow = [this, &barShownFirst] {
            barShownFirst = Active("TopBarWidget/topBarWidget");
        };
    });
    OpenMenu();
    // The bar is up after a first start, so without hiding it the check would pass even if the
    // button did nothing about it.
    menus::TopBarWidget::Instance->Hide();
    ASSERT_TRUE(Click("HomeWidget/TallentsButton"));
    EXPECT_TRUE(barShownFirst);
}

TEST_F(HomeWidgetTest, TheRankingEntryShowsHomeRefreshedBeforeOpeningTheRanking) {
    bool homeShownFirst = false;
    menuExtras.push_back([this, &homeShownFirst] {
        AddScreen("RankingWidget")->onShow = [this, &homeShownFirst] {
            // The coins text proves the refresh: 7 is stored only after the menu has opened, so a
            // home screen shown without rereading would not have it.
            homeShownFirst = Active("HomeWidget") && TextAt("HomeWidget/coinsText") == "7";
        };
    });
    OpenMenu();
    platform::Prefs::SetInt("Coins", 7);
    Home().Hide();
    // Called directly rather than by a click, since home is hidden at this point and has to be
    // brought back by the handler.
    Home().RankingButtonClicked();
    EXPECT_TRUE(homeShownFirst);
}

TEST_F(HomeWidgetTest, ExitInSceneZeroOpensThePopupAndAsksForAVideo) {
    // Added before the menu opens, so the manager is there from the home screen's first moment.
    AddAdManager();
    OpenMenu();
    ASSERT_TRUE(Click("HomeWidget/ExitButton"));
    EXPECT_TRUE(Active("HomeWidget/ExitPopup"));
    EXPECT_EQ(RewardedVideos(), 1);
    EXPECT_EQ(Interstitials(), 0);

    // No must close the popup without quitting. The popup is then opened a second time to try Yes,
    // which also shows that exit works again after a refusal.
    ASSERT_TRUE(Click("ExitPopup/ExitNoButton"));
    EXPECT_FALSE(Active("HomeWidget/ExitPopup"));
    EXPECT_TRUE(Active("HomeWidget"));
    EXPECT_FALSE(world().QuitRequested());

    ASSERT_TRUE(Click("HomeWidget/ExitButton"));
    ASSERT_TRUE(Click("ExitPopup/ExitYesButton"));
    EXPECT_TRUE(world().QuitRequested());
}

// The video is an extra: with no manager to ask, the popup must open all the same.
TEST_F(HomeWidgetTest, ExitWithoutAnAdManagerStillOpensThePopup) {
    OpenMenu();
    ASSERT_TRUE(Click("HomeWidget/ExitButton"));
    EXPECT_TRUE(Active("HomeWidget/ExitPopup"));
}

TEST_F(HomeWidgetTest, ExitOutsideSceneZeroLoadsSceneZeroWithoutThePopup) {
    // A home screen in the mission scene's slot of the build (index 1).
    world().SetSceneList({
        {"Mission", [] { platform::CreateObject("MissionRoot"); }},
        {"Menu",
         [this] {
             // The campaign manager is made before the home screen and given the fixture's
             // episodes, as this scene list replaces the one the fixture normally opens.
             platform::CreateObject("GameManager")
                 ->AddComponent<campaign::GameManager>(
                     [this](campaign::GameManager& m) { m.episodes = campaign; });
             menus::BuildHomeScreen();
         }},
    });
    // Home now stands in scene 1, which is what makes its exit button load scene 0 instead of
    // opening the popup.
    world().OpenScene(1);
    Step();
    ASSERT_TRUE(Click("HomeWidget/ExitButton"));
    EXPECT_FALSE(Active("HomeWidget/ExitPopup"));
    // The load is requested by the click, and the active scene is checked only after a step has
    // let it take place.
    Step();
    EXPECT_EQ(world().ActiveSceneIndex(), 0);
}

TEST_F(HomeWidgetTest, OnlyHomeScreensAfterTheFirstOfTheProcessAskForAnInterstitial) {
    AddAdManager();
    OpenMenu();
    EXPECT_EQ(Interstitials(), 0);
    // The flag belongs to the class and not to one screen, so it outlives the scene loads below.
    // For the count of 0 above, it must still be false when this test starts.
    EXPECT_TRUE(HomeWidget::notFirstTime);

    // Back from a mission: the menu scene loads again and its new home screen asks for one.
    world().LoadScene(kMissionScene);
    Step();
    world().LoadScene(kMenuScene);
    // The interstitial is counted after two steps, one more than the mission scene was given.
    Step(2);
    EXPECT_EQ(Interstitials(), 1);
    EXPECT_TRUE(Active("HomeWidget"));
}

TEST_F(HomeWidgetTest, StoreButtonsHandTheirAddressesToTheSystem) {
    // The identifier ends the address of the rate button, as the exact comparison below shows.
    platform::OutwardLinks::SetApplicationIdentifier("com.example.test");
    OpenMenu();
    ASSERT_TRUE(Click("HomeWidget/MoreGamesButton"));
    ASSERT_TRUE(Click("HomeWidget/RateButton"));
    ASSERT_EQ(platform::OutwardLinks::Opened().size(), 2u);
    const std::string& developer = platform::OutwardLinks::Opened()[0];
    EXPECT_NE(developer.find("/store/apps/developer?id="), std::string::npos);
    // Only the middle of the address and its last six characters are checked, which leaves the
    // developer's id open.
    EXPECT_EQ(developer.substr(developer.size() - 6), "&hl=en");
    EXPECT_EQ(platform::OutwardLinks::Opened()[1],
              "https://play.google.com/store/apps/details?id=com.example.test");

    // Both addresses are settings.
    ads::MyGlobalValues::moregamesLink = "https://example.com/maker";
    // Both settings change while the menu is open, so the addresses must be put together at each
    // click. Opened keeps the earlier two, which puts the new ones at 2 and 3.
    Home().rateUrlPrefix = "https://example.com/app?id=";
    ASSERT_TRUE(Click("HomeWidget/MoreGamesButton"));
    ASSERT_TRUE(Click("HomeWidget/RateButton"));
    EXPECT_EQ(platform::OutwardLinks::Opened()[2], "https://example.com/maker");
    EXPECT_EQ(platform::OutwardLinks::Opened()[3], "https://example.com/app?id=com.example.test");
}

TEST_F(HomeWidgetTest, TheRewardBadgeFollowsTheCalendarHandlers) {
    OpenMenu();
    // The handlers are called directly, so the badge is tested without a reward calendar in the
    // scene.
    Home().RewardAvailableHandler();
    EXPECT_TRUE(Active("HomeWidget/rewardAvailableNotification"));
    Home().RewardClaimedHandler();
    EXPECT_FALSE(Active("HomeWidget/rewardAvailableNotification"));
}

TEST_F(HomeWidgetTest, ALaterHomeScreenDoesNotTakeTheLiveOnesPlace) {
    OpenMenu();
    HomeWidget* first = &Home();
    // Builds a second home screen beside the first in the same world. Home() must go on returning
    // the first, or calls made through it would reach the wrong screen.
    menus::BuildHomeScreen();
    EXPECT_EQ(&Home(), first);
}

}  // namespace
}  // namespace menustest
