/*
 * Sets up a campaign in a GameManager, applies some progress to it and checks which level
 * AutoplayBot::MarkedLevel picks. Level names count from 1 while the indices in the cases count
 * from 0, so episode 0 with currentLevel 2 is "1-3".
 */
#include "app/AutoplayBot.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "campaign/CampaignTestSupport.h"
#include "campaign/GameManager.h"
#include "support/TestWorld.h"

namespace app {
namespace {

// Episodes of 3, 3 and 2 levels; episode 0 and its level 0 open.
campaign::Episode& Won(campaign::Episode& episode, int levels) {
    episode.isUnlocked = true;
    for (int i = 0; i < static_cast<int>(episode.levels.size()); ++i) {
        // The level after the last one won is open too: with levels = 2 of 3, levels 0, 1 and 2
        // are unlocked and 0 and 1 are completed.
        episode.levels[static_cast<std::size_t>(i)].isUnlocked = i <= levels;
        episode.levels[static_cast<std::size_t>(i)].isCompleted = i < levels;
    }
    // With every level won this index is one past the end (3 for 3 levels), so the cases with a
    // finished episode set the marker again through the returned reference.
    episode.currentLevel = levels;
    return episode;
}

// The bot plays on from where the map's markers stand, in campaign order, and plays the end of
// the campaign again once everything is won.
TEST(AutoplayBot, PlaysTheLevelTheMapMarksCurrent) {
    const struct {
        const char* what;
        std::function<void(std::vector<campaign::Episode>&)> progress;
        const char* marked;  // "" for none
    } cases[] = {
        {"a fresh campaign", [](auto&) {}, "1-1"},
        {"two levels won", [](auto& e) { Won(e[0], 2); }, "1-3"},
        {"an episode done, the next opened",
         [](auto& e) {
             Won(e[0], 3).currentLevel = 2;  // the last level's win leaves the marker there
             Won(e[1], 0);
         },
         "2-1"},
        {"the next episode opened early",
         [](auto& e) {
             Won(e[0], 2);
             Won(e[1], 0);
         },
         "1-3"},
        {"a marker that replays moved past the end",
         [](auto& e) {
             Won(e[0], 3).currentLevel = 9;
             Won(e[1], 1);
         },
         "2-2"},
        {"the whole campaign won",
         [](auto& e) {
             Won(e[0], 3).currentLevel = 2;
             Won(e[1], 3).currentLevel = 2;
             Won(e[2], 2).currentLevel = 1;
         },
         "3-2"},
        {"a marker on a locked level",
         [](auto& e) {
             // Level 2 of episode 0 is still locked here, so the choice moves on to the next open
             // episode and does not fall back to 1-1.
             e[0].currentLevel = 2;
             Won(e[1], 0);
         },
         "2-1"},
        {"nothing open", [](auto& e) { e[0].levels[0].isUnlocked = false; }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TestWorld test;
        auto* manager = test.world()
                            .CreateObject("GameManager")
                            ->AddComponent<campaign::GameManager>([](campaign::GameManager& m) {
                                m.episodes = campaigntest::SmallCampaign({3, 3, 2});
                            });
        c.progress(manager->episodes);
        const auto marked = AutoplayBot::MarkedLevel(*manager);
        // No level becomes an empty string, so the case with nothing open goes through the same
        // comparison.
        EXPECT_EQ(marked ? marked->Name() : std::string(), c.marked);
    }
}

}  // namespace
}  // namespace app
