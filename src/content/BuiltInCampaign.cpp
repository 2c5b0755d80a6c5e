#include "content/BuiltInCampaign.h"

#include <array>
#include <cstdint>

#include "campaign/GameManager.h"
#include "content/Scenes.h"

namespace content {
namespace {

// One row a level: its kill target and time limit in seconds.
struct LevelDesign {
    int target;
    std::int64_t seconds;
};

// The design table, episode by episode. Targets grow by about one every two levels; each kill
// is given roughly 20 seconds on top of a base.
constexpr std::array<std::array<LevelDesign, 8>, 3> kDesign = {{
    {{{3, 120}, {3, 120}, {4, 140}, {4, 140}, {5, 160}, {5, 160}, {6, 180}, {6, 180}}},
    {{{6, 170}, {7, 190}, {7, 190}, {8, 210}, {8, 210}, {9, 230}, {9, 230}, {10, 250}}},
    {{{10, 240}, {11, 260}, {11, 260}, {12, 280}, {12, 280}, {13, 300}, {14, 320}, {15, 340}}},
}};

}  // namespace

std::vector<campaign::Episode> BuiltInCampaign() {
    std::vector<campaign::Episode> episodes;
    int missionNumber = 0;
    for (std::size_t e = 0; e < kDesign.size(); ++e) {
        campaign::Episode episode;
        episode.Id = static_cast<int>(e);
        // Shown on a locked episode: the previous episode's fifth level opens it early (the
        // hint counts from 1, as the player does). The first episode is never locked.
        episode.unlockEpisode = static_cast<int>(e);
        episode.unlockLevel = e == 0 ? 0 : 5;
        episode.isUnlocked = e == 0;
        for (std::size_t l = 0; l < kDesign[e].size(); ++l) {
            campaign::Level level;
            level.Id = static_cast<int>(l);
            level.levelTarget = kDesign[e][l].target;
            level.time = kDesign[e][l].seconds;
            level.levelSceneIndex = kFirstMissionScene + missionNumber % kMissionSceneCount;
            level.isUnlocked = e == 0 && l == 0;
            episode.levels.push_back(level);
            ++missionNumber;
        }
        episodes.push_back(std::move(episode));
    }
    return episodes;
}

void FillBuiltInCampaign(campaign::GameManager& manager) {
    manager.episodes = BuiltInCampaign();
}

}  // namespace content
