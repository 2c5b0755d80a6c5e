#include <algorithm>
#include <cfloat>
#include <cmath>

#include "platform/math/Mathf.h"

namespace platform::Mathf {
namespace {
// Wraps t into [0, length).
float Repeat(float t, float length) {
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
}  // namespace

float Clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

int Clamp(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}

float InverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
    float difference = target - current;
    if (std::fabs(difference) <= maxDelta) return target;
    return current + (difference > 0 ? maxDelta : -maxDelta);
}

float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

// The closed-form approximation of a critically damped spring (Game Programming Gems 4, 1.10):
// exact enough for any step the game takes and cheap, with a guard so the value never passes
// the target it approaches. The engine's one spring: Vector3::SmoothDamp runs it per axis. Its
// overshoot rule is the one the tests pin: a value on its target stays there unless a velocity
// carries it off (a rule on the offset alone never stopped a value already on its target).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Arrived or about to pass the target: stop on it. A value already on the target counts as
    // approaching from above, so a velocity pulling it below is stopped and one pushing it
    // above lets it go (the spring brings it back).
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = 0.0f;
    }
    return output;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                      float deltaTime) {
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, velocity, smoothTime, deltaTime);
}

bool Approximately(float a, float b) {
    float scale = std::max(std::fabs(a), std::fabs(b));
    return std::fabs(b - a) < std::max(1e-6f * scale, FLT_EPSILON * 8.0f);
}

}  // namespace platform::Mathf
