#include "platform/input/DeviceControls.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/input/Input.h"

// A gamepad stick's dead zone: small travel reads as none, the rest is rescaled to reach 1.
namespace platform {
namespace {

TEST(DeviceControls, TheDeadZoneSwallowsSmallTravelAndRescalesTheRest) {
    struct Case {
        float raw, expected;
    };
    const Case cases[] = {{0, 0},         {0.2f, 0}, {-0.19f, 0}, {0.6f, 0.5f},
                          {-0.6f, -0.5f}, {1, 1},    {-1, -1},    {1.2f, 1}};
    for (const Case& c : cases)
        EXPECT_NEAR(DeviceControls::ApplyDeadZone(c.raw), c.expected, 1e-6f) << c.raw;
}

// A button that two of the player's controls feed (both shift keys, the space bar and a pad's
// A) stays held while either is down.
TEST(DeviceControls, AButtonOnTwoControlsIsHeldUntilBothAreUp) {
    World world;
    DeviceControls controls;
    auto key = [&](SDL_Scancode code, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.keysym.scancode = code;
        controls.Handle(event);
        world.Step(1.0 / 60);
    };
    auto pad = [&](SDL_GameControllerButton button, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        event.cbutton.button = static_cast<Uint8>(button);
        controls.Handle(event);
        world.Step(1.0 / 60);
    };
    key(SDL_SCANCODE_LSHIFT, true);
    key(SDL_SCANCODE_RSHIFT, true);
    key(SDL_SCANCODE_LSHIFT, false);
    EXPECT_TRUE(Input::GetButton("Sprint"));
    key(SDL_SCANCODE_RSHIFT, false);
    EXPECT_FALSE(Input::GetButton("Sprint"));

    pad(SDL_CONTROLLER_BUTTON_A, true);
    key(SDL_SCANCODE_SPACE, true);
    pad(SDL_CONTROLLER_BUTTON_A, false);
    EXPECT_TRUE(Input::GetButton("Jump"));
    key(SDL_SCANCODE_SPACE, false);
    EXPECT_FALSE(Input::GetButton("Jump"));
}

// A pad's right stick held over: the view turns as far in a second at 60 frames a second as at
// 20 or 3 (a fixed amount a frame turned it a third as fast at 20). A virtual pad stands in.
TEST(DeviceControls, AHeldStickTurnsTheViewAsFastAtAnyFrameRate) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    const int index = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    {
        World world;
        DeviceControls controls;  // opens the pad
        SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
        ASSERT_NE(stick, nullptr);
        SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_RIGHTX, 32767);
        SDL_GameControllerUpdate();
        for (int framesPerSecond : {60, 20, 3}) {
            SCOPED_TRACE(framesPerSecond);
            float turned = 0;
            for (int i = 0; i < framesPerSecond; ++i) {
                controls.EndOfEvents(1.0f / static_cast<float>(framesPerSecond));
                turned += controls.PadLookX();
            }
            EXPECT_NEAR(turned, DeviceControls::kStickLookPerSecond, 0.01f);
        }
    }
    SDL_JoystickDetachVirtual(index);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

}  // namespace
}  // namespace platform
