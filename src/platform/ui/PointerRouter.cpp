/*
 * Turns the presses, moves and releases of one pointer into calls on sliders, buttons and
 * handlers. Press collects the widgets, hit-tests them and stores handles to what it found; Move
 * and Release then work from those handles without a new search for targets, and Cancel is the
 * common ending that notifies and clears them. Wheel needs no press, and Drag plays a whole
 * gesture through the same three calls. Positions stay window fractions until ToCanvas scales them
 * by the size of the canvas the press began on.
 */
#include "platform/ui/PointerRouter.h"

#include <algorithm>

#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DragHandler.h"
#include "platform/ui/RectPlacement.h"
#include "platform/ui/Slider.h"

namespace platform {
namespace {

// The nearest object, the given one first, with an active handler of the kind; the search
// stops at the canvas.
template <class Handler>
GameObject* NearestWith(GameObject& object) {
    for (Transform* t = &object.transform(); t; t = t->Parent()) {
        GameObject& candidate = t->gameObject();
        // The handler test comes before the canvas test, so a handler on the canvas object itself
        // is still found.
        if (HasHandler<Handler>(candidate)) return &candidate;
        if (candidate.GetComponent<Canvas>()) break;
    }
    return nullptr;
}

// A disabled or inactive slider does not end the search; one further up, as far as the canvas, can
// still be returned.
Slider* SliderAtOrAbove(GameObject& object) {
    for (Transform* t = &object.transform(); t; t = t->Parent()) {
        if (Slider* slider = t->gameObject().GetComponent<Slider>();
            slider && slider->IsActiveAndEnabled())
            return slider;
        if (t->gameObject().GetComponent<Canvas>()) break;
    }
    return nullptr;
}

bool IsAncestorOrSelf(const GameObject& ancestor, const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->Parent())
        if (&t->gameObject() == &ancestor) return true;
    return false;
}

}  // namespace

bool PointerRouter::Press(World& world, Vector2 at) {
    // Ends a press still under way first, while canvasSize_ and the last positions are still its
    // own, so its handlers get their end and up events in the right units.
    Cancel();
    // Set before the hit test, so a press that lands on no widget also counts as pressed until
    // Release or Cancel; with no handles stored, its moves do nothing.
    pressed_ = true;
    pressAt_ = lastAt_ = currentAt_ = at;
    CollectUi(world, ui_);
    screenSize_ = {static_cast<float>(Screen::WidthIn(world)),
                   static_cast<float>(Screen::HeightIn(world))};
    const int hit = HitTest(ui_, at, finger);
    if (hit < 0) return false;
    const UiItem& item = ui_[static_cast<std::size_t>(hit)];
    // Must precede the first ToCanvas of this press: on a canvas 800 wide, a fraction of 0.5
    // becomes 400.
    canvasSize_ = item.canvasSize;
    if (GameObject* handler = NearestWith<PointerHandler>(*item.object)) {
        pointerTarget_ = handler;
        const PointerEvent down{ToCanvas(at), pointerId};
        ForEachHandler<PointerHandler>(*handler, [&](PointerHandler& h) { h.OnPointerDown(down); });
    }
    // A slider takes the whole press: returning here leaves button_ and dragTarget_ empty, as
    // Cancel left them, so the gesture can become neither a click nor a drag.
    if (Slider* slider = SliderAtOrAbove(*item.object)) {
        slider_ = slider;
        SlideTo(at);
        return true;
    }
    button_ = PressedButton(item);
    dragTarget_ = NearestWith<DragHandler>(*item.object);
    return true;
}

void PointerRouter::Move(Vector2 at) {
    if (!pressed_) return;
    currentAt_ = at;
    if (slider_) {
        SlideTo(at);
        return;
    }
    GameObject* target = dragTarget_.Get();
    if (!target) return;
    const Vector2 position = ToCanvas(at);
    // The distance is taken from the press point, not from the previous move, so slow movement
    // adds up. On a canvas 800 wide, going from x 0.50 to 0.51 is 8 units and stays a possible
    // click; reaching 0.52 is 16 units and starts the drag.
    if (!dragging_) {
        const Vector2 start = ToCanvas(pressAt_);
        if ((position - start).Magnitude() < kDragThreshold) return;
        dragging_ = true;
        button_.Reset();  // a drag is not a click
        // The first OnDrag covers the whole way from the press point, 16 units in the example
        // above, so the distance spent reaching the threshold is not lost.
        lastAt_ = pressAt_;
        ForEachHandler<DragHandler>(*target, [&](DragHandler& h) {
            h.OnBeginDrag({start, {}, {}, pointerId});
        });
    }
    const Vector2 delta = position - ToCanvas(lastAt_);
    const Vector2 pixels{(at.x - lastAt_.x) * screenSize_.x, (at.y - lastAt_.y) * screenSize_.y};
    // Updated before the handlers run, so a handler that cancels the press ends the drag at this
    // position.
    lastAt_ = at;
    // Looked up again because OnBeginDrag may have destroyed the target.
    if (GameObject* live = dragTarget_.Get())
        ForEachHandler<DragHandler>(*live, [&](DragHandler& h) {
            h.OnDrag({position, delta, pixels, pointerId});
        });
}

