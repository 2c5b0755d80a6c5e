#pragma once

#include <vector>

#include "campaign/Episode.h"

namespace campaign {
class GameManager;
}

namespace content {

// The campaign as designed for this build: three episodes of eight levels, kill targets that
// grow from 3 to 15, time limits that grow with the target, and the three mission scenes
// taken in turn. Episode 0 and its level 0 start unlocked; every other flag and marker starts
// at false and 0.
std::vector<campaign::Episode> BuiltInCampaign();

// Puts the built-in campaign into a manager that has not been created yet.
void FillBuiltInCampaign(campaign::GameManager& manager);

}  // namespace content
