#pragma once

#include <string>
#include <vector>

#include "content/MapPieces.h"
#include "platform/math/Vector3.h"

namespace content {

// Where an NPC spawner stands and which way its NPCs face (degrees about y), and the orders
// its NPCs get: a patrol route (an index into the map's routes, from the waypoint numbered
// firstWaypoint, counted from 1), or a hunt for the player; with neither they stand watch where
// they appear. startDelay holds back the spawner's first NPC, in seconds.
struct SpawnerSpot {
    platform::Vector3 position{};
    float yawDegrees = 0;
    int route = -1;
    int firstWaypoint = 1;
    bool hunts = false;
    float startDelay = 0;
};

// A soldier standing in the scene from the start: a guard at its post (no route), a patrol
// (a route index, from firstWaypoint), or on side 1 a companion of the player, which follows
// from the start when follows is set.
struct PlacedSoldier {
    platform::Vector3 position{};
    float yawDegrees = 0;
    int route = -1;
    int firstWaypoint = 1;
    int side = 2;
    bool follows = false;
};

// One mission map as a level designer writes it: a change of map is a change of this data.
// The places are made of pieces (MapPieces.h) that the scene turns into boxes.
struct MissionMapDesign {
    std::string name{};
    float groundSize = 100;  // the ground is a square of this side, centred on the origin
    Material ground = Material::Grass;
    // A wall round the ground's edge, so nobody walks off the world.
    float perimeterHeight = 3.5f;
    Material perimeter = Material::Concrete;
    std::vector<GroundPatch> patches{};
    std::vector<Building> buildings{};
    std::vector<Platform> platforms{};
    std::vector<Stairs> stairs{};
    std::vector<Ramp> ramps{};
    std::vector<Wall> walls{};
    std::vector<Vehicle> vehicles{};
    std::vector<Prop> props{};
    std::vector<SceneryBox> cover{};                // loose boxes: anything the pieces do not make
    std::vector<SpawnerSpot> spawners{};            // the first three share the kill target
    std::vector<platform::Vector3> playerStarts{};  // the player starts at one, chosen at random
    // Patrol routes, each its waypoints in walking order (walked back and forth).
    std::vector<std::vector<platform::Vector3>> routes{};
    std::vector<PlacedSoldier> soldiers{};
};

// A named group of a map's scenery (a building, the perimeter, the props), as the scene makes
// it: one object per group, one child per box.
struct SceneryGroup {
    std::string name{};
    std::vector<SceneryBox> boxes{};
};

// Every box of a map's pieces, grouped.
std::vector<SceneryGroup> MapScenery(const MissionMapDesign& map);

// The maps of the mission scenes "Mission1", "Mission2", ... in scene-list order.
const std::vector<MissionMapDesign>& MissionMaps();

// Creates a mission scene's objects in the current world: the ground and its patches, the
// scenery under "Scenery" (one child per group of MapScenery), the "NPC
// Manager" registry, the soldier template and the spawners, the patrol routes ("Route1", ...
// with their "Waypoint1", ...), the guards, patrols and companions placed from the start, the
// player start points, the inactive "Player", the "EnemySpawnHandler" that places them, the
// HUD and result panels, and the loading overlay.
void BuildMissionScene(const MissionMapDesign& map);

}  // namespace content