void PointerRouter::Release(World& world, Vector2 at) {
    if (!pressed_) return;
    currentAt_ = at;
    if (dragging_) {
        // Delivers the last stretch as an OnDrag, so that the OnEndDrag sent by Cancel carries the
        // release position.
        if (at.x != lastAt_.x || at.y != lastAt_.y) Move(at);
        Cancel();
        return;
    }
    // Taken out before Cancel empties button_. Cancel also sends OnPointerUp, so handlers hear the
    // release before the click, and the widgets are collected again afterwards in case they
    // changed.
    Button* button = button_.Get();
    Cancel();
    if (!button) return;
    // A click counts when the release is over the button the press began on.
    CollectUi(world, ui_);
    if (ButtonUnder(ui_, at, finger) == button) button->Click();
}

// With nothing pressed this calls no handler, so Press can run it unconditionally. A drag in
// progress hears its end before the pointer handler hears the release.
void PointerRouter::Cancel() {
    if (dragging_) {
        if (GameObject* target = dragTarget_.Get()) {
            const Vector2 position = ToCanvas(lastAt_);
            ForEachHandler<DragHandler>(*target, [&](DragHandler& h) {
                h.OnEndDrag({position, {}, {}, pointerId});
            });
        }
    }
    if (GameObject* handler = pointerTarget_.Get()) {
        // Cleared before the handlers are called, so a Cancel made from inside OnPointerUp does
        // not send a second one.
        pointerTarget_.Reset();
        const PointerEvent up{ToCanvas(currentAt_), pointerId};
        ForEachHandler<PointerHandler>(*handler, [&](PointerHandler& h) { h.OnPointerUp(up); });
    }
    pressed_ = false;
    dragging_ = false;
    button_.Reset();
    slider_.Reset();
    dragTarget_.Reset();
    pointerTarget_.Reset();
}

bool PointerRouter::Wheel(World& world, Vector2 at, Vector2 steps) {
    if (steps.x == 0 && steps.y == 0) return false;
    CollectUi(world, ui_);
    const int hit = HitTest(ui_, at);
    if (hit < 0) return false;
    GameObject* target = NearestWith<ScrollHandler>(*ui_[static_cast<std::size_t>(hit)].object);
    return target &&
           ForEachHandler<ScrollHandler>(*target, [&](ScrollHandler& h) { h.OnScroll(steps); });
}

PointerRouter::Gesture PointerRouter::Drag(World& world, GameObject& object, Vector2 delta) {
    Gesture gesture;
    const Canvas* canvas = CanvasOf(object);
    const RectPlacement* placement = object.GetComponent<RectPlacement>();
    if (!canvas || !placement || !object.ActiveInHierarchy()) return gesture;
    const Vector2 size = canvas->Size();
    // Keeps the divisions below from dividing by zero; the gesture is then reported as not placed.
    if (size.x <= 0 || size.y <= 0) return gesture;
    gesture.placed = true;
    const Vector2 start = placement->CanvasRect().Center();
    const Vector2 end = start + delta;
    const Vector2 from{start.x / size.x, start.y / size.y};
    const Vector2 to{end.x / size.x, end.y / size.y};
    // The object is shown at its centre unless masks cut it off there (or left it out).
    CollectUi(world, ui_);
    const auto own = std::find_if(ui_.begin(), ui_.end(),
                                  [&](const UiItem& item) { return item.object == &object; });
    gesture.clipped = own == ui_.end() || (own->clipped && !own->clip.Contains(start));
    const int hit = HitTest(ui_, from);
    if (hit >= 0) {
        const GameObject& landed = *ui_[static_cast<std::size_t>(hit)].object;
        gesture.landedOn = landed.Name();
        // Either direction of kinship counts: landing on a label inside the object, or on an
        // ancestor when the object lets the pointer through.
        gesture.reached = !gesture.clipped &&
                          (IsAncestorOrSelf(object, landed) || IsAncestorOrSelf(landed, object));
    }
    if (!gesture.reached) return gesture;
    // The ordinary rules apply from here, so a delta shorter than kDragThreshold does not drag:
    // with (0, 5) the release can click a button instead.
    Press(world, from);
    Move(to);
    Release(world, to);
    return gesture;
}

// Maps the pointer's x across the slider's rect to a fraction: with the rect at x 100 and 200
// wide, a pointer at 150 gives 0.25. Beyond either end, SetNormalizedValue clamps to 0 or 1.
void PointerRouter::SlideTo(Vector2 at) {
    Slider* slider = slider_.Get();
    if (!slider) return;
    const RectPlacement* placement = slider->GetComponent<RectPlacement>();
    if (!placement) return;
    const UiRect rect = placement->CanvasRect();
    if (rect.width <= 0) return;
    slider->SetNormalizedValue((ToCanvas(at).x - rect.x) / rect.width);
}

Button* PointerRouter::HeldButton() const {
    return pressed_ && !dragging_ ? button_.Get() : nullptr;
}

}  // namespace platform
