#pragma once

#include "platform/core/Component.h"
#include "platform/math/Quaternion.h"

namespace platform {

// Turns the player's view from the look axes ("Mouse X", "Mouse Y"), on the look pivot (the
// camera's parent). Yaw and pitch are signed degrees accumulated over the run, never read back
// from a rotation, so a look 10 degrees down is a pitch of -10 and not 350; positive pitch
// looks up. Weapons kick the view through the recoil fields, which settle back by themselves.
// The camera controller reads all of it and, in third person, places the pivot itself.
class MouseLook final : public Component {
public:
    // Degrees of turn per unit of the look axes; the settings store 4 x the player's choice.
    float sensitivity = 3;
    float yaw = 0;
    float pitch = 0;
    float minimumPitch = -85;
    float maximumPitch = 85;

    // Recoil: extra pitch (up) and yaw the last shots added, drawn on top of yaw and pitch.
    float recoilY = 0;
    float recoilX = 0;
    // How fast the recoil settles, per second (share of what is left).
    float recoilReturnSpeed = 8;
    // The yaw turned in the last frame (the view's horizontal motion this frame).
    float horizontalDelta = 0;
    // Rotation parts kept for the camera to reset: the rest rotation and the two axis turns.
    Quaternion originalRotation;
    Quaternion xRotation;
    Quaternion yRotation;

    // Game time the player last moved the view or the camera reset it.
    double playerMovedTime = -1e9;
    // The third-person camera places the pivot; the look only keeps count of yaw and pitch.
    bool thirdPerson = false;
    // The third-person camera orbits freely around an idle player.
    bool idleOrbit = false;

    // Adds a kick of degrees up and sideways, as a shot does.
    void Kick(float upDegrees, float sideDegrees);
    // The rotation yaw, pitch and recoil stand for: (-(pitch + recoilY), yaw + recoilX, 0).
    Quaternion ViewRotation() const;

    void Update() override;
};

}  // namespace platform
