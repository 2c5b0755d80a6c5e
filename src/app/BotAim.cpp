/*
 * Turns a wanted direction into look-axis input with human-like error. Acquire and Flinch set or
 * add to an error that Shake fades each frame while a tremor wanders around it; AimAt adds both to
 * the true direction and passes the sum to Turn, which limits the speed. TurnTo goes to Turn
 * directly, so the error neither shows nor fades while it is in use.
 */
#include "app/BotAim.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/shooter/MouseLook.h"

namespace app {
namespace {
using platform::Random;
using platform::Mathf::kDeg2Rad;
using platform::Mathf::kRad2Deg;

// The shake turns a new way this often, seconds, and drifts there this quickly.
constexpr float kTremorChangeSeconds = 0.12f;
constexpr float kTremorDriftSeconds = 0.08f;

// A random direction in the plane, of a length between min and max.
void Offset(float min, float max, float& yaw, float& pitch) {
    const float angle = Random::Range(0.0f, 360.0f) * kDeg2Rad;
    const float length = Random::Range(min, max);
    yaw = std::cos(angle) * length;
    pitch = std::sin(angle) * length;
}

// The share of a gap closed in dt by something following with the time constant seconds.
float Follow(float dt, float seconds) {
    // Exponential, so the pace hardly depends on the frame rate. At 1/60 s with a constant of 0.06
    // s it closes about 24% of the gap; a constant of zero closes it all.
    return seconds > 0 ? 1 - std::exp(-dt / seconds) : 1;
}
}  // namespace

float BotAim::Wrap(float degrees) {
    // The remainder keeps its sign and stays within a full turn, so one correction is enough: 270
    // becomes -90 and -190 becomes 170.
    degrees = std::fmod(degrees, 360.0f);
    if (degrees > 180) degrees -= 360;
    if (degrees <= -180) degrees += 360;
    return degrees;
}

float BotAim::YawOf(Vector3 direction) {
    return std::atan2(direction.x, direction.z) * kRad2Deg;
}

float BotAim::PitchOf(Vector3 direction) {
    const float flat = std::sqrt(direction.x * direction.x + direction.z * direction.z);
    return std::atan2(direction.y, flat) * kRad2Deg;
}

void BotAim::Acquire() {
    // Replaces the old error, unlike Flinch, whose jolts add up.
    Offset(settings_.flickMinDegrees, settings_.flickMaxDegrees, errorYaw_, errorPitch_);
}

void BotAim::Flinch() {
    float yaw = 0, pitch = 0;
    Offset(settings_.flinchDegrees * 0.5f, settings_.flinchDegrees, yaw, pitch);
    errorYaw_ += yaw;
    errorPitch_ += pitch;
}

void BotAim::Shake(float dt) {
    // Starts at zero, so the first call picks a goal at once.
    tremorLeft_ -= dt;
    if (tremorLeft_ <= 0) {
        tremorLeft_ = kTremorChangeSeconds;
        Offset(0, settings_.tremorDegrees * nerves_, tremorGoalYaw_, tremorGoalPitch_);
    }
    const float drift = Follow(dt, kTremorDriftSeconds);
    tremorYaw_ += (tremorGoalYaw_ - tremorYaw_) * drift;
    tremorPitch_ += (tremorGoalPitch_ - tremorPitch_) * drift;
    // The part of the error that is kept: after 0.3 s at the default setting, a 10 degree flick is
    // down to about 3.7.
    const float fade = 1 - Follow(dt, settings_.settleSeconds);
    errorYaw_ *= fade;
    errorPitch_ *= fade;
}

float BotAim::Turn(const platform::MouseLook& look, Vector3 forward, float yaw, float pitch,
                   float dt) {
    // Wrapped so the view takes the short way round: from 170 to -170 is 20 degrees, not -340.
    const float dYaw = Wrap(yaw - YawOf(forward));
    const float dPitch = pitch - PitchOf(forward);
    const float share = Follow(dt, settings_.trackSeconds);
    float stepYaw = dYaw * share, stepPitch = dPitch * share;
    const float step = std::sqrt(stepYaw * stepYaw + stepPitch * stepPitch);
    // At 420 degrees per second and 1/60 s this is 7 degrees a frame. Both parts are scaled alike,
    // which keeps the direction of the turn.
    const float most = settings_.maxTurnDegreesPerSecond * dt;
    if (step > most) {
        stepYaw *= most / step;
        stepPitch *= most / step;
    }
    // Dividing by the sensitivity keeps the step in degrees whatever its setting; zero counts as 1
    // to avoid a division by zero.
    const float sensitivity = look.sensitivity != 0 ? look.sensitivity : 1;
    platform::Input::SetAxis("Mouse X", stepYaw / sensitivity);
    platform::Input::SetAxis("Mouse Y", stepPitch / sensitivity);
    return std::sqrt(dYaw * dYaw + dPitch * dPitch);
}

float BotAim::AimAt(const platform::MouseLook& look, Vector3 eye, Vector3 forward, Vector3 mark,
                    float dt) {
    Shake(dt);
    const Vector3 to = mark - eye;
    const float yaw = YawOf(to), pitch = PitchOf(to);
    Turn(look, forward, yaw + errorYaw_ + tremorYaw_, pitch + errorPitch_ + tremorPitch_, dt);
    // Measured to the mark itself, without the error, and from the view before this frame's turn.
    return Vector3::Angle(forward, to);
}

float BotAim::TurnTo(const platform::MouseLook& look, Vector3 forward, float yaw, float pitch,
                     float dt) {
    return Turn(look, forward, yaw, pitch, dt);
}

}  // namespace app
