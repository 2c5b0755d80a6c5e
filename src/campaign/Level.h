#pragma once

#include <cstdint>

namespace campaign {

// One mission of the campaign. Owned by its Episode's list; Id is its position there.
// The design values (Id, levelTarget, levelSceneIndex, time) always come from the built-in
// campaign; isUnlocked and isCompleted are the player's saved progress.
struct Level {
    int Id = 0;
    int levelTarget = 0;      // enemy kills the mission requires
    int levelSceneIndex = 0;  // build index of the mission's scene
    bool isUnlocked = false;
    bool isCompleted = false;
    std::int64_t time = 0;  // the mission's time limit in seconds
};

}  // namespace campaign
