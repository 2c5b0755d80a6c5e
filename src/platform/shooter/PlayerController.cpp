#include "platform/shooter/PlayerController.h"

#include <algorithm>

#include "platform/core/Check.h"
#include "platform/core/Format.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/shooter/HealthReadout.h"
#include "platform/shooter/NPCAgent.h"
#include "platform/shooter/NPCRegistry.h"
#include "platform/shooter/PlayerLayers.h"
#include "platform/shooter/PlayerMovement.h"

namespace platform {
namespace {
// A move order's place is looked for this far off the surface the view met, on its side, and
// the floor below that as far down as this.
constexpr float kOffSurfaceMetres = 0.5f;
constexpr float kFloorSearchMetres = 50;
}  // namespace

void PlayerController::ApplyDamage(float damage) {
    HitInfo hit;
    hit.damage = damage;
    ApplyDamage(hit);
}

void PlayerController::ApplyDamage(const HitInfo& hit) {
    VEX_CHECK(hit.damage >= 0, "PlayerController::ApplyDamage needs a damage of 0 or more");
    if (dead_) return;
    hitPoints -= hit.damage;
    const bool killed = hitPoints < kDeathBelowHitPoints;
    // Marked first, so that a hit from inside a subscriber cannot start a second death.
    if (killed) dead_ = true;
    ShowHealth();
    Damaged.Raise(hit);
    if (killed) Die();
}

void PlayerController::HealPlayer(float amount, bool /*hungerThirst*/) {
    VEX_CHECK(amount >= 0, "PlayerController::HealPlayer needs an amount of 0 or more");
    if (dead_) return;
    if (hitPoints < maximumHitPoints)
        hitPoints = hitPoints + amount > maximumHitPoints ? maximumHitPoints : hitPoints + amount;
    ShowHealth();
}

void PlayerController::Update() {
    zoomed = !dead_ && Input::GetButton("Aim");
    if (pauseHidesCursor && Input::GetButtonDown("Pause")) PauseRequested.Raise();
    if (dead_) return;
    if (Input::GetButtonDown("Use")) Use();
}

void PlayerController::TogglePause() {
    World& world = gameObject().world();
    if (!paused) {
        pausedTimeScale = world.TimeScale();
        paused = true;
        world.SetTimeScale(0);
    } else {
        paused = false;
        world.SetTimeScale(pausedTimeScale);
    }
}

void PlayerController::Resume() {
    World& world = gameObject().world();
    if (world.TimeScale() > 0) {
        pausedTimeScale = world.TimeScale();
        paused = true;
        world.SetTimeScale(0);
        return;
    }
    world.SetTimeScale(1);
    paused = false;
    Resumed.Raise();
}

void PlayerController::Use() {
    GameObject* target = LookedAt();
    if (!target) {
        OrderFollowers();
        return;
    }
    if (NPCAgent* agent = target->GetComponentInParent<NPCAgent>();
        agent && agent->IsActiveAndEnabled() && agent->Side() == NPCAgent::kAllySide &&
        agent->AcceptsUseOrders())
        agent->CommandNPC();
    Used.Raise(*target);
}

void PlayerController::OrderFollowers() {
    NPCRegistry* registry = NPCRegistry::Find();
    if (!registry) return;
    const Camera* camera = Camera::Main(World::Current());
    const Transform& eye = camera ? camera->transform() : transform();
    RaycastHit spot;
    if (!Physics::RaycastExcept(eye.Position(), eye.Forward(), spot, orderRange,
                                PlayerLayers::kWorldMask, transform()))
        return;
    // A place to go, not a character to go to.
    if (const GameObject* struck = spot.gameObject();
        struck && struck->GetComponentInParent<NPCAgent>())
        return;
    // Where to go is the floor at that place: a view resting on a wall sends them to its foot
    // on this side, not to a point up it that no one can stand on.
    Vector3 place = spot.point + spot.normal * kOffSurfaceMetres;
    RaycastHit floor;
    if (Physics::RaycastExcept(place, Vector3::Down(), floor, kFloorSearchMetres,
                               PlayerLayers::kWorldMask, transform()))
        place = floor.point;
    registry->MoveFollowers(place);
}

GameObject* PlayerController::LookedAt() const {
    const Camera* camera = Camera::Main(World::Current());
    const Transform& eye = camera ? camera->transform() : transform();
    const Vector3 origin = eye.Position();
    const Vector3 forward = eye.Forward();
    // The reach is the player's own, from its eyes: a third-person camera stands metres behind
    // them, and what lies between it and the player is not in front of the player.
    float behind = 0;
    if (const PlayerMovement* movement = GetComponent<PlayerMovement>())
        behind = std::max(0.0f, Vector3::Dot(movement->EyePosition() - origin, forward));
    Physics::RaycastAllSorted(origin, forward, hits_, behind + useRange, PlayerLayers::kWorldMask);
    for (const RaycastHit& hit : hits_)
        if (const Collider* collider = hit.collider.Get();
            collider && hit.distance >= behind && !collider->transform().IsChildOf(transform()))
            return &collider->gameObject();
    return nullptr;
}

void PlayerController::ShowHealth() {
    const float rounded = static_cast<float>(Format::RoundToEven(hitPoints));
    for (const Ref<Component>& label : healthLabels)
        if (auto* readout = dynamic_cast<HealthReadout*>(label.Get()))
            readout->SetHealthValue(rounded);
    HealthChanged.Raise(hitPoints);
}

void PlayerController::Die() {
    Died.Raise();
    // A delayed call rather than a sequence: it must run even if the game hides the player
    // object at its death, and it is dropped with the player when the scene goes.
    diedCall_ = DelayedCall::After(
        kPlayerDiedDelaySeconds, [] { OnPlayerDied.Raise(); }, this);
}

}  // namespace platform
