#pragma once

#include <cmath>

#include "platform/math/Vector3.h"

namespace platform {

// A rotation. Angles are in degrees; a rotation from angles (x, y, z) applies z, then x, then y.
// A positive angle about y turns forward toward right, about x forward toward down, about z up
// toward left.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float xValue, float yValue, float zValue, float wValue)
        : x(xValue), y(yValue), z(zValue), w(wValue) {}

    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }
    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    // Rotation whose forward is `forward` and whose up is as close to `up` as possible;
    // identity for a zero forward.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
    // Spherical interpolation along the shorter arc, factor clamped to [0, 1].
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    // Rotates from towards to by at most maxDegrees.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);
    // Angle in degrees between two rotations.
    static float Angle(Quaternion a, Quaternion b);
    static float Dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }

    // Angles that give this rotation back through Euler, each in [0, 360).
    Vector3 EulerAngles() const;
    // In the header, as what placements are made of, called many times a frame.
    Quaternion Normalized() const {
        const double length =
            std::sqrt(double(x) * x + double(y) * y + double(z) * z + double(w) * w);
        if (length < 1e-12) return Identity();
        return {float(x / length), float(y / length), float(z / length), float(w / length)};
    }

    Quaternion operator*(Quaternion o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    Vector3 operator*(Vector3 v) const {
        // v' = v + 2w(u x v) + 2u x (u x v), the expansion of q v q* for a unit q.
        const Vector3 u(x, y, z);
        const Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * w + Vector3::Cross(u, t);
    }
    bool operator==(const Quaternion&) const = default;
};

}  // namespace platform
