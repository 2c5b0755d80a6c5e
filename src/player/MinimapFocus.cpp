/*
 * Copies the player's position and heading onto this object, which stays put without a player.
 */
#include "player/MinimapFocus.h"

#include "platform/math/Quaternion.h"

namespace player {

void MinimapFocus::Follow() {
    const platform::GameObject* followed = player.Get();
    if (!followed) return;
    const platform::MouseLook* view = look.Get();
    // Yaw 90 with recoilX 2 gives 92.
    transform().SetPositionAndRotation(
        followed->transform().Position(),
        platform::Quaternion::Euler(0, view ? view->yaw + view->recoilX : 0, 0));
}

}  // namespace player
