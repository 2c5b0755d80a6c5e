/*
 * Drives the mission result screen through wins, deaths and time-outs, and checks its texts, the
 * saved coins and kill totals, the scenes its buttons load and its ad requests. ResultScreenTest
 * opens a mission scene with a loading overlay and the HUD. Kills, the clock or the player's death
 * then end the mission, and the screen pays out and freezes game time. A button press sets the
 * time scale back to 1, and the chosen scene loads about two seconds later.
 */
#include "mission/PlayerWonHandler.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "ads/MyGlobalValues.h"
#include "ads/PkgManager.h"
#include "campaign/LoadingWidget.h"
#include "campaign/PrefKeys.h"
#include "mission/MissionHud.h"
#include "mission/MissionTestSupport.h"
#include "mission/TargetHandler.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/prefs/Prefs.h"

namespace {

using campaign::PrefKeys;
using mission::PlayerWonHandler;
using missiontest::MissionTest;
using missiontest::WonRecorder;
using platform::Prefs;

// Runs at each load of scene 1 or 2, so a retry gets a new screen and overlay. The overlay starts
// hidden, which lets a test read its active state as the sign that a scene change has begun.
void BuildMissionScene() {
    platform::GameObject* overlayRoot = platform::CreateObject("LoadingWidget");
    platform::GameObject* overlay = platform::CreateObject("overlayRoot", overlayRoot);
    overlay->SetActive(false);
    overlayRoot->AddComponent<campaign::LoadingWidget>(
        [overlay](campaign::LoadingWidget& w) { w.overlayRoot = overlay; });
    mission::BuildMissionHud();
}

// Two levels of 5 kills and 100 seconds in the mission scenes 1 and 2; level 1 is open.
class ResultScreenTest : public MissionTest {
public:
    // The base constructor has already made the campaign manager, so the first level is selected
    // before the mission scene is built. The empty menu takes index 0, which makes the missions'
    // places in the list match their scene indices 1 and 2.
    explicit ResultScreenTest(std::int64_t timeLimit = 100)
        : MissionTest({{5, timeLimit, 1}, {5, timeLimit, 2}}) {
        world().SetSceneList(
            {{"Menu", [] {}}, {"Mission1", BuildMissionScene}, {"Mission2", BuildMissionScene}});
        world().OpenScene(1);
    }

