/*
 * Places the player and turns its view by writing to its movement and MouseLook components.
 * FaceTowards works out angles and passes them to SetView, which finds its MouseLook through
 * ViewOf; Place leaves everything to PlayerMovement::Teleport when that component exists.
 */
#include "platform/shooter/PlayerMover.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/shooter/MouseLook.h"
#include "platform/shooter/PlayerMovement.h"

namespace platform {

bool PlayerMover::Place(GameObject& player, Vector3 position, float yawDegrees) {
    if (auto* movement = player.GetComponent<PlayerMovement>()) {
        movement->Teleport(position, yawDegrees);
        return true;
    }
    player.transform().SetPosition(position);
    player.transform().SetRotation(Quaternion::Euler(0, yawDegrees, 0));
    return false;
}

}  // namespace platform

namespace platform {
MouseLook* PlayerMover::ViewOf(GameObject& player) {
    if (auto* movement = player.GetComponent<PlayerMovement>())
        if (MouseLook* look = movement->look.Get()) return look;
    // Searches as Teleport does, but doesn't store what it finds in the movement's look.
    return player.GetComponentInChildren<MouseLook>(true);
}

bool PlayerMover::SetView(GameObject& player, float yawDegrees, float pitchDegrees) {
    MouseLook* look = ViewOf(player);
    if (!look) return false;
    // The body isn't turned here: PlayerMovement::Update takes its heading from this yaw on its
    // next running frame.
    look->yaw = yawDegrees;
    look->pitch = Mathf::Clamp(pitchDegrees, look->minimumPitch, look->maximumPitch);
    look->recoilX = look->recoilY = 0;
    if (!look->thirdPerson) look->transform().SetRotation(look->ViewRotation());
    return true;
}

bool PlayerMover::FaceTowards(GameObject& player, Vector3 point) {
    MouseLook* look = ViewOf(player);
    if (!look) return false;
    // Shots leave from the main camera: aim from there when it is the player's own.
    Vector3 eye = look->transform().Position();
    // Later finds override earlier ones: the look's position, then the stance's eye height without
    // lean, then the player's own camera.
    if (auto* movement = player.GetComponent<PlayerMovement>())
        eye = player.transform().Position() + Vector3::Up() * movement->midPos;
    if (Camera* camera = Camera::Main(player.world());
        camera && camera->transform().IsChildOf(player.transform()))
        eye = camera->transform().Position();
    const Vector3 to = point - eye;
    const float flat = std::sqrt(to.x * to.x + to.z * to.z);
    // Yaw is measured from +z towards +x: an offset of (3, 5, 4) has flat 5, yaw about 36.9 and
    // pitch 45. A point straight overhead gives yaw 0, whatever the present heading.
    const float yaw = std::atan2(to.x, to.z) * Mathf::kRad2Deg;
    const float pitch = std::atan2(to.y, flat) * Mathf::kRad2Deg;
    // True even when the pitch limits stop the view short of the point.
    return SetView(player, yaw, pitch);
}

}  // namespace platform
