#include "platform/render/WindowInput.h"

#include <SDL.h>

#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Touches.h"

namespace platform {
namespace {

Vector2 WindowFraction(Uint32 windowId, int x, int y) {
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    int width = 1, height = 1;
    if (window) SDL_GetWindowSize(window, &width, &height);
    return {static_cast<float>(x) / static_cast<float>(width > 0 ? width : 1),
            1 - static_cast<float>(y) / static_cast<float>(height > 0 ? height : 1)};
}

// A finger's place comes as fractions of the window from its top-left corner.
Vector2 FingerFraction(const SDL_TouchFingerEvent& finger) {
    return {finger.x, 1 - finger.y};
}

float KeyAxis(const Uint8* keys, SDL_Scancode plusA, SDL_Scancode plusB, SDL_Scancode minusA,
              SDL_Scancode minusB) {
    float value = 0;
    if (keys[plusA] || keys[plusB]) value += 1;
    if (keys[minusA] || keys[minusB]) value -= 1;
    return value;
}

bool IsPauseKey(SDL_Scancode key) {
    return key == SDL_SCANCODE_ESCAPE || key == SDL_SCANCODE_AC_BACK;
}

}  // namespace

void WindowInput::Pump(World& world) {
    float mouseDx = 0, mouseDy = 0;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        controls_.Handle(event);
        switch (event.type) {
            case SDL_QUIT:
                world.RequestQuit();
                break;
            // Escape, and a phone's back key, which a player presses for the same things.
            case SDL_KEYDOWN:
                if (IsPauseKey(event.key.keysym.scancode) && !event.key.repeat) {
                    Input::Hold("Pause");
                    if (locked_) heldBack_ = true;
                }
                break;
            case SDL_KEYUP:
                if (IsPauseKey(event.key.keysym.scancode)) Input::Release("Pause");
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                Application::OnFocusChanged.Raise(false);
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_LEAVE) mouseAt_.reset();
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    PointerCancel();
                    Touches::CancelAll(world);
                    focused_ = false;
                    if (locked_) heldBack_ = true;
                }
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focused_ = true;
                // The game hears of the player looking away (and back) to pause itself.
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                    event.window.event == SDL_WINDOWEVENT_MINIMIZED)
                    Application::OnFocusChanged.Raise(false);
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                    event.window.event == SDL_WINDOWEVENT_RESTORED)
                    Application::OnFocusChanged.Raise(true);
                if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                    event.window.event == SDL_WINDOWEVENT_SHOWN ||
                    event.window.event == SDL_WINDOWEVENT_RESTORED ||
                    event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    exposed_ = true;
                break;
            // Touch arrives as finger events; the mouse events SDL makes from them are left out
            // so that a touch is not seen twice.
            case SDL_MOUSEMOTION:
                if (event.motion.which == SDL_TOUCH_MOUSEID) break;
                mouseDx += static_cast<float>(event.motion.xrel);
                mouseDy += static_cast<float>(event.motion.yrel);
                if (locked_) break;  // the pointer is the view's, not the widgets'
                mouseAt_ = WindowFraction(event.motion.windowID, event.motion.x, event.motion.y);
                router_.Move(*mouseAt_);
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.which == SDL_TOUCH_MOUSEID) break;
                if (event.button.button == SDL_BUTTON_LEFT)
                    PointerDown(world, WindowFraction(event.button.windowID, event.button.x,
                                                      event.button.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.which == SDL_TOUCH_MOUSEID) break;
                if (event.button.button == SDL_BUTTON_LEFT)
                    PointerUp(world, WindowFraction(event.button.windowID, event.button.x,
                                                    event.button.y));
                break;
            case SDL_MOUSEWHEEL:
                if (event.wheel.which == SDL_TOUCH_MOUSEID || !mouseAt_) break;
                router_.Wheel(world, *mouseAt_,
                              {event.wheel.preciseX, event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED
                                                         ? -event.wheel.preciseY
                                                         : event.wheel.preciseY});
                break;
            // Each finger works the widgets on its own (see Touches): a thumb on the stick while
            // another turns the view and a third holds the fire button.
            case SDL_FINGERDOWN:
                Touches::Down(world, event.tfinger.fingerId, FingerFraction(event.tfinger));
                break;
            case SDL_FINGERMOTION:
                Touches::Move(world, event.tfinger.fingerId, FingerFraction(event.tfinger));
                break;
            case SDL_FINGERUP:
                Touches::Up(world, event.tfinger.fingerId, FingerFraction(event.tfinger));
                break;
            default:
                break;
        }
    }
    controls_.EndOfEvents(world.UnscaledDeltaTime());
    UpdateLock();
    FeedAxes(mouseDx, mouseDy);
}

