#pragma once

#include "platform/core/WorldValue.h"

namespace campaign {

// The mission-end event `TargetHandler::OnPlayerWon(kills, headshots, timeRemaining, isWon)`:
// raised by the mission's objective tracker, heard by the campaign manager and the result
// screen. It lives here, below both the mission and the menus, so that the campaign hears it
// without including the mission; TargetHandler::OnPlayerWon is this event under its own name.
struct MissionEnd {
    static inline platform::WorldEvent<int, int, float, bool> OnPlayerWon;
};

}  // namespace campaign
