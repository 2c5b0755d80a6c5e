/*
 * Awake makes this handler the current instance and hooks the NPC spawners' placement callback;
 * Start then divides the selected level's target and places the player. Each placement request
 * goes through a free function that looks the instance up afresh, so the callback holds no handler
 * pointer that could go stale. OnDestroy takes the callback away again.
 */
#include "mission/EnemySpawnHandler.h"

#include <algorithm>
#include <cstddef>

#include "campaign/GameManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/shooter/PlayerMover.h"

namespace mission {
namespace {

platform::Transform* PlacementFromHandler(platform::NPCSpawner&) {
    EnemySpawnHandler* handler = EnemySpawnHandler::Instance.Get();
    return handler ? handler->GetSpawnTransform() : nullptr;
}

}  // namespace

void EnemySpawnHandler::Awake() {
    Instance = this;
    // The spawners ask the live handler; without one they use their own placement.
    platform::NPCSpawner::PlacementProvider = &PlacementFromHandler;
}

void EnemySpawnHandler::OnDestroy() {
    // A newer handler may have replaced this one in Instance; clearing the callback then would cut
    // off the newer one.
    if (Instance.Get() == this) platform::NPCSpawner::PlacementProvider = nullptr;
}

void EnemySpawnHandler::Start() {
    const campaign::GameManager* manager = campaign::GameManager::Instance.Get();
    const campaign::Level* level = manager ? manager->SelectedLevel() : nullptr;
    if (level)
        split(level->levelTarget, kSharedSpawners);
    else
        platform::Log::Write(
            "EnemySpawnHandler: no selected level; the spawners keep their counts");
    PlacePlayer();
}

void EnemySpawnHandler::split(int x, int n) {
    // Never more shares than spawners: a scene with two spawners shares over two.
    n = std::min(n, static_cast<int>(NPCSpawners.size()));
    if (n <= 0 || x < n) {
        platform::Log::Write("Error");
        return;
    }
    const int q = x / n;
    // The remainder is smaller than n, so one extra for each of the last r spawners uses it up: 11
    // over 3 gives q = 3, r = 2 and the counts 3, 4, 4.
    const int r = x - q * n;
    for (int i = 0; i < n; ++i)
        if (platform::NPCSpawner* spawner = NPCSpawners[static_cast<std::size_t>(i)].Get())
            spawner->NPCCount = i >= n - r ? q + 1 : q;
}

platform::Transform* EnemySpawnHandler::GetSpawnTransform() {
    if (NPCSpawners.empty()) return nullptr;
    const int index = platform::Random::Range(0, static_cast<int>(NPCSpawners.size()));
    platform::NPCSpawner* spawner = NPCSpawners[static_cast<std::size_t>(index)].Get();
    return spawner ? &spawner->transform() : nullptr;
}

void EnemySpawnHandler::PlacePlayer() {
    platform::GameObject* player = Player.Get();
    if (!player) {
        platform::Log::Write("EnemySpawnHandler: no Player to place");
        return;
    }
    if (!PlayerSpawnPoints.empty()) {
        const int index = platform::Random::Range(0, static_cast<int>(PlayerSpawnPoints.size()));
        if (platform::GameObject* point = PlayerSpawnPoints[static_cast<std::size_t>(index)].Get())
            platform::PlayerMover::Place(*player, point->transform().Position(),
                                         point->transform().EulerAngles().y);
    }
    // Activation comes last so that the player becomes active already at its start point. Without
    // a usable point it is activated where the scene put it.
    player->SetActive(true);
}

}  // namespace mission