    // Looks the instance up on each call because a scene load replaces the screen. A reference
    // obtained before a load must not be used after it.
    PlayerWonHandler& screen() { return *PlayerWonHandler::Instance; }
    bool PanelShown() { return screen().PlayerWonWidgit->ActiveSelf(); }
    static std::string Text(const platform::Ref<platform::Text>& text) {
        return MissionTest::TextOf(text);
    }
    static int Coins() { return Prefs::GetInt(PrefKeys::kCoins, 0); }
    static int TotalKills() { return Prefs::GetInt(PrefKeys::kTotalKills, 0); }
    static int HeadshotKills() { return Prefs::GetInt(PrefKeys::kHeadshotKills, 0); }
};

// The strings are the exact texts expected on the screen. total is also parsed to get the coins
// that should have been paid.
struct PayoutCase {
    int kills, headshots, bonus;
    float time;
    const char *killsReward, *headshotReward, *bonusReward, *finishTime, *timeReward, *total;
};

TEST(PlayerWonHandlerTest, PaysTwoHundredAPointAndACoinAWholeSecond) {
    // In the first row 5 kills, 2 headshots and 1 bonus kill at 200 each give 1000, 400 and 200,
    // and 37.8 seconds give 37, together 1637. A headshot thus pays on top of its kill. In the
    // last row 125.7 seconds show as 02:05 but pay 125, the whole seconds and not the minutes.
    const PayoutCase cases[] = {
        {5, 2, 1, 37.8f, "1000", "400", "200", "00:37", "37", "1637"},
        {5, 2, 0, 37.8f, "1000", "400", "0", "00:37", "37", "1437"},
        {3, 1, 0, 0, "600", "200", "0", "00:00", "0", "800"},
        {2, 0, 0, 0, "400", "0", "0", "00:00", "0", "400"},
        {0, 0, 0, 125.7f, "0", "0", "0", "02:05", "125", "125"},
    };
    for (const PayoutCase& c : cases) {
        SCOPED_TRACE(c.total);
        ResultScreenTest test;
        // Starting values above zero show that the payout adds to what is saved: the first row
        // takes the coins from 50 to 1687 and the kills from 7 to 12.
        Prefs::SetInt(PrefKeys::kCoins, 50);
        Prefs::SetInt(PrefKeys::kTotalKills, 7);
        PlayerWonHandler& s = test.screen();
        s.SetStats(c.kills, c.headshots, c.bonus, c.time);
        EXPECT_EQ(test.Text(s.PlayerKillsCountText), std::to_string(c.kills));
        EXPECT_EQ(test.Text(s.PlayerHeadshotKillsCountText), std::to_string(c.headshots));
        EXPECT_EQ(test.Text(s.PlayerBonusKillsCountText), std::to_string(c.bonus));
        EXPECT_EQ(test.Text(s.PlayerKillsRewardText), c.killsReward);
        EXPECT_EQ(test.Text(s.PlayerHeadshotKillsRewardText), c.headshotReward);
        EXPECT_EQ(test.Text(s.PlayerBonusKillsRewardText), c.bonusReward);
        EXPECT_EQ(test.Text(s.PlayerFinishTimeText), c.finishTime);
        EXPECT_EQ(test.Text(s.PlayerFinishTimeRewardText), c.timeReward);
        EXPECT_EQ(test.Text(s.PlayerTotalRewardText), c.total);
        EXPECT_EQ(ResultScreenTest::Coins(), 50 + std::stoi(c.total));
        EXPECT_EQ(ResultScreenTest::TotalKills(), 7 + c.kills);
        // No headshot total is set beforehand, so this also depends on each case's new world
        // starting without the values saved by the case before.
        EXPECT_EQ(ResultScreenTest::HeadshotKills(), c.headshots);
    }
}

namespace {
// A seed whose first draw of the bonus range (0 or 1) is bonus, found in a world of its own.
std::uint64_t SeedGivingBonus(int bonus) {
    // The search has no upper limit and ends at the first seed that gives the wanted value. A
    // bonus other than 0 or 1 would keep it running forever.
    for (std::uint64_t seed = 1;; ++seed) {
        testsupport::TestWorld probe;
        platform::Random::Seed(seed);
        if (platform::Random::Range(0, 2) == bonus) return seed;
    }
}
}  // namespace

TEST(PlayerWonHandlerTest, AWonMissionShowsCompletedAndNextLoadsTheNextLevel) {
    for (int bonus : {0, 1}) {
        SCOPED_TRACE("bonus " + std::to_string(bonus));
        // Found before the test's own world is made, so the probing worlds are gone by then and
        // two worlds do not exist at once.
        const std::uint64_t seed = SeedGivingBonus(bonus);
        ResultScreenTest test;
        EXPECT_FALSE(test.PanelShown());
        test.RunFor(62.2);             // 37.8 seconds left at the deciding kill
        platform::Random::Seed(seed);  // the bonus is the next draw
        // Two headshots and three plain kills reach the target of 5. The panel then waits two
        // seconds, so it is still hidden after 1.9 and shown after 2.0.
        test.Kill(false, true);
        test.Kill(false, true);
        test.KillHostiles(3);
        test.RunFor(1.9);
        EXPECT_FALSE(test.PanelShown());
        test.RunFor(0.1);

        PlayerWonHandler& s = test.screen();
        ASSERT_TRUE(test.PanelShown());
        EXPECT_EQ(test.world().TimeScale(), 0.0f);
        EXPECT_EQ(test.Text(s.PopupTitle), "MISSION COMPLETED");
        EXPECT_EQ(test.Text(s.NextButtonText), "Next");
        EXPECT_EQ(test.Text(s.BackButtonText), "Back");
        EXPECT_EQ(test.Text(s.PlayerFinishTimeText), "00:37");
        EXPECT_EQ(test.Text(s.PlayerBonusKillsCountText), std::to_string(bonus));
        // 5 kills and 2 headshots at 200 give 1400, and the 37 whole seconds make 1437. A bonus of
        // 1 adds 200, for 1637.
        EXPECT_EQ(test.Text(s.PlayerTotalRewardText), std::to_string(1437 + 200 * bonus));
        EXPECT_EQ(ResultScreenTest::Coins(), 1437 + 200 * bonus);
        EXPECT_EQ(ResultScreenTest::TotalKills(), 5);
        EXPECT_EQ(ResultScreenTest::HeadshotKills(), 2);
        EXPECT_TRUE(test.LogMentions("Level Complete Ads Here"));

        // The campaign manager has moved on to the second level, so Next loads its scene.
        ASSERT_TRUE(s.NextButton->Click());
        EXPECT_EQ(test.world().TimeScale(), 1.0f);
        EXPECT_TRUE(campaign::LoadingWidget::Instance->overlayRoot->ActiveSelf());
        // Brackets the delay of the scene change: 1.9 seconds after the press the old scene is
        // still active, and at 2.1 the next one is.
        test.RunFor(1.9);
        EXPECT_EQ(test.world().ActiveSceneIndex(), 1);
        test.RunFor(0.2);
        EXPECT_EQ(test.world().ActiveSceneIndex(), 2);
    }
}

// The screen's Next and Back handlers go with it: a press after it is gone reaches nothing (it
// was a use after free).
TEST(PlayerWonHandlerTest, NextAndBackOfADestroyedScreenDoNothing) {
    // Covers both outcomes, since Next and Back are labelled and act differently after a win and
    // after a loss.
    for (bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "timed out");
        ResultScreenTest test(10);
        if (won) test.KillHostiles(5);
        // 2.1 seconds pass the wait that follows a win, and 10.5 pass the time limit of 10.
        test.RunFor(won ? 2.1 : 10.5);
        ASSERT_TRUE(test.PanelShown());
        // Takes hold of the buttons while the screen still exists, because they cannot be reached
        // through it once it is destroyed.
        platform::Ref<platform::Button> next = test.screen().NextButton;
        platform::Ref<platform::Button> back = test.screen().BackButton;
        test.world().Destroy(&test.screen());
        test.Step();
        // The buttons outlive the screen component and still report a click. What must be missing
        // is the effect: the scene stays, time stays frozen and the overlay stays hidden.
        EXPECT_TRUE(next->Click());
        EXPECT_TRUE(back->Click());
        test.RunFor(3);
        EXPECT_EQ(test.world().ActiveSceneIndex(), 1);
        EXPECT_EQ(test.world().TimeScale(), 0.0f);
        EXPECT_FALSE(campaign::LoadingWidget::Instance->overlayRoot->ActiveSelf());
    }
}

