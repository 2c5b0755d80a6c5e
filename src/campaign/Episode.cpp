#include "campaign/Episode.h"

#include <limits>

namespace campaign {

std::string Episode::UnLockInfoString() const {
    return "Complete Episode " + std::to_string(unlockEpisode) + " Level " +
           std::to_string(unlockLevel);
}

float Episode::PercentageCompleted() const {
    // 0 / 0 as a float division: the saved form writes it as "NaN".
    if (levels.empty()) return std::numeric_limits<float>::quiet_NaN();
    int completed = 0;
    for (const Level& level : levels)
        if (level.isCompleted) ++completed;
    return static_cast<float>(completed) / static_cast<float>(levels.size());
}

}  // namespace campaign
