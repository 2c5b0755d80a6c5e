#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace platform {

// A 4x4 transform for drawing, stored column by column as OpenGL takes it: m[column * 4 + row].
// Points are columns multiplied on the right (clip = projection * view * model * point).
struct Matrix4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4 Identity() { return {}; }
    // Scale, then rotate, then move: the world matrix of a placement.
    static Matrix4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    // World to camera space for a camera at position turned by rotation. Camera space keeps
    // the world's left-handed axes: x right, y up, z forward (into the screen).
    static Matrix4 View(Vector3 position, Quaternion rotation);
    // Camera space to clip space: verticalFovDegrees between the top and bottom edges, aspect
    // width / height. Depth runs from -1 at nearClip to 1 at farClip; w is the camera-space z,
    // so points behind the camera get a negative w.
    static Matrix4 Perspective(float verticalFovDegrees, float aspect, float nearClip,
                               float farClip);
    // Camera space to clip space for parallel rays (the sun's shadow): x in [-halfWidth,
    // halfWidth] and y in [-halfHeight, halfHeight] to [-1, 1], depth from -1 at nearClip to 1
    // at farClip, w 1.
    static Matrix4 Orthographic(float halfWidth, float halfHeight, float nearClip, float farClip);

    bool operator==(const Matrix4&) const = default;

    float At(int row, int column) const { return m[column * 4 + row]; }
    float& At(int row, int column) { return m[column * 4 + row]; }

    Matrix4 operator*(const Matrix4& o) const;
    // The homogeneous product with (p, 1); out w receives the fourth component.
    Vector3 Multiply(Vector3 p, float& w) const;
    // The product with (p, 1) divided by its w (a point through a projection).
    Vector3 MultiplyPoint(Vector3 p) const;
};

// Where a world point lands in the frame: x and y in normalised device coordinates
// ([-1, 1], y up), depth in [-1, 1] between the clip planes; visible is false for points
// behind the camera or outside the frustum.
struct ProjectedPoint {
    Vector3 ndc;
    bool visible = false;
};
ProjectedPoint ProjectPoint(const Matrix4& viewProjection, Vector3 world);

}  // namespace platform