TEST(PlayerWonHandlerTest, ThePlayersDeathShowsFailedAndRetryReloadsTheLevel) {
    ResultScreenTest test;
    test.AddPlayer();
    test.Kill(false, true);
    test.KillHostiles(2);
    test.RunFor(30);
    test.KillPlayer();
    // The notification comes one second after the killing hit and the panel follows without the
    // extra two seconds of a win, so it is hidden at 0.9 and shown at 1.0.
    test.RunFor(0.9);
    EXPECT_FALSE(test.PanelShown());
    test.RunFor(0.1);

    PlayerWonHandler& s = test.screen();
    ASSERT_TRUE(test.PanelShown());
    EXPECT_EQ(test.world().TimeScale(), 0.0f);
    EXPECT_EQ(test.Text(s.PopupTitle), "MISSION FAILED");
    EXPECT_EQ(test.Text(s.NextButtonText), "Retry");
    EXPECT_EQ(test.Text(s.BackButtonText), "Home");
    EXPECT_EQ(test.Text(s.PlayerFinishTimeText), "00:00");
    EXPECT_EQ(test.Text(s.PlayerFinishTimeRewardText), "0");
    EXPECT_EQ(test.Text(s.PlayerBonusKillsCountText), "0");
    // 3 kills and 1 headshot at 200 give 800. The time left on the clock pays nothing after a
    // death.
    EXPECT_EQ(test.Text(s.PlayerTotalRewardText), "800");
    EXPECT_EQ(ResultScreenTest::Coins(), 800);

    ASSERT_TRUE(s.NextButton->Click());
    test.RunFor(2.1);
    EXPECT_EQ(test.world().ActiveSceneIndex(), 1);
    // The scene index was 1 before the retry too, so it cannot show that a reload took place. An
    // instance that has not presented anything yet does.
    EXPECT_FALSE(PlayerWonHandler::Instance->Presented()) << "a fresh screen for the retry";
    EXPECT_EQ(test.manager().currentLevel.Id, 0);
}

