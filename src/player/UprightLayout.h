#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/ui/RectPlacement.h"

namespace player {

// Lays a screen out one way across and another upright. On a screen taller than wide its
// canvas takes a square reference, so it is sized by the screen's shorter side, and each part
// its upright place; across, the canvas's own reference and the places the parts were built
// at. Followed every frame, so a phone turned over turns the screen with it. On the canvas.
class UprightLayout final : public platform::Component {
public:
    struct Part {
        platform::Ref<platform::RectPlacement> rect;
        platform::Vector2 upright;  // its anchored position upright
        platform::Vector2 across;   // taken from the part when the layout wakes
    };
    std::vector<Part> parts;
    platform::Vector2 uprightReference{1080, 1080};

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    void Apply();
    platform::Vector2 acrossReference_{1920, 1080};
};

}  // namespace player
