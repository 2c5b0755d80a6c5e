/*
 * Turns SDL keyboard, mouse and game controller input into the named buttons and axes of Input.
 * Handle takes events one at a time: buttons are passed on at once, while lean and wheel movement
 * are only gathered in members. EndOfEvents then runs after a frame's events, sends the gathered
 * axes, and polls the first open controller for its sticks and triggers. Button presses identify
 * their source by an address, so two devices can hold the same name separately.
 */
#include "platform/input/DeviceControls.h"

#include <SDL.h>

#include <cmath>

#include "platform/input/Input.h"

namespace platform {
namespace {
struct KeyName {
    SDL_Scancode key;
    const char* name;
};
// Each entry's address serves as the holder of its button, so left and right Shift are two holders
// of Sprint. Lean is not listed because Handle turns its keys into an axis.
constexpr KeyName kKeys[] = {
    {SDL_SCANCODE_R, "Reload"},      {SDL_SCANCODE_G, "Grenade"},
    {SDL_SCANCODE_C, "Crouch"},      {SDL_SCANCODE_Z, "Prone"},
    {SDL_SCANCODE_LSHIFT, "Sprint"}, {SDL_SCANCODE_RSHIFT, "Sprint"},
    {SDL_SCANCODE_SPACE, "Jump"},    {SDL_SCANCODE_V, "ToggleCamera"},
    {SDL_SCANCODE_F, "Use"},         {SDL_SCANCODE_TAB, "NextWeapon"},
    {SDL_SCANCODE_1, "Weapon1"},     {SDL_SCANCODE_2, "Weapon2"},
    {SDL_SCANCODE_3, "Weapon3"},     {SDL_SCANCODE_4, "Weapon4"},
    {SDL_SCANCODE_5, "Weapon5"},     {SDL_SCANCODE_6, "Weapon6"},
    {SDL_SCANCODE_7, "Weapon7"},     {SDL_SCANCODE_8, "Weapon8"},
    {SDL_SCANCODE_9, "Weapon9"},
};
struct PadName {
    SDL_GameControllerButton button;
    const char* name;
};
constexpr PadName kPadButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, "Jump"},
    {SDL_CONTROLLER_BUTTON_B, "Crouch"},
    {SDL_CONTROLLER_BUTTON_X, "Reload"},
    {SDL_CONTROLLER_BUTTON_Y, "NextWeapon"},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "Grenade"},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "ToggleCamera"},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, "Sprint"},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, "Prone"},
    {SDL_CONTROLLER_BUTTON_BACK, "Use"},
    {SDL_CONTROLLER_BUTTON_START, "Pause"},
};
// A trigger past this share of its travel counts as pulled.
constexpr float kTriggerPulled = 0.5f;

// The lowest raw value, -32768, gives slightly less than -1; ApplyDeadZone caps that for the
// sticks.
float StickValue(Sint16 raw) {
    return static_cast<float>(raw) / 32767.0f;
}
}  // namespace

DeviceControls::DeviceControls() {
    // SDL returns 0 on success. The result is kept so that the destructor quits the subsystem only
    // if this object started it.
    initialised_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!initialised_) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i))
            if (SDL_GameController* pad = SDL_GameControllerOpen(i)) pads_.push_back(pad);
}

