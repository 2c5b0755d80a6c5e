/*
 * Follows one pointer from touch to lift and turns its offset from the landing point into two axis
 * values. OnPointerDown claims the pointer and sets the centre, OnDrag measures from that centre,
 * and lifting or disabling ends in LetGo, which zeroes the axes. Feed keeps value_ and the Input
 * axes in step.
 */
#include "platform/shooter/TouchStick.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"

namespace platform {

void TouchStick::Awake() {
    if (const RectPlacement* base = stickBase.Get()) baseRest_ = base->anchoredPosition;
    if (const RectPlacement* k = knob.Get()) knobRest_ = k->anchoredPosition;
}

Vector2 TouchStick::InArea(Vector2 canvasPosition) const {
    const RectPlacement* area = GetComponent<RectPlacement>();
    if (!area) return canvasPosition;
    return canvasPosition - area->CanvasRect().Min();
}

void TouchStick::OnPointerDown(const PointerEvent& event) {
    if (held_) return;
    held_ = true;
    pointer_ = event.pointerId;
    centre_ = InArea(event.position);
    if (RectPlacement* base = stickBase.Get()) base->anchoredPosition = centre_;
    if (RectPlacement* k = knob.Get()) k->anchoredPosition = centre_;
    Feed({0, 0});
}

void TouchStick::OnDrag(const DragEvent& event) {
    // A radius of 0 or less would break the division below.
    if (!held_ || event.pointerId != pointer_ || radius <= 0) return;
    Vector2 offset = InArea(event.position) - centre_;
    const float length = offset.Magnitude();
    // Past the rim the offset is shortened but keeps its direction: with radius 140, (280, 0)
    // becomes (140, 0) and feeds (1, 0).
    if (length > radius) offset = offset * (radius / length);
    if (RectPlacement* k = knob.Get()) k->anchoredPosition = centre_ + offset;
    Feed(offset * (1 / radius));
}

void TouchStick::OnPointerUp(const PointerEvent& event) {
    if (held_ && event.pointerId == pointer_) LetGo();
}

void TouchStick::OnDisable() {
    if (held_) LetGo();
}

void TouchStick::LetGo() {
    held_ = false;
    if (RectPlacement* base = stickBase.Get()) base->anchoredPosition = baseRest_;
    if (RectPlacement* k = knob.Get()) k->anchoredPosition = knobRest_;
    Feed({0, 0});
}

void TouchStick::Feed(Vector2 value) {
    value_ = value;
    Input::SetAxis(horizontalAxis, value.x);
    Input::SetAxis(verticalAxis, value.y);
}

}  // namespace platform
