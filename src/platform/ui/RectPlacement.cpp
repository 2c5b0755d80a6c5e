/*
 * Works out widget rectangles by recursion up the chain of ancestor placements: sizes depend on
 * the parent's size, and canvas positions add up parent by parent. Nothing is cached, so a changed
 * anchor, pivot or offset shows in the next call, and each call costs a walk to the root.
 */
#include "platform/ui/RectPlacement.h"

#include "platform/core/GameObject.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Canvas.h"

namespace platform {

const RectPlacement* RectPlacement::ParentPlacement() const {
    for (const Transform* t = transform().Parent(); t; t = t->Parent())
        if (const RectPlacement* placement = t->gameObject().GetComponent<RectPlacement>())
            return placement;
    return nullptr;
}

Vector2 RectPlacement::Size() const {
    if (const RectPlacement* parent = ParentPlacement()) {
        Vector2 parentSize = parent->Size();
        // With a parent 400 wide, anchors 0 to 1 and sizeDelta -20 give 380; equal anchors span
        // nothing, leaving sizeDelta alone as the size.
        return {parentSize.x * (anchorMax.x - anchorMin.x) + sizeDelta.x,
                parentSize.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
    }
    if (const Canvas* canvas = GetComponent<Canvas>()) return canvas->Size();
    return sizeDelta;
}

UiRect RectPlacement::LocalRect() const {
    Vector2 size = Size();
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

UiRect RectPlacement::Rect() const {
    const RectPlacement* parent = ParentPlacement();
    // A root canvas ignores its own pivot and anchoredPosition.
    if (!parent && GetComponent<Canvas>()) {
        Vector2 size = Size();
        return {0, 0, size.x, size.y};
    }
    Vector2 pivotAt = anchoredPosition;
    Vector2 size;
    if (parent) {
        UiRect area = parent->LocalRect();
        Vector2 low{area.x + anchorMin.x * area.width, area.y + anchorMin.y * area.height};
        Vector2 high{area.x + anchorMax.x * area.width, area.y + anchorMax.y * area.height};
        size = {high.x - low.x + sizeDelta.x, high.y - low.y + sizeDelta.y};
        // The reference point lies between the anchors at the pivot's fraction. In the 400-wide
        // example with centred pivots, low is -200 and high 200, so the pivot sits at 0 and the
        // rect starts at -190.
        pivotAt = {low.x + (high.x - low.x) * pivot.x + anchoredPosition.x,
                   low.y + (high.y - low.y) * pivot.y + anchoredPosition.y};
    } else {
        size = sizeDelta;
    }
    return {pivotAt.x - pivot.x * size.x, pivotAt.y - pivot.y * size.y, size.x, size.y};
}

UiRect RectPlacement::CanvasRect() const {
    UiRect rect = Rect();
    const RectPlacement* parent = ParentPlacement();
    if (!parent) return rect;
    UiRect parentRect = parent->CanvasRect();
    // Rect() measures from the parent's pivot, so that point's canvas position is added, not the
    // parent's corner. With the parent at canvas x 0, -190 becomes 10.
    rect.x += parentRect.x + parent->pivot.x * parentRect.width;
    rect.y += parentRect.y + parent->pivot.y * parentRect.height;
    return rect;
}

}  // namespace platform
