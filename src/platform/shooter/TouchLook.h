#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/ui/DragHandler.h"

namespace platform {

// A look pad over an area (the right half of the screen): a finger dragged across it turns the
// view through the look axes, `lookPerUnit` axis units per canvas unit of drag, each step
// counted in the next frame only. The mouse-look scales the axes by the player's sensitivity,
// so the pad follows it as the mouse does.
class TouchLook final : public Component, public DragHandler {
public:
    std::string horizontalAxis = "Mouse X";
    std::string verticalAxis = "Mouse Y";
    float lookPerUnit = 0.06f;

    void OnDrag(const DragEvent& event) override;
};

}  // namespace platform
