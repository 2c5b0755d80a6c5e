/*
 * Fire loads a burst and calls Update at once; Update then releases each shot when the game clock
 * reaches its time. ShootOnce picks an aim point, scatters the direction, casts one ray, damages
 * the character it hit and raises Fired. The flash runs on the same clock: each shot pushes its
 * switch-off time forward, and disabling the component drops the rest of the burst.
 */
#include "platform/shooter/NPCAttack.h"

#include <cmath>

#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PointLight.h"
#include "platform/shooter/CharacterDamage.h"
#include "platform/shooter/HitInfo.h"
#include "platform/shooter/NPCAgent.h"
#include "platform/shooter/PlayerController.h"
#include "platform/shooter/Weapon.h"

namespace platform {

void NPCAttack::Fire() {
    if (!gameObject().ActiveInHierarchy()) return;
    shotsLeft_ = burstShots;
    // Due now, so the Update call below releases the first shot without waiting for a frame.
    nextShotTime_ = gameObject().world().GameTime();
    Update();
}

void NPCAttack::Awake() {
    ShowFlash(false);
}

void NPCAttack::Update() {
    // A timer rather than a sequence per burst: a soldier fires often, and this keeps a fight
    // free of allocations.
    const double now = gameObject().world().GameTime();
    // Done before the shots, so that one fired in this same frame lights the flash again.
    if (flashOffTime_ >= 0 && now >= flashOffTime_) ShowFlash(false);
    while (shotsLeft_ > 0 && now >= nextShotTime_) {
        --shotsLeft_;
        // Counted from the due time and not from now, so a slow frame catches up: with shots due
        // at 0.1 and 0.2 s, a frame at 0.25 s fires both.
        nextShotTime_ += shotIntervalSeconds;
        NPCAgent* agent = GetComponent<NPCAgent>();
        // Asked before every shot, since the agent may die or be disabled in the middle of a
        // burst.
        if (!agent || !agent->CanFight()) {
            shotsLeft_ = 0;
            return;
        }
        ShootOnce(*agent);
        flashOffTime_ = now + flashSeconds;
        ShowFlash(true);
    }
}

void NPCAttack::OnDisable() {
    shotsLeft_ = 0;
    ShowFlash(false);
}

void NPCAttack::ShowFlash(bool shown) {
    if (!shown) flashOffTime_ = -1;
    if (GameObject* flash = muzzleFlash.Get()) {
        if (auto* shape = flash->GetComponent<MeshRenderer>()) shape->SetEnabled(shown);
        if (auto* light = flash->GetComponent<PointLight>()) light->SetEnabled(shown);
    }
}

void NPCAttack::ShootOnce(NPCAgent& agent) {
    const Transform& own = transform();
    const Vector3 eye = own.Position() + own.Up() * agent.EyeHeight();
    // A target NPC is tracked through the burst; the player is shot at where it was last seen.
    Vector3 aim = agent.AimPoint();
    if (NPCAgent* other = agent.TargetAgentNow(); other && other->CanFight())
        aim = other->transform().Position() + other->transform().Up() * agent.TargetEyeHeight();
    // The shot leaves the muzzle, clear of the shooter's own body; without a muzzle, the eyes.
    const GameObject* flash = muzzleFlash.Get();
    const Vector3 origin = flash ? flash->transform().Position() : eye;
    const Vector3 toAim = aim - origin;
    // Too short to give a direction; returns before the counter, the sound and the event.
    if (toAim.SqrMagnitude() < 1e-8f) return;
    const Quaternion view = Quaternion::LookRotation(toAim);
    // The square root spreads shots evenly over the cone's disc instead of crowding its centre: a
    // draw of 0.25 tilts by 1.5 of 3 degrees, so a quarter of the shots fall inside half the
    // spread.
    const float tilt = spreadDegrees * std::sqrt(Random::Value());
    const float around = Random::Range(0.0f, 360.0f);
    // Read from the inside out: tilt off forward, roll that tilt around forward, then turn the
    // result towards the aim.
    const Vector3 direction = (view * (Quaternion::Euler(0, 0, around) *
                                       (Quaternion::Euler(-tilt, 0, 0) * Vector3::Forward())))
                                  .Normalized();

    NPCShot shot;
    shot.origin = origin;
    shot.direction = direction;
    shot.end = origin + direction * range;
    // The nearest hit is all a bullet needs, past the shooter's own body.
    RaycastHit first;
    const RaycastHit* found =
        Physics::RaycastExcept(origin, direction, first, range, agent.SightMask(), own) ? &first
                                                                                        : nullptr;
    if (found) {
        GameObject* object = found->gameObject();
        shot.end = found->point;
        shot.hitObject = object;
        HitInfo info;
        info.damage = damage;
        info.attacker = &gameObject();
        info.hasAttackerPosition = true;
        info.attackerPosition = origin;
        if (PlayerController* player = object->GetComponentInParent<PlayerController>()) {
            shot.hitPlayer = true;
            player->ApplyDamage(info);
        } else if (CharacterDamage* character = object->GetComponentInParent<CharacterDamage>()) {
            shot.hitCharacter = true;
            shot.headshot = object->CompareTag(Weapon::kHeadTag);
            info.isHeadshot = shot.headshot;
            character->ApplyDamage(info);
        }
    }
    ++shotsFired_;
    if (AudioSource* sound = emitter.Get(); sound && !shotSounds.empty())
        sound->PlayOneShot(shotSounds[static_cast<std::size_t>(
            Random::Range(0, static_cast<int>(shotSounds.size())))]);
    // Raised last, so listeners find the damage already applied and the shot counted.
    Fired.Raise(shot);
}

}  // namespace platform
