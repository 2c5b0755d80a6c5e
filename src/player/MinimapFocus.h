#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/shooter/MouseLook.h"

namespace player {

// The point the minimap is centred on and turned with: where the player stands, facing the
// way the player looks, level (the view's pitch left out, so looking down does not squash the
// map). Follows them after every frame's updates.
class MinimapFocus final : public platform::Component {
public:
    platform::Ref<platform::GameObject> player;
    platform::Ref<platform::MouseLook> look;

    void Follow();
    void Start() override { Follow(); }
    void LateUpdate() override { Follow(); }
};

}  // namespace player
