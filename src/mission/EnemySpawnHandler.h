#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/core/WorldValue.h"
#include "platform/shooter/NPCSpawner.h"

namespace mission {

// Places the mission's enemies and the player, one per mission scene. Before the mission's
// first frame it shares the level's kill target out over the first three NPC spawners (so that
// together they create exactly the enemies the mission needs), then moves the player to a
// start point chosen at random and activates it. During the mission it answers the spawners'
// placement requests with a spawner of its list chosen at random.
class EnemySpawnHandler final : public platform::Component {
public:
    // Spawners that receive a share of the target.
    static constexpr int kSharedSpawners = 3;

    // The handler of the current mission; set each time a handler is created.
    static inline platform::WorldInstance<EnemySpawnHandler> Instance;

    // The mission's spawners: the first three receive the enemy counts, all serve as
    // placements.
    std::vector<platform::Ref<platform::NPCSpawner>> NPCSpawners;
    // Candidate start points of the player.
    std::vector<platform::Ref<platform::GameObject>> PlayerSpawnPoints;
    // The player character, inactive in the scene until placed here.
    platform::Ref<platform::GameObject> Player;

    // The placement of one spawner of NPCSpawners, each entry equally likely; none when the
    // list is empty or the chosen spawner is gone (the asking spawner then uses its own).
    platform::Transform* GetSpawnTransform();
    // Shares x enemies over the first n spawners, the extra ones of a remainder going to the
    // last of them: 10 over 3 gives 3, 3, 4. With fewer spawners than n it shares over those
    // there are. Fewer enemies than spawners: logs "Error" and leaves the scene's counts.
    void split(int x, int n);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void PlacePlayer();
};

}  // namespace mission
