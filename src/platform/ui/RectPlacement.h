#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace platform {

// An axis-aligned rectangle: lower-left corner and size, y up.
struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr bool Contains(Vector2 point) const {
        return point.x >= x && point.x <= XMax() && point.y >= y && point.y <= YMax();
    }
    constexpr bool operator==(const UiRect&) const = default;
};

// The placement of a widget inside the nearest ancestor that has one, canvas style: the
// anchors pick a region of the parent's rect (as fractions of it), sizeDelta is added to that
// region's size, and anchoredPosition moves the pivot away from the anchors' reference point.
// A root with a Canvas covers the canvas (Canvas::Size).
class RectPlacement final : public Component {
public:
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};

    // Width and height.
    Vector2 Size() const;
    // The rect relative to this widget's own pivot.
    UiRect LocalRect() const;
    // The rect in the parent placement's space (whose origin is the parent's pivot); for a root,
    // in canvas space (origin at the canvas's lower-left corner).
    UiRect Rect() const;
    // The rect in the space of the root of its tree (canvas space for a canvas tree).
    UiRect CanvasRect() const;

    // The nearest ancestor's placement, or nullptr for a root.
    const RectPlacement* ParentPlacement() const;
};

}  // namespace platform
