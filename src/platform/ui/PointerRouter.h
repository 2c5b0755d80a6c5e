#pragma once

#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/ui/UiDrawList.h"

namespace platform {

class Button;
class GameObject;
class Slider;
class World;

// The rules by which one pointer (the window's mouse or finger, or the script driver's
// gestures) works the widgets:
// - a press goes to the topmost widget under it (so a popup's panel shields what lies below);
//   a press on no widget is the game's (the window makes it "Fire");
// - a press on a slider, or inside one, sets it and follows the pointer until the release;
// - a press that moves kDragThreshold canvas units or more becomes a drag of the nearest drag
//   handler at or above the pressed widget (within its canvas), and is no longer a click;
// - a release over the button the press began on clicks it;
// - the wheel goes to the nearest scroll handler at or above the widget under the pointer;
// - the nearest pointer handler at or above the pressed widget hears the press come down, and
//   hears it let go at the release (or when the press is lost);
// - a finger's router presses touch-only areas, the mouse's passes through them.
// Positions are fractions of the window: x right, y up, each in [0, 1]. One router per pointer;
// it holds handles only, so widgets destroyed during a gesture are simply skipped.
class PointerRouter {
public:
    static constexpr float kDragThreshold = 12;

    // This router's pointer is a finger (see TouchOnlyArea), and its number in the events.
    bool finger = false;
    int pointerId = 0;

    // Returns whether a widget took the press (false: the press is the game's).
    bool Press(World& world, Vector2 at);
    // The pointer moved while pressed; nothing happens when it is not pressed.
    void Move(Vector2 at);
    void Release(World& world, Vector2 at);
    // Ends a press without a click (the window lost the pointer); a drag ends where it was.
    void Cancel();
    // Wheel notches at a point; returns whether a scroll handler took them.
    bool Wheel(World& world, Vector2 at, Vector2 steps);

    // What a gesture on a named widget met.
    struct Gesture {
        bool placed = false;  // the object is an active widget with a rect on a canvas
        // Its centre lies outside a mask around it (scrolled out of its view).
        bool clipped = false;
        // The press landed on the object, a widget inside it or, where the object itself lets
        // the pointer through, one of its ancestors (and not on something covering it).
        bool reached = false;
        std::string landedOn;  // the name of the widget the press landed on; empty: none
    };
    // A whole drag gesture on a widget, as a finger would make it: a press at the centre of its
    // rect, one move by delta (canvas units) and a release there. Nothing is pressed unless the
    // press would reach the object.
    Gesture Drag(World& world, GameObject& object, Vector2 delta);

    bool IsPressed() const { return pressed_; }
    // The button a press is holding down (it clicks if released over it), or nullptr.
    Button* HeldButton() const;
    bool IsDragging() const { return dragging_; }

private:
    void SlideTo(Vector2 at);
    Vector2 ToCanvas(Vector2 at) const { return {at.x * canvasSize_.x, at.y * canvasSize_.y}; }

    std::vector<UiItem> ui_;
    Ref<Button> button_;             // the button the press began on, until it becomes a drag
    Ref<Slider> slider_;             // the slider being set while the press lasts
    Ref<GameObject> dragTarget_;     // what a moving press drags
    Ref<GameObject> pointerTarget_;  // what heard the press come down
    Vector2 canvasSize_{1, 1};       // of the canvas the press began on
    Vector2 screenSize_{1, 1};       // in pixels, when the press began
    Vector2 pressAt_, lastAt_;       // window fractions
    Vector2 currentAt_;              // where the pointer is now
    bool pressed_ = false;
    bool dragging_ = false;
};

}  // namespace platform
