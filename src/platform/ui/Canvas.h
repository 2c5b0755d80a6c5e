#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace platform {

// The root of a tree of widgets, laid out in canvas units for a reference resolution. On a
// screen of another shape the canvas keeps the whole reference area in view, scaled to fit,
// and grows in the other direction (wider on a wide screen, taller on a portrait one), so
// widgets anchored to an edge stay at that edge and those in the middle keep their size.
// Canvases are drawn in sortingOrder (lowest first, ties in creation order); the topmost one
// under the pointer takes it first. Overlay canvases lie on top of the 3D view.
class Canvas final : public Component {
public:
    int sortingOrder = 0;
    bool overlay = true;  // drawn over the scene in screen space
    Vector2 referenceResolution{1920, 1080};

    // The canvas's size in canvas units on its world's screen (Screen).
    Vector2 Size() const;
};

}  // namespace platform
