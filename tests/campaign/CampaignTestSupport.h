#pragma once

#include <string>
#include <vector>

#include "campaign/Episode.h"
#include "support/TestWorld.h"

namespace campaigntest {

using testsupport::kFrame;

// A campaign of `levelCounts.size()` episodes with those numbers of levels, numbered by
// position, with design values that tell the records apart: target 10*episode + level + 3,
// scene 2 + level % 3, time 100 + 10*episode + level, hint numbers (episode, episode + 4).
// Episode 0 and its level 0 are unlocked, everything else locked.
inline std::vector<campaign::Episode> SmallCampaign(const std::vector<int>& levelCounts) {
    std::vector<campaign::Episode> episodes;
    for (std::size_t e = 0; e < levelCounts.size(); ++e) {
        campaign::Episode episode;
        episode.Id = static_cast<int>(e);
        episode.unlockEpisode = static_cast<int>(e);
        episode.unlockLevel = static_cast<int>(e) + 4;
        episode.isUnlocked = e == 0;
        for (int l = 0; l < levelCounts[e]; ++l) {
            campaign::Level level;
            level.Id = l;
            level.levelTarget = 10 * static_cast<int>(e) + l + 3;
            level.levelSceneIndex = 2 + l % 3;
            level.time = 100 + 10 * static_cast<int>(e) + l;
            level.isUnlocked = e == 0 && l == 0;
            episode.levels.push_back(level);
        }
        episodes.push_back(std::move(episode));
    }
    return episodes;
}

}  // namespace campaigntest
