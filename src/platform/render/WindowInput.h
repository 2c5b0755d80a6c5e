#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/render/UiDrawList.h"

namespace platform {

class Button;
class GameObject;
class Slider;
class World;

// Turns the window's events into the game's input, once a frame before the world steps:
// closing the window asks the world to quit; a mouse (or touch) press and release over a
// button clicks it (the topmost widget under the pointer takes the press, so a popup's panel
// shields what lies beneath it); pressing on a slider sets it; a press that moves drags the
// nearest drag handler. WASD and the arrow keys feed the "Horizontal" and "Vertical" axes,
// mouse motion "Mouse X" and "Mouse Y", Escape the "Pause" button, and the left mouse button
// "Fire" when it was not pressed on a widget. An axis is written only when what the keys or
// the mouse say changes, so values a script sets stay until a player touches the controls.
// Owned by the windowed driver; needs the renderer's window to exist.
class WindowInput {
public:
    // Mouse motion in pixels times this is what the mouse axes read.
    static constexpr float kMouseAxisPerPixel = 0.1f;

    void Pump(World& world);

private:
    void PointerDown(World& world, Vector2 fraction);
    void PointerMoved(Vector2 fraction);
    void PointerUp(World& world, Vector2 fraction);
    void SlideTo(Vector2 fraction);
    void FeedKeyAxes();

    std::vector<UiItem> ui_;
    Ref<Button> pressed_;         // the button the press began on
    Ref<Slider> sliding_;         // the slider being set while the button is held
    Ref<GameObject> dragTarget_;  // what a moving press would drag
    Vector2 canvasSize_{1, 1};    // of the canvas the press began on
    Vector2 pressAt_, lastAt_;    // window fractions
    bool pointerDown_ = false;
    bool dragging_ = false;
    bool firing_ = false;
    float horizontal_ = 0, vertical_ = 0;  // what the keys last said
    bool mouseMoved_ = false;              // the mouse axes last read non-zero
};

}  // namespace platform
