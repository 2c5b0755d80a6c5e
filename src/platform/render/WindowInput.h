#pragma once

#include <optional>

#include "platform/input/DeviceControls.h"

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/ui/PointerRouter.h"

namespace platform {

class World;

// Turns the window's events into the game's input, once a frame before the world steps:
// closing the window asks the world to quit; the left mouse button works the widgets through a
// PointerRouter (press, drag, slider, click on release) and each finger on a touch screen
// through one of its own (Touches), the wheel scrolls what lies under the pointer. WASD and the
// arrow keys (plus a pad's left stick) feed the "Horizontal" and "Vertical" axes, Escape (and a
// phone's back key) the "Pause" button, and a press that no widget took "Fire" until its release.
// An axis is written only when what the devices say changes, so values a script sets stay until a
// player touches the controls. The window losing focus or being minimised (and getting it back) is
// Application::OnFocusChanged.
//
// While the game asks for the pointer (Input::RequestPointerLock: a mission being played) the
// window holds it in relative mode: the cursor hides, mouse motion (plus a pad's right stick)
// feeds "Mouse X" and "Mouse Y" and the left button fires. Escape, or the window losing focus,
// lets it go until the next click in the game's view; a frame in which the game does not ask
// (the menus, a panel, a pause) lets it go at once. Owned by the windowed driver; needs the
// renderer's window to exist.
class WindowInput {
public:
    // Mouse motion in pixels times this is what the mouse axes read.
    static constexpr float kMouseAxisPerPixel = 0.1f;

    void Pump(World& world);

    // Where the mouse is, as a window fraction (x right, y up), while it is over the window
    // and no press is being dragged: the renderer lights the button under it.
    std::optional<Vector2> HoverPoint(World& world) const;
    // The button the mouse holds pressed, if any: it is drawn sunk.
    const Button* HeldButton() const { return router_.HeldButton(); }
    // The window holds the pointer (relative mouse mode).
    bool PointerLocked() const { return locked_; }
    // Whether the window was shown, uncovered or resized since the last call: what it shows
    // must be drawn again.
    bool TakeExposed() {
        const bool exposed = exposed_;
        exposed_ = false;
        return exposed;
    }

private:
    void PointerDown(World& world, Vector2 at);
    void PointerUp(World& world, Vector2 at);
    // The window lost the pointer: the press ends without a click.
    void PointerCancel();
    void FeedAxes(float mouseDx, float mouseDy);
    void UpdateLock();

    PointerRouter router_;
    DeviceControls controls_;         // keys, right button, wheel and gamepads to named controls
    std::optional<Vector2> mouseAt_;  // the mouse over the window, as a window fraction
    bool firing_ = false;
    bool exposed_ = false;
    float horizontal_ = 0, vertical_ = 0;  // the move axes as last written
    float lookX_ = 0, lookY_ = 0;          // the look axes as last written
    bool locked_ = false;                  // the pointer is held in relative mode
    bool heldBack_ = false;                // let go by Escape or focus until a click
    bool focused_ = true;
};

}  // namespace platform
