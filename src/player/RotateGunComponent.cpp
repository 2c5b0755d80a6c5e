/*
 * Turns the model by each drag's horizontal movement; vertical movement has no effect.
 */
#include "player/RotateGunComponent.h"

namespace player {

void RotateGunComponent::OnDrag(const platform::DragEvent& eventData) {
    if (platform::GameObject* gun = Gun.Get())
        gun->transform().Rotate({0, -eventData.pixelDelta.x, 0});
}

}  // namespace player
