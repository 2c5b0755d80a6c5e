#pragma once

#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/WorldValue.h"
#include "platform/shooter/WaypointGroup.h"

namespace platform {

class CharacterDamage;
class Transform;
class WaypointGroup;

// Creates NPCs from a template over a mission, one at a time from its per-frame updates, at
// placements the game chooses. The game sets NPCCount before the mission's first frame; the
// spawner stops once it has created that many, unless it spawns without limit.
//
// An NPC with an agent (NPCAgent) gets its orders while its copy is still inactive (hunting,
// route, first waypoint), becomes active, starts its spawn sequence, and gets its home: the
// spawn point, or for a hunter the player's position as an ordered move.
class NPCSpawner final : public Component {
public:
    // Chooses where the next NPC is created: the game returns the transform of the spawner it
    // picked, whose position, rotation and object name are used. Unset, or returning none: the
    // asking spawner's own transform. The provider outlives scenes: it should find the
    // current scene's chooser on each call rather than keep a pointer to one. Held per world.
    static inline WorldValue<std::function<Transform*(NPCSpawner& asking)>> PlacementProvider;
    // Raised after each NPC is created and placed: (the spawner, the new NPC's root object).
    // The enemy agent's code hooks in here to take the NPC over.
    static inline WorldEvent<NPCSpawner&, GameObject&> OnNPCSpawned;

    // The object copied for each NPC (usually a template).
    Ref<GameObject> npcTemplate;
    // NPCs to create over the mission.
    int NPCCount = 1;
    // Ignores NPCCount and goes on creating NPCs for the whole mission (pace it with
    // spawnDelay and maxActiveNPCs).
    bool unlimitedSpawning = false;
    // Seconds of game time between two NPCs of this spawner; at 0, one NPC a frame.
    float spawnDelay = 0;
    // How many of this spawner's NPCs may be alive at once; 0 for no limit.
    int maxActiveNPCs = 0;
    // Seconds of game time from its start before its first NPC.
    float startDelay = 0;
    // Its NPCs go straight for the player instead of patrolling.
    bool huntPlayer = false;
    // The route its NPCs patrol, and the number (counted from 1) of the waypoint they start at.
    Ref<WaypointGroup> waypointGroup;
    int firstWaypoint = 1;

    // NPCs created so far.
    int SpawnedCount() const { return spawned_; }
    // This spawner's NPCs still alive.
    int LiveCount();
    // Whether it will create no more NPCs.
    bool Finished() const { return !unlimitedSpawning && spawned_ >= NPCCount; }

    void Start() override;
    void Update() override;

private:
    void SpawnOne();
    // An inactive copy of original at the placement, not yet woken.
    GameObject* CopyInactive(GameObject& original, Vector3 position, Quaternion rotation);

    int spawned_ = 0;
    double nextSpawnTime_ = 0;  // game clock
    bool reportedNoTemplate_ = false;
    std::vector<Ref<CharacterDamage>> live_;
};

}  // namespace platform
