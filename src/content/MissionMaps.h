#pragma once

#include <string>
#include <vector>

#include "platform/math/Vector3.h"

namespace content {

// A box of static scenery: a wall, a crate, a building block. Size is the full extent.
struct SceneryBox {
    platform::Vector3 center;
    platform::Vector3 size;
};

// Where an NPC spawner stands and which way its NPCs face (degrees about y).
struct SpawnerSpot {
    platform::Vector3 position;
    float yawDegrees = 0;
};

// One mission map as a level designer writes it: a change of map is a change of this data.
struct MissionMapDesign {
    std::string name;
    float groundSize = 100;  // the ground is a square of this side, centred on the origin
    std::vector<SceneryBox> cover;
    std::vector<SpawnerSpot> spawners;            // the first three share the kill target
    std::vector<platform::Vector3> playerStarts;  // the player starts at one, chosen at random
};

// The maps of the mission scenes "Mission1", "Mission2", ... in scene-list order.
const std::vector<MissionMapDesign>& MissionMaps();

// Creates a mission scene's objects in the current world: the ground and cover, the "NPC
// Manager" registry, the enemy template and the spawners, the player start points, the
// inactive "Player", the "EnemySpawnHandler" that places them, the HUD and result panels,
// and the loading overlay.
void BuildMissionScene(const MissionMapDesign& map);

}  // namespace content
