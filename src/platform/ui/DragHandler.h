#pragma once

#include "platform/math/Vector3.h"

namespace platform {

class GameObject;

// One step of a drag: where the pointer is (canvas space) and how far it moved since the
// previous step.
struct DragEvent {
    Vector2 position;
    Vector2 delta;
};

// Implemented by components that react to being dragged (joysticks, look pads, scroll
// views): a component class derives from Component and from this interface.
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

// Drags the object by delta in one go: begin, one drag step, end, each delivered to every
// active and enabled drag-handling component of the object (in component order). The drag
// starts at the centre of the object's rect (the origin without one). Returns whether any
// handler heard it.
bool SendDrag(GameObject& object, Vector2 delta);

}  // namespace platform
