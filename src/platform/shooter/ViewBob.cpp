/*
 * Places the gun model late in each frame, from a position blended between rest and aim plus small
 * offsets. Strafing and looking push the gun the opposite way, limited to kMaxOffset and eased in,
 * while the landing dip is added as it stands.
 */
#include "platform/shooter/ViewBob.h"

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/shooter/MouseLook.h"
#include "platform/shooter/PlayerController.h"
#include "platform/shooter/PlayerMovement.h"

namespace platform {
namespace {
// Metres of gun offset per unit of strafe input and per degree of look motion.
constexpr float kSidePerStrafe = 0.02f;
constexpr float kSidePerLookDegree = 0.002f;
constexpr float kRaisePerLookDegree = 0.0015f;
constexpr float kMaxOffset = 0.04f;
}  // namespace

void ViewBob::LateUpdate() {
    const float dt = Time::DeltaTime();
    if (dt <= 0) return;
    const auto* movement = GetComponent<PlayerMovement>();
    const auto* controller = GetComponent<PlayerController>();
    const MouseLook* look = movement ? movement->look.Get() : nullptr;
    float side = 0, raise = 0;
    if (movement) side -= movement->strafeInput * kSidePerStrafe;
    if (look) {
        side -= look->horizontalDelta * kSidePerLookDegree;
        raise -= Input::GetAxis("Mouse Y") * look->sensitivity * kRaisePerLookDegree;
    }
    // The share of the remaining gap closed this frame: 0.08 at 0.01 s. The clamp stops frames
    // longer than 1/8 s from overshooting.
    const float follow = Mathf::Clamp01(8 * dt);
    gunSideOffset += (Mathf::Clamp(side, -kMaxOffset, kMaxOffset) - gunSideOffset) * follow;
    gunRaiseOffset += (Mathf::Clamp(raise, -kMaxOffset, kMaxOffset) - gunRaiseOffset) * follow;
    const bool aiming = controller && controller->zoomed;
    // At 6 per second the change between rest and aim takes a sixth of a second.
    aimBlend_ = Mathf::MoveTowards(aimBlend_, aiming ? 1.0f : 0.0f, 6 * dt);
    if (GameObject* gun = gunModel.Get()) {
        const Vector3 rest = Vector3::Lerp(gunRestPosition, gunAimPosition, aimBlend_);
        gun->transform().SetLocalPosition(
            rest + Vector3(gunSideOffset, gunRaiseOffset + gunJumpAmount, 0));
    }
}

}  // namespace platform
