#include "platform/shooter/NPCSpawner.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/shooter/CharacterDamage.h"
#include "platform/shooter/NPCAgent.h"

namespace platform {

namespace {
// Lets a delay of 0.5 s and thirty frames of 1/60 s agree despite rounding of the clock.
constexpr double kClockTolerance = 1e-6;
}  // namespace

int NPCSpawner::LiveCount() {
    std::erase_if(live_, [](const Ref<CharacterDamage>& npc) { return !npc || npc->IsDead(); });
    return static_cast<int>(live_.size());
}

void NPCSpawner::Start() {
    nextSpawnTime_ = gameObject().world().GameTime() + startDelay;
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
    GameObject* original = npcTemplate.Get();
    if (!original) {
        if (!reportedNoTemplate_)
            Log::Write("NPC spawner " + gameObject().Name() + " has no NPC template");
        reportedNoTemplate_ = true;
        return;
    }
    const auto& provider = PlacementProvider.Get();
    Transform* placement = provider ? provider(*this) : nullptr;
    if (!placement) placement = &transform();
    Log::Write("Spawn at " + placement->gameObject().Name());

    World& world = gameObject().world();
    const Vector3 spawnPoint = placement->Position();
    // An inactive original gives an inactive NPC, as any copy of it would be.
    const bool activate = original->ActiveSelf();
    GameObject* npc = CopyInactive(*original, spawnPoint, placement->Rotation());
    NPCAgent* agent = npc->GetComponent<NPCAgent>();
    if (agent) {
        SpawnOrders orders;
        orders.spawner = this;
        orders.huntPlayer = huntPlayer;
        orders.waypointGroup = waypointGroup;
        orders.firstWaypoint = firstWaypoint;
        agent->TakeSpawnOrders(orders);
    }
    if (activate) npc->SetActive(true);
    ++spawned_;
    nextSpawnTime_ = world.GameTime() + spawnDelay;
    if (CharacterDamage* damage = npc->GetComponentInChildren<CharacterDamage>(true))
        live_.emplace_back(damage);
    // The agent may be gone already if its own start-up removed it.
    if (agent && npc->ActiveInHierarchy() && agent->IsActiveAndEnabled()) {
        agent->StartSpawnSequence();
        // Its home is where it became active (the spawn point); a hunter's is the player.
        const Transform* player = huntPlayer ? agent->Player().placement : nullptr;
        if (player) agent->GoToPosition(player->Position(), true);
        agent->CancelTurn();
    }
    OnNPCSpawned.Raise(*this, *npc);
}

GameObject* NPCSpawner::CopyInactive(GameObject& original, Vector3 position, Quaternion rotation) {
    // A copy keeps its original's active flag: made from an inactive original, its set-up waits
    // until it is activated, so the orders are in place when the agent first wakes. A template's
    // flag can be flipped for the copy (that makes no calls); a live original is copied under an
    // inactive holder instead, so that it is not deactivated itself.
    World& world = gameObject().world();
    if (original.IsTemplate()) {
        const bool wasActive = original.ActiveSelf();
        original.SetActive(false);
        GameObject* copy = world.Instantiate(original, position, rotation);
        original.SetActive(wasActive);
        return copy;
    }
    GameObject* holder = world.CreateObject("NPCSpawner holder");
    holder->SetActive(false);
    GameObject* copy = world.Instantiate(original, position, rotation, holder);
    copy->SetActive(false);
    copy->transform().SetParent(nullptr, true);
    world.Destroy(holder);
    return copy;
}

}  // namespace platform
