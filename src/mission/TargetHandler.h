#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace mission {

// The running mission's objective tracker. For now it only carries the mission-end event that
// the campaign manager and the result screen listen to.
class TargetHandler : public platform::Component {
public:
    // Raised once when a mission ends: (kills, headshots, timeRemaining, isWon). isWon is true
    // when the kill target was reached, false when the timer ran out.
    static inline platform::Event<int, int, float, bool> OnPlayerWon;
};

}  // namespace mission
