/*
 * Detects damage by polling: Start caches the components and the starting hit points, and Update
 * compares the current value with that mark each frame.
 */
#include "mission/SpawnAtDamage.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace mission {

void SpawnAtDamage::Start() {
    platform::World& world = gameObject().world();
    m_weaponEffects = world.FindComponent<platform::WeaponEffects>();
    m_characterDamage = GetComponent<platform::CharacterDamage>();
    if (const platform::CharacterDamage* character = m_characterDamage.Get())
        m_lastHitPoints = character->hitPoints;
    else
        platform::Log::Write("SpawnAtDamage on " + gameObject().Name() +
                             " finds no character-damage component on its object");
}

void SpawnAtDamage::Update() {
    const platform::CharacterDamage* character = m_characterDamage.Get();
    if (!character || character->hitPoints >= m_lastHitPoints) return;
    // Lowered before the template and flesh-impact checks, so a drop seen while either is missing
    // is used up and gives no late effect. From 100, a fall to 80 spawns one copy; a heal to 90
    // and a fall to 85 spawn none.
    m_lastHitPoints = character->hitPoints;
    const platform::GameObject* original = effectTemplate.Get();
    const platform::WeaponEffects* effects = m_weaponEffects.Get();
    const platform::GameObject* flesh = effects ? effects->fleshImpact.Get() : nullptr;
    if (!original || !flesh) return;
    gameObject().world().Instantiate(*original, flesh->transform().Position(),
                                     platform::Quaternion::Identity());
}

}  // namespace mission
