/*
 * Builds the matrices that take a point from object to world, camera and clip space, multiplies
 * them together and applies them to points. A fresh Matrix4 is the identity, and View and
 * Orthographic write only the elements that differ from it. Multiply hands the fourth component
 * back undivided, so MultiplyPoint and ProjectPoint each settle for themselves what a zero or
 * negative one means.
 */
#include "platform/render/Matrix4.h"
#include "platform/math/Mathf.h"

#include <cmath>

namespace platform {

Matrix4 Matrix4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    // The columns are the images of the unit axes, so they agree with Quaternion * Vector3.
    Vector3 x = rotation * Vector3::Right() * scale.x;
    Vector3 y = rotation * Vector3::Up() * scale.y;
    Vector3 z = rotation * Vector3::Forward() * scale.z;
    Matrix4 r;
    r.m[0] = x.x, r.m[1] = x.y, r.m[2] = x.z, r.m[3] = 0;
    r.m[4] = y.x, r.m[5] = y.y, r.m[6] = y.z, r.m[7] = 0;
    r.m[8] = z.x, r.m[9] = z.y, r.m[10] = z.z, r.m[11] = 0;
    r.m[12] = position.x, r.m[13] = position.y, r.m[14] = position.z, r.m[15] = 1;
    return r;
}

Matrix4 Matrix4::View(Vector3 position, Quaternion rotation) {
    // The inverse of a rotation and a move: the transposed rotation, then minus the position.
    Vector3 right = rotation * Vector3::Right();
    Vector3 up = rotation * Vector3::Up();
    Vector3 forward = rotation * Vector3::Forward();
    Matrix4 r;
    const Vector3 rows[3] = {right, up, forward};
    for (int row = 0; row < 3; ++row) {
        r.At(row, 0) = rows[row].x;
        r.At(row, 1) = rows[row].y;
        r.At(row, 2) = rows[row].z;
        // Sends the camera's own position to the origin: for an unturned camera at (0, 0, -5) the
        // forward row gets 5, so the world's origin lies at depth 5.
        r.At(row, 3) = -Vector3::Dot(rows[row], position);
    }
    return r;
}

Matrix4 Matrix4::Perspective(float verticalFovDegrees, float aspect, float nearClip,
                             float farClip) {
    float f = 1.0f / std::tan(verticalFovDegrees * Mathf::kDeg2Rad * 0.5f);
    Matrix4 r;
    // The identity's 1 at (3, 3) has to go, or w would come out as z + 1 instead of z.
    for (float& v : r.m) v = 0;
    r.At(0, 0) = f / aspect;
    r.At(1, 1) = f;
    r.At(2, 2) = (farClip + nearClip) / (farClip - nearClip);
    // With near 1 and far 3 the two depth terms are 2 and -3: z = 1 gives (2 - 3) / 1 = -1 and z =
    // 3 gives (6 - 3) / 3 = 1.
    r.At(2, 3) = -2 * farClip * nearClip / (farClip - nearClip);
    r.At(3, 2) = 1;
    return r;
}

Matrix4 Matrix4::Orthographic(float halfWidth, float halfHeight, float nearClip, float farClip) {
    Matrix4 r;
    r.At(0, 0) = 1 / halfWidth;
    r.At(1, 1) = 1 / halfHeight;
    r.At(2, 2) = 2 / (farClip - nearClip);
    r.At(2, 3) = -(farClip + nearClip) / (farClip - nearClip);
    return r;
}

Matrix4 Matrix4::operator*(const Matrix4& o) const {
    Matrix4 r;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += At(row, k) * o.At(k, column);
            r.At(row, column) = sum;
        }
    return r;
}

Vector3 Matrix4::Multiply(Vector3 p, float& w) const {
    w = At(3, 0) * p.x + At(3, 1) * p.y + At(3, 2) * p.z + At(3, 3);
    return {At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3),
            At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3),
            At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3)};
}

Vector3 Matrix4::MultiplyPoint(Vector3 p) const {
    float w = 1;
    Vector3 v = Multiply(p, w);
    // A w of 0 has no finite point, so the undivided product is returned.
    return w != 0 ? v / w : v;
}

ProjectedPoint ProjectPoint(const Matrix4& viewProjection, Vector3 world) {
    float w = 1;
    Vector3 clip = viewProjection.Multiply(world, w);
    ProjectedPoint out;
    // Tested before the division: a negative w flips the signs, and a point behind the camera
    // could then land inside [-1, 1].
    if (w <= 0) return out;
    out.ndc = clip / w;
    out.visible =
        std::fabs(out.ndc.x) <= 1 && std::fabs(out.ndc.y) <= 1 && std::fabs(out.ndc.z) <= 1;
    return out;
}

}  // namespace platform
