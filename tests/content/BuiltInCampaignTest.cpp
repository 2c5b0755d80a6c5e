/*
 * Checks the built-in campaign as plain data, with no world or scene loaded: ids that match
 * positions, targets and times that fit together, and the locks and hints a new player meets.
 */
#include "content/BuiltInCampaign.h"

#include <gtest/gtest.h>

#include <set>

#include "content/Scenes.h"

namespace content {
namespace {

TEST(BuiltInCampaign, HasEnoughEpisodesAndLevelsNumberedByPosition) {
    const std::vector<campaign::Episode> episodes = BuiltInCampaign();
    ASSERT_GE(episodes.size(), 3u);
    for (std::size_t e = 0; e < episodes.size(); ++e) {
        EXPECT_EQ(episodes[e].Id, static_cast<int>(e));
        // The early unlock needs a fifth level and more.
        EXPECT_GE(episodes[e].levels.size(), 8u);
        for (std::size_t l = 0; l < episodes[e].levels.size(); ++l)
            EXPECT_EQ(episodes[e].levels[l].Id, static_cast<int>(l));
    }
}

TEST(BuiltInCampaign, TargetsGrowThroughTheCampaignAndEveryLevelHasATimeAndAMissionScene) {
    // Carried from one episode into the next, so an episode may not open with a lower target than
    // the last one closed with. Equal neighbours pass; the check after the loops asks for growth
    // somewhere.
    int previousTarget = 3;
    std::set<int> scenes;
    for (const campaign::Episode& episode : BuiltInCampaign()) {
        for (const campaign::Level& level : episode.levels) {
            EXPECT_GE(level.levelTarget, previousTarget) << episode.Id << "/" << level.Id;
            previousTarget = level.levelTarget;
            // The least time follows the target: a target of 5 needs at least 60 + 10 * 5 = 110.
            EXPECT_GE(level.time, 60 + 10 * level.levelTarget) << episode.Id << "/" << level.Id;
            EXPECT_GE(level.levelSceneIndex, kFirstMissionScene);
            EXPECT_LT(level.levelSceneIndex, kFirstMissionScene + 3);
            scenes.insert(level.levelSceneIndex);
        }
    }
    EXPECT_GT(previousTarget, 3);
    EXPECT_EQ(scenes.size(), 3u);  // every mission scene is played
}

TEST(BuiltInCampaign, OnlyTheFirstLevelStartsUnlockedAndLockedEpisodesCarryAHint) {
    const std::vector<campaign::Episode> episodes = BuiltInCampaign();
    for (const campaign::Episode& episode : episodes) {
        EXPECT_EQ(episode.isUnlocked, episode.Id == 0);
        EXPECT_EQ(episode.currentLevel, 0);
        for (const campaign::Level& level : episode.levels) {
            EXPECT_EQ(level.isUnlocked, episode.Id == 0 && level.Id == 0);
            EXPECT_FALSE(level.isCompleted);
        }
    }
    // The text counts episodes from 1 while the list counts from 0, so episodes[1] names the one
    // before it, episodes[0], as Episode 1.
    EXPECT_EQ(episodes[1].UnLockInfoString(), "Complete Episode 1 Level 5");
    EXPECT_EQ(episodes[2].UnLockInfoString(), "Complete Episode 2 Level 5");
}

}  // namespace
}  // namespace content
