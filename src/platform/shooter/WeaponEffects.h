#pragma once

#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace platform {

// The impact effects of the weapons, one set per mission scene: the effect object for hits on
// bodies and one for every other surface. Characters' hit effects are placed at the flesh
// impact's position.
class WeaponEffects final : public Component {
public:
    static constexpr std::string_view kFleshTag = "Flesh";  // the surface tag of bodies

    Ref<GameObject> fleshImpact;
    Ref<GameObject> defaultImpact;

    // The effect for a surface with this tag (none when that effect is not set).
    Ref<GameObject> ImpactFor(std::string_view surfaceTag) const;
};

}  // namespace platform