DeviceControls::~DeviceControls() {
    // Controllers are closed while their subsystem is still running.
    for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
    if (initialised_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Rescales what lies beyond the dead zone to run from 0 to 1, so movement starts gently at the
// edge instead of jumping. With a dead zone of 0.2, for example, 0.6 would give 0.4 / 0.8 = 0.5,
// and -0.6 would give -0.5.
float DeviceControls::ApplyDeadZone(float value) {
    const float size = std::fabs(value);
    if (size <= kStickDeadZone) return 0;
    const float scaled = (size - kStickDeadZone) / (1 - kStickDeadZone);
    return std::copysign(scaled > 1 ? 1.0f : scaled, value);
}

void DeviceControls::Button(const char* name, bool down, const void* holder) {
    if (down)
        Input::Hold(name, holder);
    else
        Input::Release(name, holder);
}

// Input hears only of changes; last is the caller's record of the value sent before, one per axis.
void DeviceControls::Axis(const char* name, float value, float& last) {
    if (value != last) Input::SetAxis(name, value);
    last = value;
}

bool DeviceControls::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat brings no new press, so it is consumed without another Hold.
            if (event.key.repeat) return true;
            const bool down = event.type == SDL_KEYDOWN;
            const SDL_Scancode key = event.key.keysym.scancode;
            // Only noted here, because both directions form one axis that EndOfEvents computes.
            if (key == SDL_SCANCODE_Q) leanLeft_ = down;
            if (key == SDL_SCANCODE_E) leanRight_ = down;
            for (const KeyName& k : kKeys)
                if (k.key == key) Button(k.name, down, &k);
            // Consumed even when no entry matches the key.
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Mouse events that SDL synthesises from touches are left to others, as are the other
            // mouse buttons.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_RIGHT)
                return false;
            Button("Aim", event.type == SDL_MOUSEBUTTONDOWN, &aimButton_);
            return true;
        case SDL_MOUSEWHEEL:
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return false;
            // A flipped wheel reports the opposite sign, so it is negated back. Turns add up
            // because a frame can bring several events: 1 and 0.5 give 1.5.
            wheel_ += event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.preciseY
                                                                      : event.wheel.preciseY;
            return false;  // the widgets may scroll too
        case SDL_CONTROLLERDEVICEADDED:
            // Here which is a device index; in the removal event below it is an instance id, hence
            // the search there.
            if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which))
                pads_.push_back(pad);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            for (std::size_t i = 0; i < pads_.size(); ++i)
                if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pads_[i])) ==
                    event.cdevice.which) {
                    SDL_GameControllerClose(pads_[i]);
                    pads_.erase(pads_.begin() + static_cast<std::ptrdiff_t>(i));
                    break;
                }
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
            const auto button = static_cast<SDL_GameControllerButton>(event.cbutton.button);
            if (button == SDL_CONTROLLER_BUTTON_DPAD_LEFT) leanLeft_ = down;
            if (button == SDL_CONTROLLER_BUTTON_DPAD_RIGHT) leanRight_ = down;
            for (const PadName& p : kPadButtons)
                if (p.button == button) Button(p.name, down, &p);
            return true;
        }
        default:
            return false;
    }
}

// Call once per frame, after its events have gone through Handle.
void DeviceControls::EndOfEvents(float frameSeconds) {
    // Right gives 1, left -1, and both together cancel to 0.
    Axis("Lean", (leanRight_ ? 1.0f : 0.0f) - (leanLeft_ ? 1.0f : 0.0f), lean_);
    Axis("Mouse Scroll Wheel", wheel_, lastWheel_);
    // Emptied after sending, so a frame without a turn sends 0 and the scroll stops.
    wheel_ = 0;
    // Cleared before the early return, so an unplugged controller leaves no movement behind.
    moveX_ = moveY_ = lookX_ = lookY_ = 0;
    if (pads_.empty()) return;
    SDL_GameController* pad = pads_.front();
    auto stick = [pad](SDL_GameControllerAxis axis) {
        return ApplyDeadZone(StickValue(SDL_GameControllerGetAxis(pad, axis)));
    };
    moveX_ = stick(SDL_CONTROLLER_AXIS_LEFTX);
    // SDL counts down as positive on stick Y axes; the sign is turned so that up is positive.
    moveY_ = -stick(SDL_CONTROLLER_AXIS_LEFTY);
    // Look is a rate, so it is scaled by the frame's length to turn equally fast at any frame
    // rate. A zero or negative time gives no look movement.
    const float look = kStickLookPerSecond * (frameSeconds > 0 ? frameSeconds : 0.0f);
    lookX_ = stick(SDL_CONTROLLER_AXIS_RIGHTX) * look;
    lookY_ = -stick(SDL_CONTROLLER_AXIS_RIGHTY) * look;
    // Triggers rest at 0 and reach 32767, so a raw 16384 counts as pulled and 16383 does not.
    const bool fire = StickValue(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT)) >
                      kTriggerPulled;
    const bool aim = StickValue(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT)) >
                     kTriggerPulled;
    // Triggers are polled, so a press or release is found by comparing with the last frame. Aim
    // uses a different holder here than for the right mouse button.
    if (fire != fireTrigger_) Button("Fire", fire, &fireTrigger_);
    if (aim != aimTrigger_) Button("Aim", aim, &aimTrigger_);
    fireTrigger_ = fire;
    aimTrigger_ = aim;
}

}  // namespace platform
