#pragma once

#include "platform/ui/Color.h"

namespace campaign {

// The game's button colours, shared by the menus, the mission's HUD and its panels so that
// every screen's buttons look alike: blue, and orange for the one that carries the player on
// (campaign, play, next).
inline const platform::Color kButtonColor(0.16f, 0.38f, 0.66f, 1);
inline const platform::Color kMainActionColor(0.92f, 0.52f, 0.1f, 1);

}  // namespace campaign
