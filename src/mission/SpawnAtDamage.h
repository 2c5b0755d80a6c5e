#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/shooter/CharacterDamage.h"
#include "platform/shooter/WeaponEffects.h"

namespace mission {

// Creates a hit effect each time its character's hit points fall below the lowest value seen
// so far: one copy of the effect template per frame with a drop, at the position of the
// scene's flesh-impact effect. Heals are not followed. The copies are not tracked: removing
// them is up to the template (a TimedDestroy on it, for example).
class SpawnAtDamage final : public platform::Component {
public:
    platform::Ref<platform::GameObject> effectTemplate;      // the object copied for each effect
    platform::Ref<platform::WeaponEffects> m_weaponEffects;  // the scene's, found at start
    platform::Ref<platform::CharacterDamage> m_characterDamage;  // on this object, found at start
    float m_lastHitPoints = 0;                                   // lowest hit points seen so far

    void Start() override;
    void Update() override;
};

}  // namespace mission
