#pragma once

#include "platform/core/Component.h"

namespace npc {

// Walks its object with the move axes: "Vertical" forwards and back along its own forward,
// "Horizontal" turning about its own vertical axis. A stand-alone helper for test scenes and
// props; nothing else links to it.
class Walker final : public platform::Component {
public:
    void Update() override;

private:
    float speed = 2;            // metres a second at full deflection
    float rotationspeed = 100;  // degrees a second at full deflection
};

}  // namespace npc
