#pragma once

#include <cstddef>

#include "platform/core/GameObject.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace platform {

// One step of a drag: where the pointer is (canvas space) and how far it moved since the
// previous step, in canvas units and in screen pixels (x right, y up).
struct DragEvent {
    Vector2 position;
    Vector2 delta;
    Vector2 pixelDelta;
    int pointerId = 0;  // which finger (or the mouse) drags
};

// A pointer coming down on a widget or leaving it: where (canvas space) and which pointer.
struct PointerEvent {
    Vector2 position;
    int pointerId = 0;
};

// Implemented by components that react to being dragged (joysticks, look pads, scroll
// views): a component class derives from Component and from this interface. The pointer
// router (PointerRouter) delivers the steps.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(const DragEvent&) {}
    virtual void OnDrag(const DragEvent&) {}
    virtual void OnEndDrag(const DragEvent&) {}

protected:
    DragHandler() = default;
    DragHandler(const DragHandler&) = default;
    DragHandler& operator=(const DragHandler&) = default;
};

// Implemented by components that act the moment a pointer comes down on them and when it lets go
// (a virtual stick, a held on-screen button): the pointer router tells the nearest one at or
// above the pressed widget, then tells the same one when that pointer is released or lost.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}

protected:
    PointerHandler() = default;
    PointerHandler(const PointerHandler&) = default;
    PointerHandler& operator=(const PointerHandler&) = default;
};

// Implemented by components that react to the mouse wheel (scroll views). steps counts wheel
// notches: y positive away from the user, x positive to the right.
class ScrollHandler {
public:
    virtual ~ScrollHandler() = default;
    virtual void OnScroll(Vector2 steps) = 0;

protected:
    ScrollHandler() = default;
    ScrollHandler(const ScrollHandler&) = default;
    ScrollHandler& operator=(const ScrollHandler&) = default;
};

// Calls step on each component of object that implements Handler and is active and enabled
// when its turn comes, in component order; a component added during the pass is left out.
// Returns whether any heard it.
template <class Handler, class Step>
bool ForEachHandler(GameObject& object, Step step) {
    bool any = false;
    const auto& components = object.Components();
    const std::size_t count = components.size();
    for (std::size_t i = 0; i < count && i < components.size(); ++i) {
        Component& component = *components[i];
        if (!component.IsActiveAndEnabled()) continue;
        if (auto* handler = dynamic_cast<Handler*>(&component)) {
            step(*handler);
            any = true;
        }
    }
    return any;
}

// Whether the object has an active, enabled component implementing Handler.
template <class Handler>
bool HasHandler(const GameObject& object) {
    for (const auto& component : object.Components())
        if (component->IsActiveAndEnabled() && dynamic_cast<Handler*>(component.get())) return true;
    return false;
}

}  // namespace platform
