/*
 * Look input accumulates in yaw and pitch, while kicks go into separate recoil fields that decay
 * each frame; the two are summed when the view rotation is built. Recoil can therefore settle
 * without moving the player's own aim, and it can carry the view past the pitch limits.
 */
#include "platform/shooter/MouseLook.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"

namespace platform {

void MouseLook::Kick(float upDegrees, float sideDegrees) {
    recoilY += upDegrees;
    recoilX += sideDegrees;
}

Quaternion MouseLook::ViewRotation() const {
    return Quaternion::Euler(-(pitch + recoilY), yaw + recoilX, 0);
}

void MouseLook::Update() {
    const float dt = Time::DeltaTime();
    if (dt <= 0) return;  // paused: the view holds still
    const float dx = Input::GetAxis("Mouse X") * sensitivity;
    const float dy = Input::GetAxis("Mouse Y") * sensitivity;
    horizontalDelta = dx;
    yaw += dx;
    pitch = Mathf::Clamp(pitch + dy, minimumPitch, maximumPitch);
    if (dx != 0 || dy != 0) playerMovedTime = World::Current().GameTime();
    // At 8 per second a frame of 0.125 s or longer clears the recoil whole; the clamp prevents
    // overshoot.
    const float settle = Mathf::Clamp01(recoilReturnSpeed * dt);
    recoilY -= recoilY * settle;
    recoilX -= recoilX * settle;
    xRotation = Quaternion::Euler(0, yaw, 0);
    yRotation = Quaternion::Euler(-pitch, 0, 0);
    if (!thirdPerson) transform().SetRotation(ViewRotation());
}

}  // namespace platform
