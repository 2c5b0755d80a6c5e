#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/ui/DragHandler.h"
#include "platform/ui/RectPlacement.h"

namespace platform {

// An on-screen stick over an area (the left half of the screen): where a thumb lands is the
// stick's centre, and how far the thumb then moves from there, up to `radius` canvas units, is
// the value of the two move axes (-1 .. 1, y up). The base and the knob, children of the area
// anchored at its lower-left corner, are drawn where the thumb landed and go back to their
// resting places when it lifts, the axes back to 0. One thumb at a time: another finger on the
// area is ignored.
class TouchStick final : public Component, public PointerHandler, public DragHandler {
public:
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    float radius = 140;
    Ref<RectPlacement> stickBase;
    Ref<RectPlacement> knob;

    // The stick's value now, and whether a thumb holds it.
    Vector2 Value() const { return value_; }
    bool Held() const { return held_; }

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const DragEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void Awake() override;
    void OnDisable() override;

private:
    // A canvas position as an anchored position in the area (from its lower-left corner).
    Vector2 InArea(Vector2 canvasPosition) const;
    void LetGo();
    void Feed(Vector2 value);

    bool held_ = false;
    int pointer_ = 0;
    Vector2 centre_;  // in the area
    Vector2 value_;
    Vector2 baseRest_, knobRest_;
};

}  // namespace platform