TEST(PlayerWonHandlerTest, ATimeOutShowsFailedKeepsTheCampaignAndHomeGoesToTheMenus) {
    ResultScreenTest test(10);
    test.KillHostiles(2);
    // Exactly the time limit. A loss by time-out is presented in the same frame, without the wait
    // that follows a win.
    test.RunFor(10);

    PlayerWonHandler& s = test.screen();
    ASSERT_TRUE(test.PanelShown());
    EXPECT_EQ(test.Text(s.PopupTitle), "MISSION FAILED");
    EXPECT_EQ(test.Text(s.PlayerTotalRewardText), "400");
    EXPECT_EQ(ResultScreenTest::Coins(), 400);
    EXPECT_EQ(ResultScreenTest::TotalKills(), 2);
    EXPECT_TRUE(test.LogMentions("Level Failed Ads Here"));
    // A loss must not complete the level or move the campaign on, otherwise a retry would start
    // the wrong level.
    EXPECT_FALSE(test.manager().episodes[0].levels[0].isCompleted);
    EXPECT_EQ(test.manager().currentLevel.Id, 0);

    // Home hides the panel at once and restarts game time, while the menu scene follows after the
    // usual delay.
    ASSERT_TRUE(s.BackButton->Click());
    EXPECT_FALSE(test.PanelShown());
    EXPECT_EQ(test.world().TimeScale(), 1.0f);
    test.RunFor(2.1);
    EXPECT_EQ(test.world().ActiveSceneIndex(), 0);
}

TEST(PlayerWonHandlerTest, ThePlayerDyingDuringTheWinsWaitIsIgnored) {
    ResultScreenTest test;
    test.AddPlayer();
    test.KillHostiles(5);
    test.KillPlayer();  // its notification comes a second later, while the win is pending
    // The death notice falls due at 1 second and the win at 2, so this run covers both. Had the
    // death counted, the title would read failed, or a second payout would bring the total kills
    // to 10.
    test.RunFor(2);

    PlayerWonHandler& s = test.screen();
    ASSERT_TRUE(test.PanelShown());
    EXPECT_EQ(test.Text(s.PopupTitle), "MISSION COMPLETED");
    EXPECT_EQ(test.Text(s.NextButtonText), "Next");
    EXPECT_EQ(ResultScreenTest::TotalKills(), 5) << "paid once";
    EXPECT_TRUE(test.manager().episodes[0].levels[0].isCompleted);
}

TEST(PlayerWonHandlerTest, ADeathNoticeAfterATimeOutChangesNothing) {
    ResultScreenTest test(10);
    test.AddPlayer();
    test.KillHostiles(2);
    // The hit comes half a second before the limit of 10, so half of the notification's one-second
    // delay is still to run when the time-out freezes the game.
    test.RunFor(9.5);
    test.KillPlayer();  // due at 10.5 s, after the time-out at 10 s froze the game
    test.RunFor(0.5);
    PlayerWonHandler& s = test.screen();
    ASSERT_TRUE(test.PanelShown());
    // Kept as the baseline, since the time-out has already paid for its two kills and a second
    // payout would show as a higher balance.
    const int coins = ResultScreenTest::Coins();

    // Home lets game time run again, so the notice arrives during the scene change.
    ASSERT_TRUE(s.BackButton->Click());
    // The remaining half second of the notice passes within this run, while the scene change is
    // still pending. The 1.1 seconds further down complete the change.
    test.RunFor(1);
    EXPECT_FALSE(test.PanelShown()) << "not shown again";
    EXPECT_EQ(ResultScreenTest::Coins(), coins) << "not paid twice";
    EXPECT_EQ(ResultScreenTest::TotalKills(), 2);
    EXPECT_EQ(test.world().TimeScale(), 1.0f);
    test.RunFor(1.1);
    EXPECT_EQ(test.world().ActiveSceneIndex(), 0);
}

