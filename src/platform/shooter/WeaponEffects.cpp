/*
 * Picks fleshImpact on an exact, case-sensitive tag match, and defaultImpact otherwise.
 */
#include "platform/shooter/WeaponEffects.h"

namespace platform {

Ref<GameObject> WeaponEffects::ImpactFor(std::string_view surfaceTag) const {
    return surfaceTag == kFleshTag ? fleshImpact : defaultImpact;
}

}  // namespace platform
