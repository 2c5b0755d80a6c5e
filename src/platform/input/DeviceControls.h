#pragma once

#include <cstdint>
#include <vector>

union SDL_Event;
struct _SDL_GameController;

namespace platform {

// The player's keys, mouse buttons and gamepads turned into the named controls, for the
// windowed build: each key or pad button holds its named button while it is down, the Q and E
// keys and the pad's shoulder-free lean feed the "Lean" axis, the mouse wheel "Mouse Scroll
// Wheel" for one frame. A pad's sticks (past their dead zone) are read into PadMove and
// PadLook, which the window adds to the keys and the mouse so the devices never fight over an
// axis. Axes are written only when what the devices say changes, so values a script set stay
// until a player touches the controls.
//
// Keys: R Reload, G Grenade, C Crouch, Z Prone, Shift Sprint, Space Jump, V ToggleCamera,
// F Use, 1-9 Weapon1-9, Tab NextWeapon; right mouse button Aim. Pad: left stick moves, right
// stick looks, right trigger Fire, left trigger Aim, A Jump, B Crouch, X Reload, Y NextWeapon,
// left shoulder Grenade, right shoulder ToggleCamera, left stick click Sprint, right stick
// click Prone, back Use, start Pause, pad left and right lean.
class DeviceControls {
public:
    // Share of a stick's travel that counts as none, and look units a second at full tilt.
    static constexpr float kStickDeadZone = 0.2f;
    static constexpr float kStickLookPerSecond = 72;

    DeviceControls();
    ~DeviceControls();
    DeviceControls(const DeviceControls&) = delete;
    DeviceControls& operator=(const DeviceControls&) = delete;

    // One window event; true when it was a control this class handles.
    bool Handle(const SDL_Event& event);
    // After the frame's events: feeds the axes that are read continuously and reads the sticks
    // for a frame of frameSeconds (the last frame's real length: a held stick turns the view as
    // fast at any frame rate).
    void EndOfEvents(float frameSeconds);
    // The first pad's left stick (x right, y forward) and right stick in look units this frame
    // (x right, y up); zero without a pad.
    float PadMoveX() const { return moveX_; }
    float PadMoveY() const { return moveY_; }
    float PadLookX() const { return lookX_; }
    float PadLookY() const { return lookY_; }

    // A stick's value with the dead zone taken out and the rest rescaled to [-1, 1].
    static float ApplyDeadZone(float value);

private:
    // Each key, pad button, trigger and mouse button holds its named button on its own (holder
    // is the control), so two controls on one name do not let go of each other's hold.
    void Button(const char* name, bool down, const void* holder);
    void Axis(const char* name, float value, float& last);

    std::vector<_SDL_GameController*> pads_;
    bool leanLeft_ = false, leanRight_ = false;
    float lean_ = 0;
    float wheel_ = 0, lastWheel_ = 0;
    float moveX_ = 0, moveY_ = 0, lookX_ = 0, lookY_ = 0;
    bool fireTrigger_ = false, aimTrigger_ = false;
    char aimButton_ = 0;  // the right mouse button's identity as a holder of "Aim"
    bool initialised_ = false;
};

}  // namespace platform
