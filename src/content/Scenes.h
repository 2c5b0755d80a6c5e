#pragma once

#include <vector>

#include "platform/core/World.h"

namespace content {

// Build indices of the scene list. The menus are at 0 and named "Menu"; the start-up scene is
// the first one the program opens; each level names its mission scene by index.
constexpr int kMenuScene = 0;
constexpr int kStartupScene = 1;
constexpr int kFirstMissionScene = 2;
constexpr int kMissionSceneCount = 3;
// After the missions: the soldiers' proving ground "Range", which scripts load.
constexpr int kRangeScene = kFirstMissionScene + kMissionSceneCount;

// The build's scene list, each entry creating its scene's objects in the current world.
std::vector<platform::SceneEntry> SceneList();

}  // namespace content
