#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Color.h"

namespace platform {

// A light at its object's position that brightens what lies within range of it, fading to
// nothing at the range: a muzzle flash lighting the walls around it, a lamp. Casts no
// shadow. Only the few nearest the eye are drawn (SceneCollector::kMaxPointLights).
class PointLight final : public Component {
public:
    Color color{1, 0.75f, 0.4f, 1};
    float intensity = 1;
    float range = 6;  // metres
};

}  // namespace platform
