/*
 * Each frame the parent look's motion becomes a target offset against it, and the stored offsets
 * ease towards that target around the rest position taken in Awake. Without a look the target is
 * zero, so the weapons drift back to rest.
 */
#include "platform/shooter/GunSway.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/shooter/MouseLook.h"

namespace platform {

void GunSway::Awake() {
    restPosition = transform().LocalPosition();
}

void GunSway::LateUpdate() {
    const float dt = Time::DeltaTime();
    if (dt <= 0) return;
    const MouseLook* look = gameObject().GetComponentInParent<MouseLook>();
    const float yawMotion = look ? look->horizontalDelta : 0;
    const float pitchMotion = look ? Input::GetAxis("Mouse Y") * look->sensitivity : 0;
    const float follow = Mathf::Clamp01(settleSpeed * dt);
    // Turning 20 degrees in one frame already reaches the limit: 20 * 0.0015 = 0.03.
    const float side = Mathf::Clamp(-yawMotion * swayPerDegree, -maxSway, maxSway);
    const float raise = Mathf::Clamp(-pitchMotion * swayPerDegree, -maxSway, maxSway);
    sideOffset += (side - sideOffset) * follow;
    raiseOffset += (raise - raiseOffset) * follow;
    transform().SetLocalPosition(restPosition + Vector3(sideOffset, raiseOffset, 0));
}

}  // namespace platform
