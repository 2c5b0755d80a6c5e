#pragma once

#include <string>
#include <vector>

#include "campaign/Level.h"

namespace campaign {

// One episode of the campaign: its levels in play order. Owned by GameManager::episodes; Id
// is its position there. Id and the unlock-hint numbers come from the built-in campaign;
// isUnlocked, currentLevel and the levels' progress flags are the player's saved progress.
struct Episode {
    int Id = 0;
    int unlockEpisode = 0;  // first number of the unlock hint
    int unlockLevel = 0;    // second number of the unlock hint
    bool isUnlocked = false;
    int currentLevel = 0;  // index of the episode's current level (the map marks it)
    std::vector<Level> levels;

    // The hint shown on a locked episode: "Complete Episode {unlockEpisode} Level {unlockLevel}".
    std::string UnLockInfoString() const;
    // Completed levels over all levels, 0 to 1; NaN for an episode without levels.
    float PercentageCompleted() const;
};

}  // namespace campaign
