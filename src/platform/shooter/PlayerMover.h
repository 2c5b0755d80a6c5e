#pragma once

#include "platform/math/Vector3.h"

namespace platform {

class GameObject;
class MouseLook;

// Places the player directly (a mission start, a script, a checkpoint): position and facing at
// once, standing still, with the view level. The player's movement announces it, so the
// camera snaps there instead of gliding across the map.
class PlayerMover {
public:
    // Works on an inactive player too (the camera then picks the placement up at its start).
    // False when the object has no PlayerMovement: then only its placement is set.
    static bool Place(GameObject& player, Vector3 position, float yawDegrees);
    // The player's view: its movement's look, else the first MouseLook under it; none without.
    static MouseLook* ViewOf(GameObject& player);
    // Sets the view's yaw and pitch (degrees, positive pitch up); false without a MouseLook.
    static bool SetView(GameObject& player, float yawDegrees, float pitchDegrees);
    // Turns the view so that the eyes look straight at point.
    static bool FaceTowards(GameObject& player, Vector3 point);
};

}  // namespace platform
