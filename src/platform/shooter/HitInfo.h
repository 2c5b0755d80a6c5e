#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace platform {

// One hit on a character: how much it hurts and what the character's reactions may want to
// know about where it came from. Weapons fill in what they know; a script's hit carries only
// the damage and the headshot flag.
struct HitInfo {
    float damage = 0;
    bool isHeadshot = false;
    bool isExplosion = false;
    // The hit came from the player (a shot, a grenade, a script acting as the player).
    bool fromPlayer = false;
    // The character that caused it, when there is one (an NPC's root object or the player).
    Ref<GameObject> attacker;
    // Where it came from, when known: enemy agents turn towards it.
    bool hasAttackerPosition = false;
    Vector3 attackerPosition;
};

}  // namespace platform
