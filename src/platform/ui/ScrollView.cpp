/*
 * Moves scrolled content by its anchored position and pulls it back over the viewport. Dragging,
 * the wheel and the per-frame check all go through ScrollBy, which moves first, then measures the
 * content with its active descendants, and then corrects each enabled axis.
 */
#include "platform/ui/ScrollView.h"

#include <algorithm>

namespace platform {
namespace {

// Grows bounds over the active descendants. An inactive child is skipped with all below it, while
// a child without a placement adds no rect but is still searched.
void Join(const GameObject& object, UiRect& bounds) {
    const Transform& t = object.transform();
    for (int i = 0; i < t.ChildCount(); ++i) {
        const GameObject& child = t.Child(i).gameObject();
        if (!child.ActiveInHierarchy()) continue;
        if (const RectPlacement* placement = child.GetComponent<RectPlacement>()) {
            const UiRect r = placement->CanvasRect();
            // The new corner is kept apart until the old XMax and YMax have been read from bounds.
            const float x = std::min(bounds.x, r.x), y = std::min(bounds.y, r.y);
            bounds = {x, y, std::max(bounds.XMax(), r.XMax()) - x,
                      std::max(bounds.YMax(), r.YMax()) - y};
        }
        Join(child, bounds);
    }
}

// How far content spanning [low, high] must move along one axis to stay within range of a
// viewport spanning [viewLow, viewHigh], its start at fromHigh (the top) or at the low end (the
// left).
float Correction(float low, float high, float viewLow, float viewHigh, bool fromHigh) {
    // Content that fits is pinned to its starting edge: spanning 10 to 50 in a view of 0 to 100,
    // it moves up 50 to end at the top.
    if (high - low <= viewHigh - viewLow) return fromHigh ? viewHigh - high : viewLow - low;
    // Larger content can leave a gap at one end only, so one correction is enough: spanning -120
    // to 80 in that view, it moves up 20.
    if (high < viewHigh) return viewHigh - high;
    if (low > viewLow) return viewLow - low;
    return 0;
}

}  // namespace

UiRect ScrollView::ContentBounds() const {
    const GameObject* object = content.Get();
    const RectPlacement* placement = object ? object->GetComponent<RectPlacement>() : nullptr;
    if (!placement) return {};
    UiRect bounds = placement->CanvasRect();
    Join(*object, bounds);
    return bounds;
}

UiRect ScrollView::ViewportRect() const {
    const RectPlacement* placement = GetComponent<RectPlacement>();
    return placement ? placement->CanvasRect() : UiRect{};
}

void ScrollView::ScrollBy(Vector2 delta) {
    GameObject* object = content.Get();
    RectPlacement* placement = object ? object->GetComponent<RectPlacement>() : nullptr;
    if (!placement) return;
    if (vertical) placement->anchoredPosition.y += delta.y;
    if (horizontal) placement->anchoredPosition.x += delta.x;
    // Measured after the move, since the correction must be based on the new position. An axis
    // that is switched off is neither moved nor corrected.
    const UiRect bounds = ContentBounds();
    const UiRect view = ViewportRect();
    if (vertical)
        placement->anchoredPosition.y +=
            Correction(bounds.y, bounds.YMax(), view.y, view.YMax(), true);
    if (horizontal)
        placement->anchoredPosition.x +=
            Correction(bounds.x, bounds.XMax(), view.x, view.XMax(), false);
}

}  // namespace platform
