#include "platform/math/Quaternion.h"
#include "platform/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {
constexpr double kDegToRadD = 3.14159265358979323846 / 180.0;
constexpr double kRadToDegD = 180.0 / 3.14159265358979323846;

// A rotation matrix held as rows, m[row][column]; columns are the images of x, y and z.
struct Matrix3 {
    double m[3][3];
};

Matrix3 ToMatrix(Quaternion q) {
    double x = q.x, y = q.y, z = q.z, w = q.w;
    return {{{1 - 2 * (y * y + z * z), 2 * (x * y - w * z), 2 * (x * z + w * y)},
             {2 * (x * y + w * z), 1 - 2 * (x * x + z * z), 2 * (y * z - w * x)},
             {2 * (x * z - w * y), 2 * (y * z + w * x), 1 - 2 * (x * x + y * y)}}};
}

// Shepperd's method: take the root of the largest diagonal combination so no division is by
// a small number.
Quaternion FromMatrix(const Matrix3& r) {
    const auto& m = r.m;
    double trace = m[0][0] + m[1][1] + m[2][2];
    double x, y, z, w;
    if (trace > 0) {
        double s = std::sqrt(trace + 1.0) * 2;
        w = 0.25 * s;
        x = (m[2][1] - m[1][2]) / s;
        y = (m[0][2] - m[2][0]) / s;
        z = (m[1][0] - m[0][1]) / s;
    } else if (m[0][0] > m[1][1] && m[0][0] > m[2][2]) {
        double s = std::sqrt(1.0 + m[0][0] - m[1][1] - m[2][2]) * 2;
        w = (m[2][1] - m[1][2]) / s;
        x = 0.25 * s;
        y = (m[0][1] + m[1][0]) / s;
        z = (m[0][2] + m[2][0]) / s;
    } else if (m[1][1] > m[2][2]) {
        double s = std::sqrt(1.0 + m[1][1] - m[0][0] - m[2][2]) * 2;
        w = (m[0][2] - m[2][0]) / s;
        x = (m[0][1] + m[1][0]) / s;
        y = 0.25 * s;
        z = (m[1][2] + m[2][1]) / s;
    } else {
        double s = std::sqrt(1.0 + m[2][2] - m[0][0] - m[1][1]) * 2;
        w = (m[1][0] - m[0][1]) / s;
        x = (m[0][2] + m[2][0]) / s;
        y = (m[1][2] + m[2][1]) / s;
        z = 0.25 * s;
    }
    return Quaternion(float(x), float(y), float(z), float(w)).Normalized();
}

// Wraps degrees into [0, 360); float rounding can turn a tiny negative angle into 360.
float WrapDegrees(double degrees) {
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0) wrapped += 360.0;
    float result = static_cast<float>(wrapped);
    return result >= 360.0f ? 0.0f : result;
}

// The shortest-arc rotation taking forward (0, 0, 1) onto the unit vector `direction`.
Quaternion FromForward(Vector3 direction) {
    Vector3 axis = Vector3::Cross(Vector3::Forward(), direction);
    float dot = Vector3::Dot(Vector3::Forward(), direction);
    if (axis.Magnitude() < 1e-6f) {
        return dot > 0 ? Quaternion::Identity() : Quaternion::AngleAxis(180, Vector3::Up());
    }
    float degrees = static_cast<float>(std::atan2(axis.Magnitude(), dot) * kRadToDegD);
    return Quaternion::AngleAxis(degrees, axis);
}
}  // namespace

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    // z is applied first, then x, then y.
    return AngleAxis(yDegrees, Vector3::Up()) * AngleAxis(xDegrees, Vector3::Right()) *
           AngleAxis(zDegrees, Vector3::Forward());
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 unit = axis.Normalized();
    if (unit == Vector3::Zero()) return Identity();
    double half = degrees * kDegToRadD * 0.5;
    float s = static_cast<float>(std::sin(half));
    return {unit.x * s, unit.y * s, unit.z * s, static_cast<float>(std::cos(half))};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.Normalized();
    if (f == Vector3::Zero()) return Identity();
    Vector3 right = Vector3::Cross(up, f);
    // Up along forward (or zero) leaves no roll to honour: turn forward the shortest way.
    if (right.Magnitude() < 1e-6f) return FromForward(f);
    right = right.Normalized();
    Vector3 u = Vector3::Cross(f, right);
    Matrix3 m{{{right.x, u.x, f.x}, {right.y, u.y, f.y}, {right.z, u.z, f.z}}};
    return FromMatrix(m);
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    double dot = double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z + double(a.w) * b.w;
    // q and -q are the same rotation; pick the sign that makes the arc the short one.
    double sign = 1.0;
    if (dot < 0) {
        dot = -dot;
        sign = -1.0;
    }
    double wa, wb;
    if (dot > 0.9999) {
        // Nearly the same rotation: the sine ratio is ill-conditioned, a straight blend is exact
        // enough.
        wa = 1.0 - t;
        wb = t;
    } else {
        double theta = std::acos(std::min(dot, 1.0));
        double sinTheta = std::sin(theta);
        wa = std::sin((1.0 - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    wb *= sign;
    Quaternion result(float(wa * a.x + wb * b.x), float(wa * a.y + wb * b.y),
                      float(wa * a.z + wb * b.z), float(wa * a.w + wb * b.w));
    return result.Normalized();
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    Quaternion na = a.Normalized(), nb = b.Normalized();
    // The relative rotation inverse(a) * b, in double; atan2 of its vector and scalar parts
    // stays accurate for small angles where acos of a dot product does not.
    double ax = -double(na.x), ay = -double(na.y), az = -double(na.z), aw = na.w;
    double bx = nb.x, by = nb.y, bz = nb.z, bw = nb.w;
    double rx = aw * bx + ax * bw + ay * bz - az * by;
    double ry = aw * by - ax * bz + ay * bw + az * bx;
    double rz = aw * bz + ax * by - ay * bx + az * bw;
    double rw = aw * bw - ax * bx - ay * by - az * bz;
    double half = std::atan2(std::sqrt(rx * rx + ry * ry + rz * rz), std::fabs(rw));
    return static_cast<float>(2.0 * half * kRadToDegD);
}

Vector3 Quaternion::EulerAngles() const {
    Matrix3 r = ToMatrix(Normalized());
    const auto& m = r.m;
    // The rotation is Ry * Rx * Rz, so m[1][2] = -sin(x) and cos(x) is the length of the
    // rest of that row.
    double cosX = std::sqrt(m[1][0] * m[1][0] + m[1][1] * m[1][1]);
    double pitch = std::atan2(-m[1][2], cosX);
    double yaw, roll;
    if (cosX > 1e-5) {
        yaw = std::atan2(m[0][2], m[2][2]);
        roll = std::atan2(m[1][0], m[1][1]);
    } else {
        // Gimbal lock: y and z turn about the same axis; put all of it into y.
        yaw = std::atan2(-m[2][0], m[0][0]);
        roll = 0;
    }
    return {WrapDegrees(pitch * kRadToDegD), WrapDegrees(yaw * kRadToDegD),
            WrapDegrees(roll * kRadToDegD)};
}

}  // namespace platform
