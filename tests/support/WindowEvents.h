#pragma once

#include <SDL.h>

#include <memory>

#include "platform/core/World.h"
#include "platform/render/WindowInput.h"

namespace testsupport {

// The windowed build's input for a test world: SDL events pushed by the test, as the system
// would deliver them (no window is needed), are read at the start of each frame by the same
// WindowInput the window uses.
class WindowEvents {
public:
    explicit WindowEvents(platform::World& world) : world_(world) {
        ready_ = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
        input_ = std::make_unique<platform::WindowInput>();
        hook_ = world.AddHook(platform::World::Phase::FrameStart, [this] { input_->Pump(world_); });
    }
    ~WindowEvents() {
        world_.RemoveHook(hook_);
        input_.reset();
        if (ready_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }
    WindowEvents(const WindowEvents&) = delete;
    WindowEvents& operator=(const WindowEvents&) = delete;

    bool Ready() const { return ready_; }
    static void Push(SDL_Event event) { SDL_PushEvent(&event); }

    static SDL_Event Key(Uint32 type, SDL_Scancode key) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.scancode = key;
        return event;
    }
    static SDL_Event PadButton(Uint32 type, SDL_GameControllerButton button) {
        SDL_Event event{};
        event.type = type;
        event.cbutton.button = static_cast<Uint8>(button);
        return event;
    }
    static SDL_Event Window(SDL_WindowEventID what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = static_cast<Uint8>(what);
        return event;
    }
    // A finger at x, y: fractions of the window from its top-left corner, as SDL reports them.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = id;
        event.tfinger.x = x;
        event.tfinger.y = y;
        return event;
    }
    // The left mouse button as SDL makes it from a touch (or from the mouse itself).
    static SDL_Event MouseButton(Uint32 type, bool fromTouch) {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.which = fromTouch ? SDL_TOUCH_MOUSEID : 0;
        return event;
    }

private:
    platform::World& world_;
    std::unique_ptr<platform::WindowInput> input_;
    int hook_ = 0;
    bool ready_ = false;
};

}  // namespace testsupport