void WindowInput::UpdateLock() {
    const bool wanted = Input::PointerLockRequested();
    if (!wanted) heldBack_ = false;
    const bool lock = wanted && !heldBack_ && focused_;
    if (lock == locked_) return;
    locked_ = lock;
    // Where relative mode is not to be had the motion still turns the view.
    SDL_SetRelativeMouseMode(lock ? SDL_TRUE : SDL_FALSE);
    if (lock) {
        router_.Cancel();  // no widget press carries over into the view
        mouseAt_.reset();
    }
}

std::optional<Vector2> WindowInput::HoverPoint(World& world) const {
    if (router_.IsDragging() || Touches::Count(world) > 0 || locked_) return std::nullopt;
    return mouseAt_;
}

void WindowInput::PointerDown(World& world, Vector2 at) {
    if (!locked_) {
        if (router_.Press(world, at)) return;
        // A click in the game's view takes the pointer back; it does not fire.
        if (heldBack_ && Input::PointerLockRequested()) {
            heldBack_ = false;
            return;
        }
    }
    // The pointer is the view's, or nothing of the UI under it: the press is the game's.
    Input::Hold("Fire", &firing_);
    firing_ = true;
}

void WindowInput::PointerUp(World& world, Vector2 at) {
    if (firing_) {
        Input::Release("Fire", &firing_);
        firing_ = false;
    }
    router_.Release(world, at);
}

void WindowInput::PointerCancel() {
    if (firing_) {
        Input::Release("Fire", &firing_);
        firing_ = false;
    }
    router_.Cancel();
}

void WindowInput::FeedAxes(float mouseDx, float mouseDy) {
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    auto clamp = [](float v) { return v < -1 ? -1.0f : v > 1 ? 1.0f : v; };
    const float horizontal =
        clamp(KeyAxis(keys, SDL_SCANCODE_D, SDL_SCANCODE_RIGHT, SDL_SCANCODE_A, SDL_SCANCODE_LEFT) +
              controls_.PadMoveX());
    const float vertical =
        clamp(KeyAxis(keys, SDL_SCANCODE_W, SDL_SCANCODE_UP, SDL_SCANCODE_S, SDL_SCANCODE_DOWN) +
              controls_.PadMoveY());
    if (horizontal != horizontal_) Input::SetAxis("Horizontal", horizontal);
    if (vertical != vertical_) Input::SetAxis("Vertical", vertical);
    horizontal_ = horizontal;
    vertical_ = vertical;
    // The mouse turns the view only while the game holds the pointer; the pad's stick always.
    const bool mouseLooks = locked_;
    const float lookX = (mouseLooks ? mouseDx * kMouseAxisPerPixel : 0.0f) + controls_.PadLookX();
    const float lookY = (mouseLooks ? -mouseDy * kMouseAxisPerPixel : 0.0f) + controls_.PadLookY();
    if (lookX != lookX_) Input::SetAxis("Mouse X", lookX);
    if (lookY != lookY_) Input::SetAxis("Mouse Y", lookY);
    lookX_ = lookX;
    lookY_ = lookY;
}

}  // namespace platform
