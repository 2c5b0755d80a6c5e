#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/DragHandler.h"

namespace player {

// Turns a displayed weapon model while the player drags across the widget it sits on: about
// the model's own vertical axis, one degree per screen pixel, a drag to the right turning it
// the negative way. The shop hands it the model of the weapon it shows.
class RotateGunComponent final : public platform::Component, public platform::DragHandler {
public:
    platform::Ref<platform::GameObject> Gun;

    void OnDrag(const platform::DragEvent& eventData) override;
};

}  // namespace player