TEST(PlayerWonHandlerTest, EachDoubleRewardDoublesTheShownTotalAndPaysTheDifference) {
    ResultScreenTest test;
    PlayerWonHandler& s = test.screen();
    // SetStats pays at once, even with the panel hidden, so the balance is 1637 before any
    // doubling. The panel is then activated by hand because no mission end does it here.
    s.SetStats(5, 2, 1, 37.8f);
    s.PlayerWonWidgit->SetActive(true);
    ASSERT_EQ(ResultScreenTest::Coins(), 1637);

    // The double-reward button asks for the video; without an ad manager none plays.
    ASSERT_TRUE(s.DoubleRewardButton->Click());
    EXPECT_EQ(ads::MyGlobalValues::rewardType, "2xnow");
    // Raising the event takes the place of a finished video. The shown 1637 becomes 3274 and the
    // difference of 1637 is paid; the second raise doubles 3274 to 6548 and pays 3274.
    ads::PkgManager::grantReward.Raise();
    EXPECT_EQ(test.Text(s.PlayerTotalRewardText), "3274");
    EXPECT_EQ(ResultScreenTest::Coins(), 3274);
    ads::PkgManager::grantReward.Raise();
    EXPECT_EQ(test.Text(s.PlayerTotalRewardText), "6548");
    EXPECT_EQ(ResultScreenTest::Coins(), 6548);

    // Another screen's reward is not this screen's business.
    ads::MyGlobalValues::rewardType = "givemed";
    ads::PkgManager::grantReward.Raise();
    EXPECT_EQ(test.Text(s.PlayerTotalRewardText), "6548");
    EXPECT_EQ(ResultScreenTest::Coins(), 6548);

    // An inactive screen no longer listens.
    ads::MyGlobalValues::rewardType = "2xnow";
    // The reward type was set back to the screen's own value first, so the unchanged balance can
    // only come from the screen being inactive.
    s.gameObject().SetActive(false);
    ads::PkgManager::grantReward.Raise();
    EXPECT_EQ(ResultScreenTest::Coins(), 6548);
}

TEST(PlayerWonHandlerTest, CoinSumsPastTheLargestIntAreHeldThere) {
    ResultScreenTest test;
    // Both balances start so close to the limit that the payout would pass it: 1637 coins on top
    // of INT_MAX - 100, and 5 kills on top of INT_MAX - 1.
    Prefs::SetInt(PrefKeys::kCoins, INT_MAX - 100);
    Prefs::SetInt(PrefKeys::kTotalKills, INT_MAX - 1);
    PlayerWonHandler& s = test.screen();
    s.SetStats(5, 2, 1, 37.8f);
    EXPECT_EQ(ResultScreenTest::Coins(), INT_MAX);
    EXPECT_EQ(ResultScreenTest::TotalKills(), INT_MAX);

    ads::MyGlobalValues::rewardType = "2xnow";
    ads::PkgManager::grantReward.Raise();
    EXPECT_EQ(ResultScreenTest::Coins(), INT_MAX);

    // A shown total beyond any int still doubles without wrapping, and the balance holds.
    s.PlayerTotalRewardText->SetText("3000000000");
    ads::PkgManager::grantReward.Raise();
    EXPECT_EQ(test.Text(s.PlayerTotalRewardText), "6000000000");
    EXPECT_EQ(ResultScreenTest::Coins(), INT_MAX);
}

