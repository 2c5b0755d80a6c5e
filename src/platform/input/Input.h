#pragma once

#include <string_view>

namespace platform {

// Named axes ("Horizontal", "Mouse X") and buttons ("Fire", "Jump") that game code reads each
// frame. The windowed build feeds them from touch, mouse, keyboard and gamepad; headless runs
// feed them from the script driver or the bot. They belong to the current world.
//
// Button edges move on once a frame, at the start of the frame (a hook on the current world
// does what BeginFrame does; it is made by the first call of any function here). A press fed
// between frames or during frame N is seen in frame N + 1.
class Input {
public:
    // Axes hold the last value fed; an unknown axis reads 0.
    static void SetAxis(std::string_view name, float value);
    // Adds to what the axis reads in the next frame only, on top of its held value (a finger's
    // drag turning the view: each step counts once). Deltas fed before a frame add up.
    static void AddAxisDelta(std::string_view name, float delta);
    static float GetAxis(std::string_view name);

    // Down for exactly one frame: GetButtonDown in the next frame only, GetButtonUp in the one
    // after.
    static void Press(std::string_view name);
    // Down from the next frame on, until released. A hold released before any frame has seen
    // it still counts as a one-frame press. The holder is the control that holds it (a key, a
    // pad's button, the mouse, a touch button; none for scripts and the bot): a button held
    // by several at once stays down until the last of them lets go, a second hold by the same
    // holder counts once, and a release by one that does not hold it changes nothing.
    static void Hold(std::string_view name, const void* holder = nullptr);
    static void Release(std::string_view name, const void* holder = nullptr);

    // Held in this frame.
    static bool GetButton(std::string_view name);
    // Went down in this frame.
    static bool GetButtonDown(std::string_view name);
    // Went up in this frame.
    static bool GetButtonUp(std::string_view name);

    // The game asks, in every frame in which its view follows the mouse (a mission being
    // played, no panel open), that the window hold the pointer: hidden, its motion turning the
    // view. A frame that does not ask lets it go.
    static void RequestPointerLock();
    // Whether the frame under way or the one before asked for it.
    static bool PointerLockRequested();

    // Moves the button edges on to a new frame. Called by the frame-start hook; call it
    // yourself only when no world is stepping.
    static void BeginFrame();
    // Forgets every axis and button.
    static void Reset();
};

}  // namespace platform
