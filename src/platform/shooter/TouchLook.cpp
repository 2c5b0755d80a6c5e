/*
 * Scales each drag step into the look axes: 10 canvas units add 0.6.
 */
#include "platform/shooter/TouchLook.h"

#include "platform/input/Input.h"

namespace platform {

void TouchLook::OnDrag(const DragEvent& event) {
    Input::AddAxisDelta(horizontalAxis, event.delta.x * lookPerUnit);
    Input::AddAxisDelta(verticalAxis, event.delta.y * lookPerUnit);
}

}  // namespace platform
