#include "platform/shooter/NPCSpawner.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/shooter/CharacterDamage.h"

namespace platform {

namespace {
// Lets a delay of 0.5 s and thirty frames of 1/60 s agree despite rounding of the clock.
constexpr double kClockTolerance = 1e-6;
}  // namespace

std::function<Transform*(NPCSpawner&)> NPCSpawner::PlacementProvider;
Event<NPCSpawner&, GameObject&> NPCSpawner::OnNPCSpawned;

int NPCSpawner::LiveCount() {
    std::erase_if(live_, [](const Ref<CharacterDamage>& npc) { return !npc || npc->IsDead(); });
    return static_cast<int>(live_.size());
}

void NPCSpawner::Update() {
    if (Finished()) return;
    World& world = gameObject().world();
    // Nothing is created while the game clock stands still (paused, result screen).
    if (world.DeltaTime() <= 0) return;
    if (world.GameTime() < nextSpawnTime_ - kClockTolerance) return;
    if (maxActiveNPCs > 0 && LiveCount() >= maxActiveNPCs) return;
    SpawnOne();
}

void NPCSpawner::SpawnOne() {
    const GameObject* original = npcTemplate.Get();
    if (!original) {
        if (!reportedNoTemplate_)
            Log::Write("NPC spawner " + gameObject().Name() + " has no NPC template");
        reportedNoTemplate_ = true;
        return;
    }
    Transform* placement = PlacementProvider ? PlacementProvider(*this) : nullptr;
    if (!placement) placement = &transform();
    Log::Write("Spawn at " + placement->gameObject().Name());

    World& world = gameObject().world();
    GameObject* npc = world.Instantiate(*original, placement->Position(), placement->Rotation());
    ++spawned_;
    nextSpawnTime_ = world.GameTime() + spawnDelay;
    if (CharacterDamage* damage = npc->GetComponentInChildren<CharacterDamage>(true))
        live_.emplace_back(damage);
    OnNPCSpawned.Raise(*this, *npc);
}

}  // namespace platform
