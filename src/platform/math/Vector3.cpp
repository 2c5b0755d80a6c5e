#include "platform/math/Vector3.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Quaternion.h"

namespace platform {
namespace {
// Below this length a direction has no meaningful angle.
constexpr float kMinDirectionLength = 1e-5f;
}  // namespace

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) {
    return a + (b - a) * Mathf::Clamp01(t);
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    Vector3 difference = target - current;
    float distance = difference.Magnitude();
    if (distance <= maxDelta || distance == 0.0f) return target;
    return current + difference * (maxDelta / distance);
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    if (from.Magnitude() < kMinDirectionLength || to.Magnitude() < kMinDirectionLength) return 0;
    // atan2 of |cross| and dot stays accurate for nearly parallel directions, where acos of
    // the normalised dot product loses most of its digits.
    double cx = double(from.y) * to.z - double(from.z) * to.y;
    double cy = double(from.z) * to.x - double(from.x) * to.z;
    double cz = double(from.x) * to.y - double(from.y) * to.x;
    double dot = double(from.x) * to.x + double(from.y) * to.y + double(from.z) * to.z;
    double radians = std::atan2(std::sqrt(cx * cx + cy * cy + cz * cz), dot);
    return static_cast<float>(radians * (180.0 / 3.14159265358979323846));
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    float angle = Angle(from, to);
    return Dot(axis, Cross(from, to)) < 0.0f ? -angle : angle;
}

Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
    float normalLengthSquared = planeNormal.SqrMagnitude();
    if (normalLengthSquared < 1e-12f) return v;
    return v - planeNormal * (Dot(v, planeNormal) / normalLengthSquared);
}

// The vector form of Mathf::SmoothDamp: one spring along the offset, stopped on the target when
// the step would carry it past.
Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                            float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 change = current - target;
    Vector3 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * decay;
    Vector3 output = target + (change + temp) * decay;
    if (Dot(target - current, output - target) > 0.0f) {
        output = target;
        velocity = Zero();
    }
    return output;
}

}  // namespace platform
