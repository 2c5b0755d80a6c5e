#include "platform/ui/DragHandler.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectPlacement.h"

namespace platform {
namespace {

// Calls step on each handler that is still active and enabled when its turn comes; a handler
// added during the pass hears the following steps only.
template <class Step>
bool Deliver(GameObject& object, Step step) {
    bool any = false;
    const auto& components = object.Components();
    const std::size_t count = components.size();
    for (std::size_t i = 0; i < count && i < components.size(); ++i) {
        Component& component = *components[i];
        if (!component.IsActiveAndEnabled()) continue;
        if (auto* handler = dynamic_cast<DragHandler*>(&component)) {
            step(*handler);
            any = true;
        }
    }
    return any;
}

}  // namespace

bool SendDrag(GameObject& object, Vector2 delta) {
    if (!object.ActiveInHierarchy()) return false;
    Vector2 start;
    if (const RectPlacement* placement = object.GetComponent<RectPlacement>())
        start = placement->CanvasRect().Center();
    const Vector2 end = start + delta;

    bool any = Deliver(object, [&](DragHandler& h) { h.OnBeginDrag({start, {0, 0}}); });
    any |= Deliver(object, [&](DragHandler& h) { h.OnDrag({end, delta}); });
    any |= Deliver(object, [&](DragHandler& h) { h.OnEndDrag({end, {0, 0}}); });
    return any;
}

}  // namespace platform
