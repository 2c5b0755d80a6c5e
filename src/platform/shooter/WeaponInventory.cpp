/*
 * Keeps one gun of the slots active and turns button presses into switches and grenade throws.
 * Start puts the guns away and takes the first usable one, Update reads the buttons, and
 * LateUpdate lets the gun in hand fire by itself. Switches go through Select, which moves current_
 * (-1 until a gun is taken), while throwEndTime_ spaces the throws.
 */
#include "platform/shooter/WeaponInventory.h"

#include <algorithm>
#include <string>

#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/shooter/Grenade.h"
#include "platform/shooter/PlayerController.h"
#include "platform/shooter/PlayerLayers.h"
#include "platform/shooter/PlayerMovement.h"
#include "platform/shooter/Weapon.h"

namespace platform {
namespace {
constexpr int kSlotButtons = 9;
// The index is the slot, so "Weapon1" takes slot 0.
const char* const kSlotButtonNames[kSlotButtons] = {"Weapon1", "Weapon2", "Weapon3",
                                                    "Weapon4", "Weapon5", "Weapon6",
                                                    "Weapon7", "Weapon8", "Weapon9"};
}  // namespace

// The range is tested on each call because weapons is public and may have shrunk since current_
// was set.
Weapon* WeaponInventory::WeaponInHand() const {
    if (current_ < 0 || current_ >= static_cast<int>(weapons.size())) return nullptr;
    return weapons[static_cast<std::size_t>(current_)].Get();
}

// A bad slot or a dead reference is refused before anything changes, so the gun in hand stays.
bool WeaponInventory::Select(int slot) {
    if (slot < 0 || slot >= static_cast<int>(weapons.size())) return false;
    Weapon* chosen = weapons[static_cast<std::size_t>(slot)].Get();
    if (!chosen) return false;
    // Taking the gun already in hand succeeds but leaves lastSwitchTime alone, so it does not
    // count as a new switch.
    if (slot == current_) return true;
    for (const Ref<Weapon>& weapon : weapons)
        if (Weapon* w = weapon.Get(); w && w != chosen) w->gameObject().SetActive(false);
    // Start does this too; here it also covers a gun put into weapons later.
    chosen->inventory_ = this;
    chosen->gameObject().SetActive(true);
    current_ = slot;
    lastSwitchTime = World::Current().GameTime();
    return true;
}

// With no PlayerController at or above this object, the holder counts as alive.
bool WeaponInventory::HolderDead() const {
    const PlayerController* player = gameObject().GetComponentInParent<PlayerController>();
    return player && player->IsDead();
}

bool WeaponInventory::ThrowGrenade() {
    const double now = World::Current().GameTime();
    GameObject* grenadeTemplateObject = grenadeTemplate.Get();
    if (grenadeAmmo <= 0 || !grenadeTemplateObject || now < throwEndTime_ || HolderDead())
        return false;
    Vector3 origin = transform().Position();
    Quaternion view = transform().Rotation();
    if (Camera* camera = Camera::Main(World::Current())) {
        origin = camera->transform().Position();
        view = camera->transform().Rotation();
    }
    const Vector3 forward = view * Vector3::Forward();
    // Thrown from the player's own eyes along the view: a third-person camera stands metres
    // behind them (a throw from there came out of the air behind the player's back).
    if (const PlayerMovement* movement = gameObject().GetComponentInParent<PlayerMovement>())
        origin = movement->EyePosition();
    // It leaves the hand a little ahead of the eye, or short of a wall nearer than that, so a
    // throw at a wall at arm's length never starts inside it or beyond it.
    float ahead = kThrowAhead;
    const Grenade* ball = grenadeTemplateObject->GetComponent<Grenade>();
    const float ballRadius = ball ? ball->ballRadius : 0.0f;
    const std::uint32_t mask = ball ? ball->collisionMask : PlayerLayers::kWorldMask;
    RaycastHit wall;
    // The cast reaches one radius past the start point. With a radius of 0.1 it covers 0.7 m: a
    // hit at distance 0.4 starts the grenade 0.3 m ahead, and one at 0.05 is clamped to 0, the eye
    // itself.
    if (Physics::SphereCast(origin, ballRadius, forward, wall, ahead + ballRadius, mask))
        ahead = std::max(0.0f, wall.distance - ballRadius);
    GameObject* grenade =
        World::Current().Instantiate(*grenadeTemplateObject, origin + forward * ahead, view);
    grenade->SetActive(true);
    if (auto* body = grenade->GetComponent<Grenade>())
        body->Launch(forward * throwSpeed + Vector3::Up() * throwLift,
                     gameObject().transform().Root().gameObject());
    // The count and the end time are settled before GrenadeThrown is raised, so its listeners see
    // the throw as already made.
    --grenadeAmmo;
    offHandThrowActive = true;
    throwEndTime_ = now + throwSeconds;
    GrenadeThrown.Raise(*grenade);
    return true;
}

void WeaponInventory::Start() {
    for (const Ref<Weapon>& weapon : weapons)
        if (Weapon* w = weapon.Get()) {
            w->inventory_ = this;
            w->gameObject().SetActive(false);
        }
    // When firstWeapon is out of range or its gun is gone, the first slot Select accepts is taken;
    // if none is, current_ stays -1.
    if (!Select(firstWeapon))
        for (int slot = 0; slot < static_cast<int>(weapons.size()); ++slot)
            if (Select(slot)) break;
    // Has to follow the Select calls, which stamp the current time.
    lastSwitchTime = -1e9;  // the first gun is ready at once
}

void WeaponInventory::Update() {
    if (Time::DeltaTime() <= 0) return;
    const double now = World::Current().GameTime();
    // Done before the death check, so a throw under way still ends after the player dies.
    if (offHandThrowActive && now >= throwEndTime_) offHandThrowActive = false;
    if (HolderDead()) return;
    for (int slot = 0; slot < kSlotButtons; ++slot)
        if (Input::GetButtonDown(kSlotButtonNames[slot])) Select(slot);
    if (Input::GetButtonDown("NextWeapon") && !weapons.empty()) {
        const int count = static_cast<int>(weapons.size());
        // With three slots and slot 2 in hand this tries 0, then 1; empty slots are passed over.
        for (int step = 1; step < count; ++step)
            if (Select((current_ + step) % count)) break;
    }
    if (Input::GetButtonDown("Grenade")) ThrowGrenade();
}

void WeaponInventory::LateUpdate() {
    Weapon* weapon = WeaponInHand();
    // An unset autoFireOn has to be caught before the call below, as calling an empty
    // std::function throws.
    if (!weapon || !autoFireOn || Time::DeltaTime() <= 0) return;
    // Only worth a ray when the game has auto-fire on.
    if (!autoFireOn()) return;
    if (weapon->ViewRestsOnBody()) weapon->FireDueShots();
}

}  // namespace platform
