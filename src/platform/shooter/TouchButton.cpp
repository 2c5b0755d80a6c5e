/*
 * Counts the fingers on the button so that the first one down and the last one up are what reach
 * Input and the face's colour.
 */
#include "platform/shooter/TouchButton.h"

#include "platform/input/Input.h"

namespace platform {

void TouchButton::Awake() {
    if (const Image* image = face.Get()) restColor_ = image->color;
}

void TouchButton::OnPointerDown(const PointerEvent&) {
    if (++fingers_ > 1) return;
    if (hold)
        Input::Hold(control, this);
    else
        Input::Press(control);
    Show(true);
}

void TouchButton::OnPointerUp(const PointerEvent&) {
    // A lift that arrives after OnDisable cleared the count is ignored, which keeps the count from
    // going negative.
    if (fingers_ == 0 || --fingers_ > 0) return;
    if (hold) Input::Release(control, this);
    Show(false);
}

void TouchButton::OnDisable() {
    if (fingers_ == 0) return;
    fingers_ = 0;
    if (hold) Input::Release(control, this);
    Show(false);
}

void TouchButton::Show(bool pressed) {
    if (Image* image = face.Get()) image->color = pressed ? pressedColor : restColor_;
}

}  // namespace platform
