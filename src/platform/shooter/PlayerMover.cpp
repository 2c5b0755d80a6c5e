#include "platform/shooter/PlayerMover.h"

#include "platform/core/GameObject.h"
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
