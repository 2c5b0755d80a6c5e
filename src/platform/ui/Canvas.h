#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace platform {

// The root of a tree of widgets. Its RectPlacement covers the reference resolution; canvases
// are drawn in sortingOrder (lowest first), overlay canvases on top of the 3D view.
class Canvas final : public Component {
public:
    int sortingOrder = 0;
    bool overlay = true;  // drawn over the scene in screen space
    Vector2 referenceResolution{1920, 1080};
};

}  // namespace platform