TEST(PlayerWonHandlerTest, AsksTheAdManagerForInterstitialsOnlyWhenThereIsOne) {
    const std::string request = "PkgManager: interstitial asked for; no ad network attached";
    {
        ResultScreenTest test(10);
        test.RunFor(10);  // time-out: failed, without a manager
        ASSERT_TRUE(test.PanelShown());
        EXPECT_EQ(MissionTest::LogCount(request), 0);
    }
    {
        // Each block has a world of its own and the request count starts again with it, which is
        // why the last block expects 1 after this one has reached 3.
        ResultScreenTest test(10);
        test.world().CreateObject("PkgManager")->AddComponent<ads::PkgManager>();
        test.RunFor(10);  // a time-out asks twice: the failure presentation and the mission end
        EXPECT_EQ(MissionTest::LogCount(request), 2);
        ASSERT_TRUE(test.screen().BackButton->Click());
        // Home asks once more, on top of the two requests of the time-out.
        EXPECT_EQ(MissionTest::LogCount(request), 3);
    }
    {
        ResultScreenTest test;
        test.world().CreateObject("PkgManager")->AddComponent<ads::PkgManager>();
        test.KillHostiles(5);
        test.RunFor(2);
        EXPECT_EQ(MissionTest::LogCount(request), 1);
        ASSERT_TRUE(test.screen().NextButton->Click());
        EXPECT_EQ(MissionTest::LogCount(request), 1) << "Next asks for none";
    }
}

TEST(PlayerWonHandlerTest, ASecondPressDuringTheSceneChangeLoadsOnce) {
    ResultScreenTest test;
    test.KillHostiles(5);
    test.RunFor(2);
    PlayerWonHandler& s = test.screen();
    ASSERT_TRUE(s.NextButton->Click());
    test.RunFor(1);
    ASSERT_TRUE(s.BackButton->Click());  // the first choice stands and is not put off
    test.RunFor(1.1);
    // Next was pressed 2.1 seconds ago and Back 1.1 seconds ago. If Back had replaced the choice,
    // scene 0 would follow, and if it had restarted the delay, scene 1 would still be active.
    EXPECT_EQ(test.world().ActiveSceneIndex(), 2) << "Next's scene, on time";
    // Long enough for a load started by the second press to show itself.
    test.RunFor(3);
    EXPECT_EQ(test.world().ActiveSceneIndex(), 2) << "no second load";
}

}  // namespace

// Once Next (or Retry) has started the scene change, a press of Back (Home) does nothing at
// all: the panel stays shown, no interstitial is asked for, and Next's scene loads. (Back
// hides the panel, so no press can follow it.)
TEST(PlayerWonHandlerTest, APressAfterTheOneThatLeavesDoesNothing) {
    const std::string request = "PkgManager: interstitial asked for; no ad network attached";
    for (bool win : {true, false}) {
        SCOPED_TRACE(win ? "Next, then Back" : "Retry, then Home");
        ResultScreenTest test;
        test.world().CreateObject("PkgManager")->AddComponent<ads::PkgManager>();
        if (win) {
            test.KillHostiles(5);
            test.RunFor(2);
        } else {
            // Raising the event directly brings up the failed screen at once, without running down
            // the time limit.
            mission::TargetHandler::OnPlayerWon.Raise(0, 0, 0, false);
        }
        PlayerWonHandler& s = test.screen();
        // A win and a loss ask for different numbers of interstitials, so the count is taken here
        // and compared after the presses.
        const int endRequests = MissionTest::LogCount(request);
        ASSERT_TRUE(s.NextButton->Click());
        // The click itself is still delivered and returns true. The screen is what ignores it.
        ASSERT_TRUE(s.BackButton->Click());
        EXPECT_TRUE(test.PanelShown());
        EXPECT_EQ(MissionTest::LogCount(request), endRequests);
        test.RunFor(2.5);
        // Next leads to scene 2 and Retry loads scene 1 again. Scene 0 would mean that Back or
        // Home had been obeyed.
        EXPECT_EQ(test.world().ActiveSceneIndex(), win ? 2 : 1);
    }
}
