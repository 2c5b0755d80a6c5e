#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace platform {

// An axis-aligned box in world space, the broad test in front of every exact one.
struct Aabb {
    Vector3 min, max;

    static Aabb Empty() { return {{1e30f, 1e30f, 1e30f}, {-1e30f, -1e30f, -1e30f}}; }
    Vector3 Center() const { return (min + max) * 0.5f; }
    Vector3 Extent() const { return max - min; }
    bool Overlaps(const Aabb& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
               min.z <= o.max.z && max.z >= o.min.z;
    }
    bool Contains(const Aabb& o) const {
        return min.x <= o.min.x && min.y <= o.min.y && min.z <= o.min.z && max.x >= o.max.x &&
               max.y >= o.max.y && max.z >= o.max.z;
    }
    Aabb Expanded(float by) const { return {min - Vector3(by, by, by), max + Vector3(by, by, by)}; }
    void Grow(const Aabb& o) {
        min = {std::min(min.x, o.min.x), std::min(min.y, o.min.y), std::min(min.z, o.min.z)};
        max = {std::max(max.x, o.max.x), std::max(max.y, o.max.y), std::max(max.z, o.max.z)};
    }
    void Grow(Vector3 p) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
    }
    float SurfaceArea() const {
        Vector3 e = Extent();
        return e.x < 0 ? 0 : 2 * (e.x * e.y + e.y * e.z + e.z * e.x);
    }
};

// The bounds of a capsule with core a-b (a sphere when a == b) and the given radius (>= 0).
inline Aabb CapsuleBounds(Vector3 a, Vector3 b, float radius) {
    Aabb box{a, a};
    box.Grow(b);
    Vector3 r(radius, radius, radius);
    return {box.min - r, box.max + r};
}

enum class ShapeKind : std::uint8_t { Box, Sphere, Capsule };

// A collider's shape placed in the world. Boxes are oriented (centre, three unit axes, half
// extents); spheres and capsules are a core segment a-b (a point for a sphere) and a radius.
struct Shape {
    ShapeKind kind = ShapeKind::Box;
    bool axisAligned = true;  // a box whose axes are the world axes (the fast slab test)
    Vector3 center;
    Vector3 axes[3] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};
    Vector3 half;
    Vector3 a, b;
    float radius = 0;

    static Shape Box(Vector3 center, Quaternion rotation, Vector3 halfExtents);
    static Shape Sphere(Vector3 center, float radius);
    static Shape Capsule(Vector3 a, Vector3 b, float radius);

    Aabb Bounds() const;
    // World point to box space and back (boxes only). A box on the world axes (most of a map)
    // skips the products with unit axes, which would give the same values.
    Vector3 ToLocal(Vector3 p) const { return DirToLocal(p - center); }
    Vector3 DirToLocal(Vector3 d) const {
        if (axisAligned) return d;
        return {Vector3::Dot(d, axes[0]), Vector3::Dot(d, axes[1]), Vector3::Dot(d, axes[2])};
    }
    Vector3 DirToWorld(Vector3 d) const {
        if (axisAligned) return d;
        return axes[0] * d.x + axes[1] * d.y + axes[2] * d.z;
    }
    Vector3 ToWorld(Vector3 p) const { return center + DirToWorld(p); }
};

// Where a query met a shape: the distance travelled along the unit direction, the contact
// point on the shape's surface and the surface normal there (pointing out of the shape).
struct ShapeHit {
    float distance = 0;
    Vector3 point;
    Vector3 normal;
};

// Exact tests of one shape. Directions are unit length. A query that starts inside (or, for
// sweeps, touching) the shape reports it at distance 0 with the normal opposite the direction
// and the start as its point. Touching counts: a ray along a face or tangent to a sphere hits.
namespace shape_query {

bool Ray(const Shape& s, Vector3 origin, Vector3 dir, float maxDistance, ShapeHit& hit);
// A sphere of the given radius swept from origin along dir.
bool SphereCast(const Shape& s, Vector3 origin, float radius, Vector3 dir, float maxDistance,
                ShapeHit& hit);

// Closest points between the shape and segment p-q (a point when p == q); the distance is 0
// when the segment touches or enters the shape.
struct Closest {
    float distance = 0;
    Vector3 onShape;
    Vector3 onSegment;
};
Closest SegmentDistance(const Shape& s, Vector3 p, Vector3 q);
Vector3 ClosestPoint(const Shape& s, Vector3 p);
bool Overlap(const Shape& s, const Shape& t);

// A capsule (segment p-q, radius) moved by dir * distance. Reports the first touch with its
// contact normal; a start closer than `contact` to the shape counts as touching at distance 0
// when the motion goes into the shape (normal from the closest points), and as no hit when it
// goes away or along.
bool CapsuleSweep(const Shape& s, Vector3 p, Vector3 q, float radius, Vector3 dir,
                  float maxDistance, float contact, ShapeHit& hit);

// Below this gap between a capsule's core and a box the core counts as inside the box: the
// closest points no longer give a trustworthy way out, and the capsule leaves along a face.
constexpr float kCoreInsideGap = 1e-3f;

// The six ways out of a box for a capsule whose core is inside it: along each face normal of
// the box (+x, -x, +y, -y, +z, -z in its own axes) with the distance that clears that face.
void BoxExits(const Shape& s, Vector3 p, Vector3 q, float radius, Vector3 normals[6],
              float depths[6]);

// How far and which way to push a capsule out of the shape; false when they do not overlap.
// A core inside a box leaves by the nearest face.
bool CapsulePenetration(const Shape& s, Vector3 p, Vector3 q, float radius, Vector3& normal,
                        float& depth);

// The normal of the surface that holds something up at contact point: for a box edge or
// corner, the most upward of the faces meeting there that face the toucher (contactNormal);
// for round shapes the contact normal itself.
Vector3 SupportNormal(const Shape& s, Vector3 point, Vector3 contactNormal);

// Closest points between segments p1-q1 and p2-q2.
void SegmentSegment(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2, Vector3& c1, Vector3& c2);
Vector3 ClosestOnSegment(Vector3 a, Vector3 b, Vector3 p);

}  // namespace shape_query

}  // namespace platform
