#pragma once

#include "platform/math/Vector3.h"

namespace platform {
class MouseLook;
}

namespace app {

// How a person's hand brings the view onto a mark, for the autoplay pilot: the first flick
// lands a few degrees off, the aim settles onto the mark over a few tenths of a second and keeps
// a small tremor after that, and a hit on the player jolts it off again. It turns the view only
// through the look axes, never faster than a hand would. Owned by the pilot; plain state.
class BotAim {
public:
    using Vector3 = platform::Vector3;

    struct Settings {
        float flickMinDegrees = 4;  // how far off the first flick lands
        float flickMaxDegrees = 10;
        float settleSeconds = 0.3f;  // the flick's error fades with this time constant
        float tremorDegrees = 1.1f;  // the shake that stays once settled
        float trackSeconds = 0.06f;  // the view follows where the hand points this quickly
        float maxTurnDegreesPerSecond = 420;
        float flinchDegrees = 2.5f;  // a hit on the player throws the aim this far off
    };

    explicit BotAim(Settings settings) : settings_(settings) {}

    // A new mark (or the same one found again): the next turn is a flick that lands off it.
    void Acquire();
    // A hit on the player: the aim is thrown off.
    void Flinch();
    // How shaken the hand is: its tremor is this many times the settled one (1 when calm).
    void SetNerves(float factor) { nerves_ = factor; }
    // Feeds the look axes for one frame of dt seconds to bring the view (from eye, looking along
    // forward) onto mark, with the hand's error; returns how far the view is from the mark
    // itself, in degrees: what the player sees of the crosshair and the mark.
    float AimAt(const platform::MouseLook& look, Vector3 eye, Vector3 forward, Vector3 mark,
                float dt);
    // Turns the view towards yaw and pitch (degrees, positive pitch up) at the hand's pace,
    // without the aim's error: looking where it walks or where a shot came from. Returns how far
    // off the view is, in degrees.
    float TurnTo(const platform::MouseLook& look, Vector3 forward, float yaw, float pitch,
                 float dt);

    // The yaw and pitch of a direction, degrees (yaw 0 along +z, positive pitch up).
    static float YawOf(Vector3 direction);
    static float PitchOf(Vector3 direction);
    // Degrees in (-180, 180].
    static float Wrap(float degrees);

private:
    float Turn(const platform::MouseLook& look, Vector3 forward, float yaw, float pitch, float dt);
    void Shake(float dt);

    Settings settings_;
    float errorYaw_ = 0, errorPitch_ = 0;
    float tremorYaw_ = 0, tremorPitch_ = 0;
    float tremorGoalYaw_ = 0, tremorGoalPitch_ = 0;
    float tremorLeft_ = 0;  // seconds until the shake picks a new way
    float nerves_ = 1;
};

}  // namespace app
