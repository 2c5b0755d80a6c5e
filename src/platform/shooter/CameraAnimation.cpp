/*
 * Turns the player's movement flags into a walk cycle: a phase angle says where in the swing the
 * view is, a weight fades it in and out, and both offsets come from these two.
 */
#include "platform/shooter/CameraAnimation.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/shooter/PlayerMovement.h"

namespace platform {

const PlayerMovement* CameraAnimation::Movement() const {
    return gameObject().GetComponentInParent<PlayerMovement>();
}

void CameraAnimation::Update() {
    const float dt = Time::DeltaTime();
    if (dt <= 0) return;
    const PlayerMovement* movement = Movement();
    const bool walking = movement && movement->moving && movement->grounded;
    // At 4 a second, a full fade takes 0.25 s.
    weight_ = Mathf::MoveTowards(weight_, walking ? 1.0f : 0.0f, 4 * dt);
    float rate = stepsPerSecond;
    if (movement && movement->sprinting) rate *= 1.4f;
    if (movement && (movement->crouched || movement->prone)) rate *= 0.7f;
    // A step is half a turn, so at 1.9 steps a second the full cycle takes about 1.05 s.
    phase_ = std::fmod(phase_ + rate * dt * Mathf::kPi, 2 * Mathf::kPi);
    // One sideways swing per two steps, one bounce per step.
    const float sway = std::sin(phase_) * weight_;
    const float bounce = -std::fabs(std::cos(phase_)) * weight_;
    positionOffset = {sway * positionSwing.x, bounce * positionSwing.y, 0};
    angleOffset = {sway * angleSwing.x, bounce * angleSwing.y, sway * angleSwing.z};
}

}  // namespace platform
