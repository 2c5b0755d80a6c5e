#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace platform {

class PlayerMovement;

// The walking sway of the view, on the look pivot: while the player moves on the ground it
// swings the camera's position and angles in a step cycle (faster when sprinting, slower
// crouched), and settles back when the player stops. The camera controller adds the offsets,
// scaled by the view bob's amounts.
class CameraAnimation final : public Component {
public:
    // Steps a second at walking speed; sprinting and crouching scale it.
    float stepsPerSecond = 1.9f;
    // Size of the swing: sideways and up (metres), and pitch, yaw and roll (degrees a frame
    // of the camera's impulse; the camera scales them by its frame factor).
    Vector2 positionSwing{0.025f, 0.035f};
    Vector3 angleSwing{0.004f, 0.006f, 0.004f};

    // This frame's offsets: x sideways and y up; and angle x, y, z.
    Vector3 positionOffset;
    Vector3 angleOffset;

    void Update() override;

private:
    const PlayerMovement* Movement() const;
    float phase_ = 0;
    float weight_ = 0;
};

}  // namespace platform
