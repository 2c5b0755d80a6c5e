#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/ui/DragHandler.h"
#include "platform/ui/RectPlacement.h"

namespace platform {

// A viewport over content larger than itself (a list of cells): a drag moves the content with
// the pointer, a wheel notch by wheelStep, and the content always stays within range: it never
// leaves a gap at the viewport's top (left) edge, nor at its bottom (right) edge while the
// content is taller (wider) than the viewport. The content's extent is its own rect joined
// with those of its active descendants, so rows that unfold inside it count. Sits on the
// viewport's object (give it a RectMask to clip and an Image, even a clear one, to catch
// presses between the items); content is a child placement of it, moved by its anchored
// position.
class ScrollView final : public Component, public DragHandler, public ScrollHandler {
public:
    Ref<GameObject> content;
    bool vertical = true;
    bool horizontal = false;
    float wheelStep = 120;  // canvas units a wheel notch moves the content

    // Moves the content by delta canvas units (y up), then brings it back within range.
    void ScrollBy(Vector2 delta);
    // The content's extent in canvas space: its rect and its active descendants' rects.
    UiRect ContentBounds() const;
    // The viewport's rect in canvas space.
    UiRect ViewportRect() const;

    void OnDrag(const DragEvent& event) override { ScrollBy(event.delta); }
    // Away from the user (steps.y > 0) shows what lies above.
    void OnScroll(Vector2 steps) override {
        ScrollBy({-steps.x * wheelStep, -steps.y * wheelStep});
    }
    // The content may change under it (rebuilt, rows unfolded): kept within range every frame.
    void LateUpdate() override { ScrollBy({0, 0}); }
};

}  // namespace platform
