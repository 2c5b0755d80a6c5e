#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace platform {

// The lag of the held weapons behind the view as it turns, on the weapons object: it shifts
// the weapons object a little against the look's motion and lets it settle back. The camera
// controller switches it off in third person and clears its offsets when it returns.
class GunSway final : public Component {
public:
    // Metres per degree of look motion, the largest shift, and how fast it settles.
    float swayPerDegree = 0.0015f;
    float maxSway = 0.03f;
    float settleSpeed = 7;
    // Where the weapons object rests under the camera.
    Vector3 restPosition;

    float sideOffset = 0;
    float raiseOffset = 0;

    void Awake() override;
    void LateUpdate() override;
};

}  // namespace platform
