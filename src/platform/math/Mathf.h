#pragma once

namespace platform {

// Scalar helpers with the engine's conventions.
namespace Mathf {
constexpr float kPi = 3.14159265358979f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

float Clamp(float value, float min, float max);
float Clamp01(float value);
int Clamp(int value, int min, int max);
// Interpolation with the factor clamped to [0, 1].
float Lerp(float a, float b, float t);
float InverseLerp(float a, float b, float value);
float MoveTowards(float current, float target, float maxDelta);
// Shortest difference between two angles in degrees, in [-180, 180].
float DeltaAngle(float current, float target);
// Critically damped smoothing towards target with no maximum speed; velocity is the caller's
// state and deltaTime the step.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                      float deltaTime);
bool Approximately(float a, float b);
}  // namespace Mathf

}  // namespace platform
