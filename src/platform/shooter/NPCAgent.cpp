/*
 * Decides which sides fight each other and whether an agent is fit to fight.
 */
#include "platform/shooter/NPCAgent.h"

#include "platform/core/GameObject.h"
#include "platform/shooter/CharacterDamage.h"

namespace platform {

bool NPCAgent::Hostile(int side, int other) {
    switch (side) {
        case 1:
            return other == 2 || other == 3;
        case 2:
            return other == 1 || other == 3;
        case 3:
            // Not mutual for other sides: 3 fights side 0, but side 0 fights nobody.
            return other != 3;
        default:
            return false;
    }
}

bool NPCAgent::CanFight() const {
    if (!IsActiveAndEnabled() || gameObject().DestroyRequested()) return false;
    if (!characterLookedUp_) {
        character_ = GetComponent<CharacterDamage>();
        // Set even when nothing was found, so the search is not repeated; an agent without a
        // character counts as alive.
        characterLookedUp_ = true;
    }
    const CharacterDamage* character = character_.Get();
    return !character || !character->IsDead();
}

}  // namespace platform
