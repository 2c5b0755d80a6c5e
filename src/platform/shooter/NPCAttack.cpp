#include "platform/shooter/NPCAttack.h"

#include <cmath>

#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/shooter/CharacterDamage.h"
#include "platform/shooter/HitInfo.h"
#include "platform/shooter/NPCAgent.h"
#include "platform/shooter/PlayerController.h"
#include "platform/shooter/Weapon.h"

namespace platform {

void NPCAttack::Fire() {
    if (!gameObject().ActiveInHierarchy()) return;
    StopSequence("Burst");
    StartSequence("Burst", Burst());
}

void NPCAttack::OnDisable() {
    if (GameObject* flash = muzzleFlash.Get()) flash->SetActive(false);
}

Sequence NPCAttack::Burst() {
    for (int shot = 0; shot < burstShots; ++shot) {
        if (shot > 0) co_await Wait::Seconds(shotIntervalSeconds);
        NPCAgent* agent = GetComponent<NPCAgent>();
        if (!agent || !agent->CanFight()) co_return;
        ShootOnce(*agent);
    }
}

Sequence NPCAttack::Flash() {
    GameObject* flash = muzzleFlash.Get();
    if (!flash) co_return;
    flash->SetActive(true);
    co_await Wait::Seconds(flashSeconds);
    if (GameObject* still = muzzleFlash.Get()) still->SetActive(false);
}

void NPCAttack::ShootOnce(NPCAgent& agent) {
    const Transform& own = transform();
    const Vector3 origin = own.Position() + own.Up() * agent.EyeHeight();
    // A target NPC is tracked through the burst; the player is shot at where it was last seen.
    Vector3 aim = agent.AimPoint();
    if (NPCAgent* other = agent.TargetAgentNow(); other && other->CanFight())
        aim = other->transform().Position() + other->transform().Up() * agent.TargetEyeHeight();
    const Vector3 toAim = aim - origin;
    if (toAim.SqrMagnitude() < 1e-8f) return;
    const Quaternion view = Quaternion::LookRotation(toAim);
    const float tilt = spreadDegrees * std::sqrt(Random::Value());
    const float around = Random::Range(0.0f, 360.0f);
    const Vector3 direction = (view * (Quaternion::Euler(0, 0, around) *
                                       (Quaternion::Euler(-tilt, 0, 0) * Vector3::Forward())))
                                  .Normalized();

    NPCShot shot;
    shot.origin = origin;
    shot.direction = direction;
    shot.end = origin + direction * range;
    Physics::RaycastAllSorted(origin, direction, hits_, range, agent.SightMask());
    for (const RaycastHit& hit : hits_) {
        GameObject* object = hit.gameObject();
        if (!object) continue;
        // The shooter's own body and weapon.
        if (object->transform().IsChildOf(own)) continue;
        shot.end = hit.point;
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
        break;
    }
    ++shotsFired_;
    StartSequence("Flash", Flash());
    if (AudioSource* sound = emitter.Get(); sound && !shotSounds.empty())
        sound->PlayOneShot(shotSounds[static_cast<std::size_t>(
            Random::Range(0, static_cast<int>(shotSounds.size())))]);
    Fired.Raise(shot);
}

}  // namespace platform
