#include "platform/math/Vector3.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"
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

// One Mathf::SmoothDamp spring per axis, so that the spring and its overshoot rule are written
// once. (The spring is linear, so per axis it is the same spring along the offset; the rule that
// stops an axis on its target is the scalar one the tests pin.)
Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                            float deltaTime) {
    return {Mathf::SmoothDamp(current.x, target.x, velocity.x, smoothTime, deltaTime),
            Mathf::SmoothDamp(current.y, target.y, velocity.y, smoothTime, deltaTime),
            Mathf::SmoothDamp(current.z, target.z, velocity.z, smoothTime, deltaTime)};
}

}  // namespace platform
