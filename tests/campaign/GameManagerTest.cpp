/*
 * Drives GameManager from the outside: a test fills the GState preference, adds the manager,
 * raises the win event or shuts the world down, and then checks the campaign in memory and the
 * stored text. Whole campaigns are compared as the text SavedCampaign::Write gives, so one
 * comparison covers every field that is written. The store has to be filled before the manager is
 * added, because the restore happens while the component is being added. A live manager makes a
 * later one withdraw, so tests that need several in one world destroy each and run a frame before
 * adding the next.
 */
#include "campaign/GameManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "campaign/CampaignTestSupport.h"
#include "campaign/PrefKeys.h"
#include "campaign/SavedCampaign.h"
#include "mission/TargetHandler.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/Prefs.h"

namespace campaign {
namespace {

using campaigntest::kFrame;
using campaigntest::SmallCampaign;
using platform::Prefs;

class GameManagerTest : public testing::Test, public testsupport::TestWorld {
protected:
    // Creates a manager holding `builtIn` as its scene-set campaign; it restores at once.
    GameManager* AddManager(const std::vector<Episode>& builtIn) {
        // The lambda fills episodes before the restore runs, which needs that list twice: as the
        // source of the design values and as the campaign to keep when the saved text cannot be
        // used.
        return world()
            .CreateObject("GameManager")
            ->AddComponent<GameManager>([&builtIn](GameManager& m) { m.episodes = builtIn; });
    }
    GameManager* StartWithSaved(const std::vector<Episode>& builtIn, const std::string& saved) {
        // The key has to be set before AddManager, since the manager reads it once on being added.
        // In the reverse order the test would run on the built-in campaign.
        Prefs::SetString(PrefKeys::kGState, saved);
        return AddManager(builtIn);
    }
    // The event does not say which campaign level was won: the same arguments serve for every
    // level here, and the manager takes the level from its own selection. A test that wants
    // another level won must therefore move the selection first.
    static void Win() { mission::TargetHandler::OnPlayerWon.Raise(7, 2, 31.5f, true); }
    // The default text keeps a missing key apart from a key that holds an empty string.
    static std::string Saved() { return Prefs::GetString(PrefKeys::kGState, "<absent>"); }
    // Moves the selection without PlayGame, so no scene load is started. Both numbers are
    // positions in the restored lists and are not checked, so they must exist there; a selection
    // outside the lists has to be made by setting the Ids directly.
    static void Select(GameManager& m, int episode, int level) {
        m.currentEpisode = m.episodes[episode];
        m.currentLevel = m.episodes[episode].levels[level];
    }
};

TEST_F(GameManagerTest, FirstStartUsesTheBuiltInCampaignAndFirstSavesAtQuit) {
    const std::vector<Episode> builtIn = SmallCampaign({5, 5, 5});
    GameManager* m = AddManager(builtIn);

    EXPECT_EQ(GameManager::Instance.Get(), m);
    EXPECT_EQ(SavedCampaign::Write(m->episodes), SavedCampaign::Write(builtIn));
    EXPECT_EQ(m->currentEpisode.Id, 0);
    EXPECT_EQ(m->currentLevel.Id, 0);
    // Target 3 belongs to the first level of the built-in list, so the selection was filled from
    // that list and is not a default-made level, whose Id would be 0 too.
    EXPECT_EQ(m->currentLevel.levelTarget, 3);
    EXPECT_FLOAT_EQ(m->GameProgress(), 0);
    // The manager has to outlive scene changes, as it holds the campaign while missions are loaded
    // and left.
    EXPECT_TRUE(m->gameObject().Persistent());

    // A full second of frames gives a save made at start or from an update the time to show up.
    RunFor(1);
    EXPECT_FALSE(Prefs::HasKey(PrefKeys::kGState));  // showing the menus never saves
    // Shutdown is the quit path, and here it is the first thing that writes the key.
    world().Shutdown();
    EXPECT_EQ(Saved(), SavedCampaign::Write(builtIn));
}

TEST_F(GameManagerTest, RestoreKeepsSavedProgressAndTakesDesignValuesFromThisBuild) {
    // Saved by an older build whose targets, times, scenes, Ids and hints all differed.
    const std::string saved =
        R"([{"Id":9,"unlockEpisode":8,"unlockLevel":8,"isUnlocked":true,"currentLevel":2,"levels":[)"
        R"({"Id":5,"levelTarget":99,"levelSceneIndex":7,"isUnlocked":true,"isCompleted":true,"time":1},)"
        R"({"Id":5,"levelTarget":99,"levelSceneIndex":7,"isUnlocked":true,"isCompleted":true,"time":1},)"
        R"({"Id":5,"levelTarget":99,"levelSceneIndex":7,"isUnlocked":true,"isCompleted":false,"time":1}],)"
        R"("UnLockInfoString":"Complete Episode 8 Level 8","PercentageCompleted":0.6666667},)"
        R"({"Id":9,"unlockEpisode":8,"unlockLevel":8,"isUnlocked":true,"currentLevel":0,"levels":[)"
        R"({"Id":5,"levelTarget":99,"levelSceneIndex":7,"isUnlocked":true,"isCompleted":false,"time":1},)"
        R"({"Id":5,"levelTarget":99,"levelSceneIndex":7,"isUnlocked":false,"isCompleted":false,"time":1}],)"
        R"("UnLockInfoString":"Complete Episode 8 Level 8","PercentageCompleted":0.0}])";
    // The same shape as the save, three levels and two, so nothing is cut off and each difference
    // in the result comes from merging the fields.
    const std::vector<Episode> builtIn = SmallCampaign({3, 2});
    GameManager* m = StartWithSaved(builtIn, saved);

    // The expected campaign starts as the built-in one and takes over only the marker and the
    // unlocked and completed flags. A design value leaking from the save, such as target 99 in
    // place of 3, would make the texts differ.
    std::vector<Episode> expected = builtIn;
    expected[0].currentLevel = 2;
    for (int l : {0, 1, 2}) expected[0].levels[l].isUnlocked = true;
    expected[0].levels[0].isCompleted = expected[0].levels[1].isCompleted = true;
    expected[1].isUnlocked = true;
    expected[1].levels[0].isUnlocked = true;
    EXPECT_EQ(SavedCampaign::Write(m->episodes), SavedCampaign::Write(expected));
    // Episode 0 has two of its three levels completed and episode 1 is unlocked with none of two,
    // so the progress is (2/3 + 0) / 2, about 0.33.
    EXPECT_FLOAT_EQ(m->GameProgress(), (2.0f / 3) / 2);

    // Quitting writes the merged campaign back: this build's design values, the saved flags.
    world().Shutdown();
    EXPECT_EQ(Saved(), SavedCampaign::Write(expected));
}

TEST_F(GameManagerTest, ASavedListDecidesHowManyEpisodesAndLevelsThereAreUpToThisBuilds) {
    const std::vector<Episode> builtIn = SmallCampaign({4, 3, 2});
    {
        // Fewer: the campaign has the saved length.
        GameManager* m = StartWithSaved(builtIn, SavedCampaign::Write(SmallCampaign({2, 3})));
        ASSERT_EQ(m->episodes.size(), 2u);
        EXPECT_EQ(m->episodes[0].levels.size(), 2u);
        EXPECT_EQ(m->currentEpisode.levels.size(), 2u);  // the selection reads the restored list
        // Destroying takes effect at the end of a frame. Without the frame after it, the next
        // manager would still find this one as the instance and remove itself instead of
        // restoring.
        world().Destroy(&m->gameObject());
        RunFor(kFrame);
    }
    {
        // None: a list without episodes could never be played, so the built-in campaign stays.
        platform::Log::ClearHistory();
        GameManager* m = StartWithSaved(builtIn, "[]");
        EXPECT_EQ(SavedCampaign::Write(m->episodes), SavedCampaign::Write(builtIn));
        EXPECT_TRUE(LogMentions("GState holds no episodes; the built-in campaign stays"));
        world().Destroy(&m->gameObject());
        RunFor(kFrame);
    }
    {
        // More: entries this build has no design values for are left out, and the log says so.
        platform::Log::ClearHistory();
        // Against 4, 3 and 2 levels this save has two levels too many in episode 0 and one episode
        // too many. Its flags are those of a fresh campaign, so once the surplus is cut the result
        // equals the built-in one.
        GameManager* m = StartWithSaved(builtIn, SavedCampaign::Write(SmallCampaign({6, 3, 2, 1})));
        ASSERT_EQ(m->episodes.size(), 3u);
        EXPECT_EQ(m->episodes[0].levels.size(), 4u);
        EXPECT_EQ(SavedCampaign::Write(m->episodes), SavedCampaign::Write(builtIn));
        EXPECT_TRUE(LogMentions("GState holds 1 episodes this build does not have"));
        EXPECT_TRUE(LogMentions("GState holds 2 levels of episode 0 this build does not have"));
    }
}

TEST(GameManagerRestore, ABadSavedTextKeepsTheBuiltInCampaignLogsWhyAndIsReplacedAtTheNextSave) {
    const std::vector<Episode> builtIn = SmallCampaign({3, 3});
    struct Case {
        std::string text;
        // A piece of the logged message that tells which check refused the text, so a case cannot
        // pass by failing for some other cause.
        std::string reason;
    };
    // One bad value costs the whole save, not just its own level or episode. Members that would
    // otherwise be ignored are no exception when their number is out of range: "ignored":1e999 is
    // enough to refuse the text.
    const Case cases[] = {
        {"not json at all", "not JSON"},
        {R"([{"Id":0,"isUnlocked":true,"levels":[{"isCompleted":"yes"}]}])", "\"isCompleted\""},
        {R"([{"currentLevel":"2"}])", "\"currentLevel\" is not an integer"},
        {R"({"episodes":[]})", "not a JSON array"},
        // Numbers beyond the range of a double, wherever they stand, once aborted the start.
        {R"([{"Id":1e400}])", "not readable JSON"},
        {R"([{"isUnlocked":true,"levels":[{"isUnlocked":true,"time":-1e400}]}])",
         "not readable JSON"},
        {R"([{"isUnlocked":true,"ignored":1e999}])", "not readable JSON"},
        {R"([{"isUnlocked":true,"unknown":{"deep":[1e309]}}])", "not readable JSON"},
        {R"([{"isUnlocked":true,"currentLevel":)" + std::string(400, '7') + "}]",
         "not readable JSON"},
    };
    for (const Case& c : cases) {
        // A new world for each case takes the place of the destroy and extra frame used in the
        // fixture's tests, so no earlier manager is around to make this one withdraw.
        testsupport::TestWorld test;
        Prefs::SetString(PrefKeys::kGState, c.text);
        GameManager* m =
            test.world()
                .CreateObject("GameManager")
                ->AddComponent<GameManager>([&](GameManager& g) { g.episodes = builtIn; });
        // Several texts unlock an episode before the bad value comes. Nothing of that may be
        // merged: the restore is all or nothing.
        EXPECT_EQ(SavedCampaign::Write(m->episodes), SavedCampaign::Write(builtIn)) << c.text;
        EXPECT_TRUE(testsupport::TestWorld::LogMentions("GState could not be restored")) << c.text;
        EXPECT_TRUE(testsupport::TestWorld::LogMentions(c.reason)) << c.text;
        EXPECT_EQ(Prefs::GetString(PrefKeys::kGState), c.text);  // left alone until a save
        // The starting selection is episode 0, level 0, so this win completes that level and then
        // saves, which overwrites the unusable text.
        mission::TargetHandler::OnPlayerWon.Raise(3, 0, 10, true);
        EXPECT_TRUE(m->episodes[0].levels[0].isCompleted);
        EXPECT_EQ(Prefs::GetString(PrefKeys::kGState), SavedCampaign::Write(m->episodes));
    }
    {
        // A key holding an int reads as empty text, which is not a document either.
        testsupport::TestWorld test;
        Prefs::SetInt(PrefKeys::kGState, 4);
        GameManager* m =
            test.world()
                .CreateObject("GameManager")
                ->AddComponent<GameManager>([&](GameManager& g) { g.episodes = builtIn; });
        EXPECT_EQ(m->episodes.size(), 2u);
        EXPECT_TRUE(testsupport::TestWorld::LogMentions("not JSON"));
        // Here quitting does the save instead of a win, and it turns the int under the key into
        // the campaign text.
        test.world().Shutdown();
        EXPECT_EQ(Prefs::GetString(PrefKeys::kGState), SavedCampaign::Write(builtIn));
    }
}

// A save that reads well but leaves nothing the map would start keeps the built-in campaign,
// as a save of no episodes does, and the next save replaces it.
TEST(GameManagerRestore, ASaveWithNothingToPlayKeepsTheBuiltInCampaign) {
    const std::vector<Episode> builtIn = SmallCampaign({3, 3});
    // Builds a list of 200,000 empty episodes. The first two have no unlocked level and the rest
    // lie past this build's two episodes, so even a list of this size has to end in the fallback.
    std::string manyEmpty = "[";
    for (int i = 0; i < 200000; ++i) manyEmpty += i ? ",{}" : "{}";
    manyEmpty += "]";
    // The flags must meet in one place. In the third text the unlocked level sits in a locked
    // episode while the unlocked episode has no levels, so there is still nothing to start.
    const std::string cases[] = {
        "[{}]",
        R"([{"isUnlocked":true,"levels":[{}]}])",
        R"([{"isUnlocked":false,"levels":[{"isUnlocked":true}]},{"isUnlocked":true}])",
        // Unlocked only past this build's levels, which the merge leaves out.
        R"([{"isUnlocked":true,"levels":[{},{},{},{"isUnlocked":true}]}])",
        manyEmpty,
    };
    for (const std::string& text : cases) {
        // The text is cut to 80 characters because the generated case is 600,001 characters long
        // and would flood the failure message.
        SCOPED_TRACE(text.substr(0, 80));
        testsupport::TestWorld test;
        Prefs::SetString(PrefKeys::kGState, text);
        GameManager* m =
            test.world()
                .CreateObject("GameManager")
                ->AddComponent<GameManager>([&](GameManager& g) { g.episodes = builtIn; });
        EXPECT_EQ(SavedCampaign::Write(m->episodes), SavedCampaign::Write(builtIn));
        // These texts are readable, so the message is a different one from that for refused text:
        // the save is turned down only after the merge shows what would be playable.
        EXPECT_TRUE(testsupport::TestWorld::LogMentions(
            "GState leaves no unlocked level in an unlocked episode"));
        EXPECT_EQ(m->currentEpisode.Id, 0);
        EXPECT_EQ(m->currentLevel.Id, 0);
        test.world().Shutdown();
        EXPECT_EQ(Prefs::GetString(PrefKeys::kGState), SavedCampaign::Write(builtIn));
    }
    {
        // One unlocked level in an unlocked episode is enough, wherever it is.
        testsupport::TestWorld test;
        const std::string text =
            R"([{"isUnlocked":false,"levels":[{}]},{"isUnlocked":true,"levels":[{},{"isUnlocked":true}]}])";
        Prefs::SetString(PrefKeys::kGState, text);
        GameManager* m =
            test.world()
                .CreateObject("GameManager")
                ->AddComponent<GameManager>([&](GameManager& g) { g.episodes = builtIn; });
        // This level is locked in the built-in campaign and episode 0 below is unlocked there, so
        // the two checks together prove that the save was taken and not the fallback.
        EXPECT_TRUE(m->episodes[1].levels[1].isUnlocked);
        EXPECT_FALSE(m->episodes[0].isUnlocked);
    }
}

TEST_F(GameManagerTest, AMissionLostOnTimeChangesNothingAndSavesNothing) {
    GameManager* m = AddManager(SmallCampaign({3, 3}));
    const std::string before = SavedCampaign::Write(m->episodes);
    // The last argument is false for a lost mission, and the manager has to leave before it
    // records, logs or saves anything.
    mission::TargetHandler::OnPlayerWon.Raise(2, 1, 0, false);
    EXPECT_EQ(SavedCampaign::Write(m->episodes), before);
    EXPECT_EQ(m->currentLevel.Id, 0);
    EXPECT_FALSE(Prefs::HasKey(PrefKeys::kGState));
    EXPECT_FALSE(LogMentions("Level Complete"));
}

TEST_F(GameManagerTest, WinningALevelCompletesItUnlocksTheNextSelectsItAndSaves) {
    GameManager* m = AddManager(SmallCampaign({3, 3}));
    Win();
    const Episode& e0 = m->episodes[0];
    EXPECT_TRUE(e0.levels[0].isCompleted);
    EXPECT_TRUE(e0.levels[1].isUnlocked);
    EXPECT_FALSE(e0.levels[1].isCompleted);
    EXPECT_EQ(e0.currentLevel, 1);
    EXPECT_EQ(m->currentEpisode.Id, 0);
    EXPECT_EQ(m->currentLevel.Id, 1);
    // Selecting copies the level, so the unlock has to come before the copy is taken. In the other
    // order currentLevel would still say locked although the list says unlocked.
    EXPECT_TRUE(m->currentLevel.isUnlocked);
    // Target 4 belongs to level 1, which shows that the whole level was selected and not just its
    // Id moved on.
    EXPECT_EQ(m->currentLevel.levelTarget, 4);
    // Level 0 is neither the fifth level nor the last of its episode, the two wins that open the
    // next episode.
    EXPECT_FALSE(m->episodes[1].isUnlocked);
    EXPECT_TRUE(LogMentions("Level Complete Analytics Off, Place Ads Here"));
    EXPECT_EQ(Saved(), SavedCampaign::Write(m->episodes));
}

TEST_F(GameManagerTest, WinningTheFifthLevelOrLaterOpensTheNextEpisodeEarly) {
    struct Case {
        int wonLevel;
        bool opensNext;
    };
    // Levels count from 0, so 4 is the fifth. With seven levels none of the three cases wins the
    // last one, which keeps this rule apart from the one for finishing an episode.
    for (Case c : {Case{3, false}, Case{4, true}, Case{5, true}}) {
        // Each win saves. Without this the case for level 5 would restore the episode that the
        // case for level 4 had already opened, and its check would pass whatever the win did.
        Prefs::DeleteKey(PrefKeys::kGState);
        GameManager* m = AddManager(SmallCampaign({7, 3}));
        Select(*m, 0, c.wonLevel);
        Win();
        EXPECT_EQ(m->episodes[1].isUnlocked, c.opensNext) << c.wonLevel;
        // Only the first level of the opened episode is unlocked with it; the second stays locked.
        EXPECT_EQ(m->episodes[1].levels[0].isUnlocked, c.opensNext) << c.wonLevel;
        EXPECT_FALSE(m->episodes[1].levels[1].isUnlocked);
        // The selection still moves on inside the episode.
        EXPECT_EQ(m->currentEpisode.Id, 0);
        EXPECT_EQ(m->currentLevel.Id, c.wonLevel + 1);
        world().Destroy(&m->gameObject());
        RunFor(kFrame);
    }
}

TEST_F(GameManagerTest, WinningAnEpisodesLastLevelMovesToTheNextEpisodeAtItsOwnMarker) {
    struct Case {
        int marker;
        int selected;  // a marker past the end selects the last level, a negative one the first
    };
    // Episode 1 has four levels, so the marker is held to the range 0 to 3 when it is used as a
    // position: 9 selects level 3 and -4 selects level 0.
    for (Case c : {Case{0, 0}, Case{2, 2}, Case{3, 3}, Case{9, 3}, Case{-4, 0}}) {
        std::vector<Episode> saved = SmallCampaign({2, 4});
        // The marker is set in the saved campaign and not in the built-in one, because the restore
        // takes it from the save.
        saved[1].currentLevel = c.marker;
        GameManager* m = StartWithSaved(SmallCampaign({2, 4}), SavedCampaign::Write(saved));
        Select(*m, 0, 1);
        Win();
        // The marker moves only when the won level has another one after it in the same episode.
        EXPECT_EQ(m->episodes[0].currentLevel, 0) << "the last level does not move its marker";
        EXPECT_TRUE(m->episodes[1].isUnlocked);
        EXPECT_EQ(m->currentEpisode.Id, 1) << c.marker;
        EXPECT_TRUE(m->currentEpisode.isUnlocked);
        EXPECT_EQ(m->currentLevel.Id, c.selected) << c.marker;
        EXPECT_TRUE(m->currentLevel.isUnlocked);
        // The level at the marker is unlocked on entry even when it is not the first, such as
        // level 3, which was locked in the save.
        EXPECT_TRUE(m->episodes[1].levels[c.selected].isUnlocked) << c.marker;
        EXPECT_EQ(m->episodes[1].currentLevel, c.marker);  // read, not repaired
        world().Destroy(&m->gameObject());
        RunFor(kFrame);
    }
}

TEST_F(GameManagerTest, ReplayingAnEarlierLevelStillMovesTheMarkerOnAndSelectsTheLevelAfterIt) {
    std::vector<Episode> saved = SmallCampaign({6});
    saved[0].currentLevel = 3;
    for (int l = 0; l < 3; ++l) saved[0].levels[l].isCompleted = true;
    GameManager* m = StartWithSaved(SmallCampaign({6}), SavedCampaign::Write(saved));
    Select(*m, 0, 0);
    Win();
    EXPECT_TRUE(m->episodes[0].levels[0].isCompleted);
    // The marker goes up by one from where it stood, 3 to 4, while the selection goes to the level
    // after the one won, 0 to 1. The two agree only while levels are won in order.
    EXPECT_EQ(m->episodes[0].currentLevel, 4);
    EXPECT_EQ(m->currentLevel.Id, 1);
}

TEST_F(GameManagerTest, WinningTheCampaignsLastLevelKeepsTheSelectionThereAndStillSaves) {
    GameManager* m = AddManager(SmallCampaign({2, 3}));
    Select(*m, 1, 2);
    Win();
    EXPECT_TRUE(m->episodes[1].levels[2].isCompleted);
    EXPECT_EQ(m->currentEpisode.Id, 1);
    EXPECT_EQ(m->currentLevel.Id, 2);
    // The selected copy has to be refreshed from the list even when the selection does not move,
    // or it would still show the level as not completed.
    EXPECT_TRUE(m->currentLevel.isCompleted);
    EXPECT_EQ(m->episodes.size(), 2u);
    EXPECT_EQ(Saved(), SavedCampaign::Write(m->episodes));
    // Winning it again changes nothing further.
    Win();
    EXPECT_EQ(m->currentLevel.Id, 2);
    EXPECT_EQ(Saved(), SavedCampaign::Write(m->episodes));
}

TEST_F(GameManagerTest, AWinWhoseSelectionIsNotInTheSavedListRecordsNothingAndNeverCrashes) {
    struct Case {
        std::string saved;
        int episode, level;  // selection at the win
    };
    // The lists are short on purpose: the build has 4, 2 and 2 levels, so each selection but the
    // one in the empty episode 0 would be valid against the build and fails only against the save.
    // The first text needs its second episode, since a save with nothing to play would be turned
    // down.
    const Case cases[] = {
        // an episode without levels
        {R"([{"isUnlocked":true,"levels":[]},{"isUnlocked":true,"levels":[{"isUnlocked":true}]}])",
         0, 0},
        // a level beyond the saved ones
        {R"([{"isUnlocked":true,"levels":[{"isUnlocked":true},{}]}])", 0, 3},
        // an episode beyond them
        {R"([{"isUnlocked":true,"levels":[{"isUnlocked":true}]}])", 2, 0},
    };
    for (const Case& c : cases) {
        platform::Log::ClearHistory();
        GameManager* m = StartWithSaved(SmallCampaign({4, 2, 2}), c.saved);
        // The Ids are written directly because Select would index past the end of the restored
        // lists.
        m->currentEpisode.Id = c.episode;
        m->currentLevel.Id = c.level;
        const std::string before = SavedCampaign::Write(m->episodes);
        Win();
        // Called by hand with the same selection, which must leave the campaign untouched as well.
        m->Level();
        EXPECT_EQ(SavedCampaign::Write(m->episodes), before) << c.saved;
        // The store now holds the full written form and no longer the short text it was given, so
        // the win did save although it had nothing to record.
        EXPECT_EQ(Saved(), before) << c.saved;
        EXPECT_TRUE(LogMentions("is not in the campaign")) << c.saved;
        (void)m->GameProgress();
        world().Destroy(&m->gameObject());
        RunFor(kFrame);
    }
}

TEST_F(GameManagerTest, AnEpisodeWithNoSavedLevelsIsNotEntered) {
    // The second episode was saved without levels: winning the first one's last level has
    // nowhere to go, so the selection stays.
    GameManager* m = StartWithSaved(SmallCampaign({1, 2}),
                                    R"([{"isUnlocked":true,"levels":[{"isUnlocked":true}]},{}])");
    Win();
    EXPECT_EQ(m->currentEpisode.Id, 0);
    EXPECT_EQ(m->currentLevel.Id, 0);
    EXPECT_TRUE(m->episodes[0].levels[0].isCompleted);
    // No levels means zero completed out of zero, and the float division gives NaN. The episode is
    // locked here, so the value stays out of the overall progress.
    EXPECT_TRUE(std::isnan(m->episodes[1].PercentageCompleted()));
    world().Destroy(&m->gameObject());
    RunFor(kFrame);

    // Winning the fifth level opens that episode early, though it has no first level to open.
    m = StartWithSaved(SmallCampaign({5, 2}), SavedCampaign::Write(SmallCampaign({5, 0})));
    // Level 4 is both the fifth and the last level. The fifth-level rule unlocks episode 1, but
    // moving on needs a level to select there, so the selection remains on level 4.
    Select(*m, 0, 4);
    Win();
    EXPECT_TRUE(m->episodes[1].isUnlocked);
    EXPECT_TRUE(m->episodes[1].levels.empty());
    EXPECT_EQ(m->currentEpisode.Id, 0);
    EXPECT_EQ(m->currentLevel.Id, 4);
    EXPECT_EQ(Saved(), SavedCampaign::Write(m->episodes));
}

TEST_F(GameManagerTest, CompletionCountsUnlockedEpisodesOverAllEpisodes) {
    GameManager* m = AddManager(SmallCampaign({5, 4, 2}));
    m->episodes[0].levels[1].isCompleted = true;
    m->episodes[0].levels[3].isCompleted = true;
    EXPECT_FLOAT_EQ(m->episodes[0].PercentageCompleted(), 0.4f);
    // The sum covers unlocked episodes but is divided by all three: 2/5 from episode 0, over 3.
    // Exact equality is asked for because the next check depends on the last digits of the float.
    EXPECT_EQ(m->GameProgress(), 0.4f / 3);
    EXPECT_EQ(SavedCampaign::Number(m->GameProgress()), "0.13333334");
    // A locked episode's completed levels are left out of the sum.
    m->episodes[2].levels[0].isCompleted = true;
    EXPECT_EQ(m->GameProgress(), 0.4f / 3);
    m->episodes[2].isUnlocked = true;
    // Unlocking is enough to bring in the level completed earlier: one of two is 0.5, so the
    // progress becomes (0.4 + 0.5) / 3 = 0.3.
    EXPECT_FLOAT_EQ(m->GameProgress(), (0.4f + 0.5f) / 3);
}

TEST(Episode, UnlockHintNamesBothNumbers) {
    Episode episode;
    episode.unlockEpisode = 1;
    episode.unlockLevel = 5;
    EXPECT_EQ(episode.UnLockInfoString(), "Complete Episode 1 Level 5");
    episode.unlockEpisode = 12;
    episode.unlockLevel = 0;
    // The numbers appear as they are stored, with nothing added for counting from 1, so level 0
    // reads as "Level 0".
    EXPECT_EQ(episode.UnLockInfoString(), "Complete Episode 12 Level 0");
}

TEST_F(GameManagerTest, ASecondManagerRemovesItselfAtTheEndOfTheFrameAndTakesNoPart) {
    GameManager* first = AddManager(SmallCampaign({3}));
    Win();  // progress the second one must not undo
    std::vector<Episode> other = SmallCampaign({2, 2});
    GameManager* second = AddManager(other);
    // The raw pointer dangles once the frame ends, while the Ref turns empty when its component is
    // destroyed and can still be tested afterwards.
    platform::Ref<GameManager> secondRef = second;

    EXPECT_EQ(GameManager::Instance.Get(), first);
    // Removal is only requested at this point, so the second manager may still be read until the
    // frame has run.
    EXPECT_TRUE(second->gameObject().DestroyRequested());
    // The store holds the first manager's win by now. The second one keeping its own list shows
    // that it withdrew before restoring.
    EXPECT_EQ(SavedCampaign::Write(second->episodes), SavedCampaign::Write(other));
    // With two listeners a single win would be handled twice.
    EXPECT_EQ(mission::TargetHandler::OnPlayerWon.SubscriberCount(), 1u);
    RunFor(kFrame);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(GameManager::Instance.Get(), first);
    EXPECT_EQ(first->currentLevel.Id, 1);
    EXPECT_TRUE(first->episodes[0].levels[0].isCompleted);
}

TEST_F(GameManagerTest, AnInactiveManagerDoesNotListenAndRestoresOnlyOnce) {
    GameManager* m = AddManager(SmallCampaign({3}));
    // Switching the object off ends the subscription, so the win that follows reaches no one.
    m->gameObject().SetActive(false);
    Win();
    EXPECT_FALSE(m->episodes[0].levels[0].isCompleted);
    // Back on: it listens again, and the campaign in memory is not replaced by the store's.
    Prefs::SetString(PrefKeys::kGState, "[]");
    m->gameObject().SetActive(true);
    EXPECT_EQ(m->episodes.size(), 1u);
    // A second win is needed to show that the subscription came back with the object, as the list
    // alone would look the same without it.
    Win();
    EXPECT_TRUE(m->episodes[0].levels[0].isCompleted);
}

}  // namespace
}  // namespace campaign
