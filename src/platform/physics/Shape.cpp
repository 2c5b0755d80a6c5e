#include "platform/physics/Shape.h"

#include <cmath>
#include <limits>

namespace platform {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
// Below this a direction component counts as parallel to a slab.
constexpr float kParallel = 1e-12f;

float Component(Vector3 v, int i) {
    return i == 0 ? v.x : (i == 1 ? v.y : v.z);
}
void SetComponent(Vector3& v, int i, float value) {
    (i == 0 ? v.x : (i == 1 ? v.y : v.z)) = value;
}
Vector3 AxisVector(int i, float sign) {
    Vector3 v;
    SetComponent(v, i, sign);
    return v;
}

// Ray against the box [-half, half] in its own space, the origin known to be outside. Gives the
// entry distance and the entered face (axis and sign).
bool RayBoxLocal(Vector3 o, Vector3 d, Vector3 half, float& tEnter, int& axis, float& sign) {
    float tmin = -kInf, tmax = kInf;
    axis = -1;
    sign = 1;
    for (int i = 0; i < 3; ++i) {
        float oi = Component(o, i), di = Component(d, i), hi = Component(half, i);
        if (std::fabs(di) < kParallel) {
            if (oi < -hi || oi > hi) return false;
            continue;
        }
        float inv = 1.0f / di;
        float t1 = (-hi - oi) * inv, t2 = (hi - oi) * inv;
        float nearT = std::min(t1, t2), farT = std::max(t1, t2);
        if (nearT > tmin) {
            tmin = nearT;
            axis = i;
            sign = di > 0 ? -1.0f : 1.0f;
        }
        tmax = std::min(tmax, farT);
        if (tmin > tmax) return false;
    }
    if (axis < 0 || tmax < 0 || tmin < 0) return false;
    tEnter = tmin;
    return true;
}

// Sorts a handful of floats in place (std::sort is overkill here, and g++ 12 at -O2 warns of
// false out-of-bounds reads in it for arrays this small).
void SortFew(float* values, int count) {
    for (int i = 1; i < count; ++i) {
        float v = values[i];
        int j = i;
        for (; j > 0 && values[j - 1] > v; --j) values[j] = values[j - 1];
        values[j] = v;
    }
}

bool InsideBoxLocal(Vector3 p, Vector3 half) {
    return std::fabs(p.x) <= half.x && std::fabs(p.y) <= half.y && std::fabs(p.z) <= half.z;
}

float SqDistPointBoxLocal(Vector3 p, Vector3 half) {
    float sum = 0;
    for (int i = 0; i < 3; ++i) {
        float excess = std::fabs(Component(p, i)) - Component(half, i);
        if (excess > 0) sum += excess * excess;
    }
    return sum;
}

Vector3 ClampToBoxLocal(Vector3 p, Vector3 half) {
    return {std::clamp(p.x, -half.x, half.x), std::clamp(p.y, -half.y, half.y),
            std::clamp(p.z, -half.z, half.z)};
}

// Ray against a sphere, origin outside: the entry distance.
bool RaySphere(Vector3 o, Vector3 d, Vector3 c, float r, float& t) {
    Vector3 oc = o - c;
    float b = Vector3::Dot(oc, d);
    float cc = Vector3::Dot(oc, oc) - r * r;
    if (cc > 0 && b > 0) return false;  // outside and heading away
    float disc = b * b - cc;
    if (disc < 0) return false;
    t = std::max(0.0f, -b - std::sqrt(disc));
    return true;
}

// Ray against the capsule a-b of radius r, origin outside: the entry distance.
bool RayCapsule(Vector3 o, Vector3 d, Vector3 a, Vector3 b, float r, float& t) {
    Vector3 ab = b - a;
    float length = ab.Magnitude();
    if (length < 1e-7f) return RaySphere(o, d, a, r, t);
    Vector3 u = ab / length;
    Vector3 ao = o - a;
    float best = kInf;
    // The side of the cylinder between the two end circles.
    float du = Vector3::Dot(d, u), ou = Vector3::Dot(ao, u);
    Vector3 dPerp = d - u * du, oPerp = ao - u * ou;
    float qa = Vector3::Dot(dPerp, dPerp);
    if (qa > kParallel) {
        float qb = Vector3::Dot(dPerp, oPerp);
        float qc = Vector3::Dot(oPerp, oPerp) - r * r;
        float disc = qb * qb - qa * qc;
        if (disc >= 0) {
            float tc = (-qb - std::sqrt(disc)) / qa;
            float y = ou + tc * du;
            if (tc >= 0 && y >= 0 && y <= length) best = tc;
        }
    }
    float tc;
    if (RaySphere(o, d, a, r, tc)) best = std::min(best, tc);
    if (RaySphere(o, d, b, r, tc)) best = std::min(best, tc);
    if (best == kInf) return false;
    t = best;
    return true;
}

// Surface point and outward normal of a round shape (core segment a-b, radius r) nearest p.
void RoundSurface(Vector3 a, Vector3 b, float r, Vector3 p, Vector3& point, Vector3& normal) {
    Vector3 core = shape_query::ClosestOnSegment(a, b, p);
    Vector3 n = (p - core).Normalized();
    if (n == Vector3::Zero()) n = Vector3::Up();
    normal = n;
    point = core + n * r;
}

// Squared distance from segment p + s * dd (s in [0, 1]) to the box [-half, half] in its own
// space, and the s where it is smallest. The squared distance is convex and quadratic between
// the points where the segment crosses a face plane, so each piece is minimised exactly.
float SegmentBoxLocal(Vector3 p, Vector3 dd, Vector3 half, float& sBest) {
    // A segment along one of the box's axes (an upright body beside an upright box): the
    // other two offsets stay fixed, and along that axis the nearest point is a clamp.
    for (int k = 0; k < 3; ++k) {
        int i = (k + 1) % 3, j = (k + 2) % 3;
        if (Component(dd, i) != 0 || Component(dd, j) != 0) continue;
        float dk = Component(dd, k);
        if (dk == 0) break;  // a point: the general path handles it as cheaply
        float pk = Component(p, k), hk = Component(half, k);
        sBest = std::clamp((std::clamp(pk, -hk, hk) - pk) / dk, 0.0f, 1.0f);
        return SqDistPointBoxLocal(p + dd * sBest, half);
    }
    auto sqDist = [&](float s) { return SqDistPointBoxLocal(p + dd * s, half); };
    float breaks[8];
    int n = 0;
    breaks[n++] = 0;
    breaks[n++] = 1;
    for (int i = 0; i < 3; ++i) {
        float di = Component(dd, i);
        if (std::fabs(di) < kParallel) continue;
        for (float side : {-1.0f, 1.0f}) {
            float s = (side * Component(half, i) - Component(p, i)) / di;
            if (s > 0 && s < 1) breaks[n++] = s;
        }
    }
    SortFew(breaks, n);
    sBest = 0;
    float best = sqDist(0);
    for (int k = 0; k + 1 < n; ++k) {
        float s0 = breaks[k], s1 = breaks[k + 1];
        float mid = (s0 + s1) * 0.5f;
        Vector3 pm = p + dd * mid;
        float num = 0, den = 0;
        for (int i = 0; i < 3; ++i) {
            float x = Component(pm, i), h = Component(half, i);
            float side = x > h ? 1.0f : (x < -h ? -1.0f : 0.0f);
            if (side == 0) continue;
            float di = Component(dd, i);
            num += (Component(p, i) - side * h) * di;
            den += di * di;
        }
        float s = den > 0 ? std::clamp(-num / den, s0, s1) : s0;
        for (float candidate : {s, s1}) {
            float f = sqDist(candidate);
            if (f < best) {
                best = f;
                sBest = candidate;
            }
        }
    }
    return best;
}

// Sphere cast against the box [-half, half] in box space, the sphere known to start clear of
// it: the sweep against the box grown by r with rounded edges and corners. Along the ray each
// axis is below, within or above the box's slab in an order fixed by the direction, so the ray
// passes through a known sequence of regions; in each, the distance to the box is the
// distance to one face, edge or corner, and the first region where that reaches r holds the
// hit.
bool SphereCastBoxLocal(Vector3 o, Vector3 d, Vector3 half, float r, float maxDistance, float& t,
                        Vector3& normal) {
    // Where the ray is inside the box grown by r: only there can it touch.
    Vector3 grown = half + Vector3(r, r, r);
    float start = 0, end = maxDistance;
    for (int i = 0; i < 3; ++i) {
        float oi = Component(o, i), di = Component(d, i), gi = Component(grown, i);
        if (std::fabs(di) < kParallel) {
            if (oi < -gi || oi > gi) return false;
            continue;
        }
        float t1 = (-gi - oi) / di, t2 = (gi - oi) / di;
        start = std::max(start, std::min(t1, t2));
        end = std::min(end, std::max(t1, t2));
    }
    if (start > end) return false;
    maxDistance = end;
    float events[8];
    int n = 0;
    events[n++] = start;
    for (int i = 0; i < 3; ++i) {
        float di = Component(d, i);
        if (std::fabs(di) < kParallel) continue;
        for (float side : {-1.0f, 1.0f}) {
            float te = (side * Component(half, i) - Component(o, i)) / di;
            if (te > start && te < end) events[n++] = te;
        }
    }
    SortFew(events + 1, n - 1);
    events[n++] = maxDistance;
    for (int k = 0; k + 1 < n; ++k) {
        float ta = events[k], tb = events[k + 1];
        float tm = std::isinf(tb) ? ta + 1 : (ta + tb) * 0.5f;
        float a = 0, b = 0, c = -r * r;
        int outside = 0;
        for (int i = 0; i < 3; ++i) {
            float x = Component(o, i) + tm * Component(d, i), h = Component(half, i);
            float side = x > h ? 1.0f : (x < -h ? -1.0f : 0.0f);
            if (side == 0) continue;
            ++outside;
            float offset = Component(o, i) - side * h, di = Component(d, i);
            a += di * di;
            b += offset * di;
            c += offset * offset;
        }
        float hitAt;
        if (outside <= 1) {
            hitAt = ta;  // a face region inside the grown box: touching from its start
        } else if (a < kParallel) {
            if (c > 0) continue;
            hitAt = ta;
        } else {
            float disc = b * b - a * c;
            if (disc < 0) continue;
            float root = std::sqrt(disc);
            float t0 = (-b - root) / a, t1 = (-b + root) / a;
            if (t1 < ta || t0 > tb) continue;
            hitAt = std::max(t0, ta);
        }
        if (hitAt > maxDistance) return false;
        t = hitAt;
        Vector3 at = o + d * t;
        Vector3 away = at - ClampToBoxLocal(at, half);
        normal = away.Normalized();
        if (normal == Vector3::Zero()) {
            // Radius 0 on the surface: the face it is on, of those the one it moves into.
            int axis = 0;
            float most = -kInf, into = -kInf;
            for (int i = 0; i < 3; ++i) {
                float excess = std::fabs(Component(at, i)) - Component(half, i);
                float moving = std::fabs(Component(d, i));
                if (excess > most + 1e-6f || (excess > most - 1e-6f && moving > into)) {
                    most = std::max(most, excess);
                    into = moving;
                    axis = i;
                }
            }
            normal = AxisVector(axis, Component(at, axis) < 0 ? -1.0f : 1.0f);
        }
        return true;
    }
    return false;
}

// Whether a round shape and a capsule (core p-q) both stand upright (or are points), so that
// every gap between them is at least the horizontal gap between their core lines.
bool BothUpright(const Shape& s, Vector3 p, Vector3 q) {
    return s.kind != ShapeKind::Box && p.x == q.x && p.z == q.z && s.a.x == s.b.x && s.a.z == s.b.z;
}

// For upright cores: whether the horizontal gap between the core lines, while the capsule
// moves by dir * distance, stays wider than reach (with a millimetre to spare for rounding),
// so that nothing the exact tests compute can touch. Bodies crowding round each other are
// mostly turned away here.
bool UprightFarApart(const Shape& s, Vector3 p, Vector3 dir, float distance, float reach) {
    const float ox = p.x - s.a.x, oz = p.z - s.a.z;
    const float dx = dir.x * distance, dz = dir.z * distance;
    const float along = dx * dx + dz * dz;
    const float u = along > 0 ? std::clamp(-(ox * dx + oz * dz) / along, 0.0f, 1.0f) : 0.0f;
    const float cx = ox + dx * u, cz = oz + dz * u;
    const float spare = reach + 1e-3f;
    return cx * cx + cz * cz > spare * spare;
}

bool ParallelDirections(Vector3 u, Vector3 v) {
    return std::fabs(Vector3::Dot(u, v)) > 1 - 1e-6f;
}

// The core points and gap between a round shape and a segment.
void RoundClosest(const Shape& s, Vector3 p, Vector3 q, Vector3& onCore, Vector3& onSegment) {
    shape_query::SegmentSegment(s.a, s.b, p, q, onCore, onSegment);
}

// Advances the capsule to its first touch. The gap along the path is convex in the distance
// moved, so a step to where the line through the last two gaps reaches zero never passes the
// touch (and the first step, by the gap itself, cannot either: nothing closes faster than the
// capsule moves); once the gap stops shrinking it never touches.
bool AdvanceUntilTouch(const Shape& s, Vector3 p, Vector3 q, float radius, Vector3 dir,
                       float maxDistance, float& t) {
    auto gapAt = [&](float at) {
        Vector3 step = dir * at;
        return shape_query::SegmentDistance(s, p + step, q + step).distance - radius;
    };
    float t0 = 0, g0 = gapAt(0);
    float t1 = g0, g1 = gapAt(t1);
    for (int i = 0; i < 48; ++i) {
        if (g1 < 1e-5f) {
            t = t1;
            return true;
        }
        if (t1 > maxDistance || g1 >= g0) return false;
        float slope = (g0 - g1) / (t1 - t0);
        t0 = t1;
        g0 = g1;
        t1 += std::max(g1, g1 / slope);
        g1 = gapAt(t1);
    }
    t = t1;
    return g1 < 1e-3f;
}

}  // namespace

Shape Shape::Box(Vector3 center, Quaternion rotation, Vector3 halfExtents) {
    Shape s;
    s.kind = ShapeKind::Box;
    s.center = center;
    s.half = {std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z)};
    s.axes[0] = (rotation * Vector3::Right()).Normalized();
    s.axes[1] = (rotation * Vector3::Up()).Normalized();
    s.axes[2] = (rotation * Vector3::Forward()).Normalized();
    s.axisAligned = s.axes[0] == Vector3::Right() && s.axes[1] == Vector3::Up() &&
                    s.axes[2] == Vector3::Forward();
    if (!s.axisAligned && std::fabs(s.axes[0].x) > 1 - 1e-7f &&
        std::fabs(s.axes[1].y) > 1 - 1e-7f && std::fabs(s.axes[2].z) > 1 - 1e-7f) {
        // A rotation by half turns still leaves the box on the world axes.
        s.axes[0] = Vector3::Right();
        s.axes[1] = Vector3::Up();
        s.axes[2] = Vector3::Forward();
        s.axisAligned = true;
    }
    s.a = s.b = center;
    return s;
}

Shape Shape::Sphere(Vector3 center, float radius) {
    Shape s;
    s.kind = ShapeKind::Sphere;
    s.center = s.a = s.b = center;
    s.radius = std::fabs(radius);
    return s;
}

Shape Shape::Capsule(Vector3 a, Vector3 b, float radius) {
    Shape s;
    s.kind = ShapeKind::Capsule;
    s.a = a;
    s.b = b;
    s.center = (a + b) * 0.5f;
    s.radius = std::fabs(radius);
    return s;
}

Aabb Shape::Bounds() const {
    if (kind == ShapeKind::Box) {
        Vector3 e;
        for (int i = 0; i < 3; ++i) {
            float sum = 0;
            for (int k = 0; k < 3; ++k)
                sum += std::fabs(Component(axes[k], i)) * Component(half, k);
            SetComponent(e, i, sum);
        }
        return {center - e, center + e};
    }
    return CapsuleBounds(a, b, radius);
}

namespace shape_query {

Vector3 ClosestOnSegment(Vector3 a, Vector3 b, Vector3 p) {
    Vector3 ab = b - a;
    float len2 = Vector3::Dot(ab, ab);
    if (len2 < 1e-14f) return a;
    float s = std::clamp(Vector3::Dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * s;
}

void SegmentSegment(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2, Vector3& c1, Vector3& c2) {
    Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = Vector3::Dot(d1, d1), e = Vector3::Dot(d2, d2), f = Vector3::Dot(d2, r);
    float s = 0, t = 0;
    constexpr float kEps = 1e-12f;
    if (a <= kEps && e <= kEps) {
        c1 = p1;
        c2 = p2;
        return;
    }
    if (a <= kEps) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        float c = Vector3::Dot(d1, r);
        if (e <= kEps) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            float b = Vector3::Dot(d1, d2);
            float denom = a * e - b * b;
            s = denom > kEps * a * e ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
}

bool Ray(const Shape& s, Vector3 origin, Vector3 dir, float maxDistance, ShapeHit& hit) {
    if (s.kind == ShapeKind::Box) {
        Vector3 o = s.ToLocal(origin);
        if (InsideBoxLocal(o, s.half)) {
            hit = {0, origin, -dir};
            return true;
        }
        float t, sign;
        int axis;
        if (!RayBoxLocal(o, s.DirToLocal(dir), s.half, t, axis, sign) || t > maxDistance)
            return false;
        hit.distance = t;
        hit.point = origin + dir * t;
        hit.normal = s.axes[axis] * sign;
        return true;
    }
    Vector3 core = ClosestOnSegment(s.a, s.b, origin);
    if ((origin - core).SqrMagnitude() <= s.radius * s.radius) {
        hit = {0, origin, -dir};
        return true;
    }
    float t;
    bool met = s.kind == ShapeKind::Sphere ? RaySphere(origin, dir, s.a, s.radius, t)
                                           : RayCapsule(origin, dir, s.a, s.b, s.radius, t);
    if (!met || t > maxDistance) return false;
    hit.distance = t;
    Vector3 p = origin + dir * t;
    Vector3 ignored;
    RoundSurface(s.a, s.b, s.radius, p, ignored, hit.normal);
    hit.point = p;
    return true;
}

bool SphereCast(const Shape& s, Vector3 origin, float radius, Vector3 dir, float maxDistance,
                ShapeHit& hit) {
    if (s.kind == ShapeKind::Box) {
        Vector3 o = s.ToLocal(origin);
        if (SqDistPointBoxLocal(o, s.half) <= radius * radius) {
            hit = {0, origin, -dir};
            return true;
        }
        float t;
        Vector3 localNormal;
        if (!SphereCastBoxLocal(o, s.DirToLocal(dir), s.half, radius, maxDistance, t, localNormal))
            return false;
        hit.distance = t;
        hit.normal = s.DirToWorld(localNormal);
        hit.point = origin + dir * t - hit.normal * radius;
        return true;
    }
    float grown = s.radius + radius;
    Vector3 core = ClosestOnSegment(s.a, s.b, origin);
    if ((origin - core).SqrMagnitude() <= grown * grown) {
        hit = {0, origin, -dir};
        return true;
    }
    float t;
    bool met = s.kind == ShapeKind::Sphere ? RaySphere(origin, dir, s.a, grown, t)
                                           : RayCapsule(origin, dir, s.a, s.b, grown, t);
    if (!met || t > maxDistance) return false;
    hit.distance = t;
    RoundSurface(s.a, s.b, s.radius, origin + dir * t, hit.point, hit.normal);
    return true;
}

Closest SegmentDistance(const Shape& s, Vector3 p, Vector3 q) {
    Closest c;
    if (s.kind == ShapeKind::Box) {
        Vector3 lp = s.ToLocal(p);
        float along;
        float sq = SegmentBoxLocal(lp, s.DirToLocal(q - p), s.half, along);
        c.onSegment = p + (q - p) * along;
        c.onShape = s.ToWorld(ClampToBoxLocal(s.ToLocal(c.onSegment), s.half));
        c.distance = std::sqrt(sq);
        return c;
    }
    Vector3 onCore, onSegment;
    RoundClosest(s, p, q, onCore, onSegment);
    Vector3 between = onSegment - onCore;
    float coreDistance = between.Magnitude();
    c.onSegment = onSegment;
    c.distance = std::max(0.0f, coreDistance - s.radius);
    c.onShape = c.distance > 0 ? onCore + between * (s.radius / coreDistance) : onSegment;
    return c;
}

Vector3 ClosestPoint(const Shape& s, Vector3 p) {
    return SegmentDistance(s, p, p).onShape;
}

bool Overlap(const Shape& s, const Shape& t) {
    if (s.kind != ShapeKind::Box) {
        if (t.kind != ShapeKind::Box) {
            Vector3 c1, c2;
            SegmentSegment(s.a, s.b, t.a, t.b, c1, c2);
            float reach = s.radius + t.radius;
            return (c1 - c2).SqrMagnitude() <= reach * reach;
        }
        return SegmentDistance(t, s.a, s.b).distance <= s.radius;
    }
    if (t.kind != ShapeKind::Box) return SegmentDistance(s, t.a, t.b).distance <= t.radius;
    // Two boxes: separating axes (the faces of each, and the cross products of their edges).
    Vector3 between = t.center - s.center;
    auto separated = [&](Vector3 axis) {
        float len2 = axis.SqrMagnitude();
        if (len2 < 1e-10f) return false;
        float rs = 0, rt = 0;
        for (int i = 0; i < 3; ++i) {
            rs += std::fabs(Vector3::Dot(s.axes[i], axis)) * Component(s.half, i);
            rt += std::fabs(Vector3::Dot(t.axes[i], axis)) * Component(t.half, i);
        }
        return std::fabs(Vector3::Dot(between, axis)) > rs + rt;
    };
    for (int i = 0; i < 3; ++i)
        if (separated(s.axes[i]) || separated(t.axes[i])) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (separated(Vector3::Cross(s.axes[i], t.axes[j]))) return false;
    return true;
}

bool CapsuleSweep(const Shape& s, Vector3 p, Vector3 q, float radius, Vector3 dir,
                  float maxDistance, float contact, ShapeHit& hit) {
    if (BothUpright(s, p, q) && std::isfinite(maxDistance) &&
        UprightFarApart(s, p, dir, maxDistance, s.radius + radius + std::max(contact, 0.0f)))
        return false;
    Closest start = SegmentDistance(s, p, q);
    float gap = start.distance - radius;
    if (gap < contact) {
        Vector3 normal;
        float depth;
        if (start.distance > 1e-3f)
            normal = (start.onSegment - start.onShape) / start.distance;
        else if (!CapsulePenetration(s, p, q, radius, normal, depth))
            normal = -dir;
        if (Vector3::Dot(dir, normal) >= -1e-4f) return false;  // leaving or sliding along
        hit = {0, start.onShape, normal};
        return true;
    }
    Vector3 axis = (q - p).Normalized();
    float t = 0;
    bool met = false;
    if (s.kind == ShapeKind::Sphere) {
        met = RayCapsule(s.center, -dir, p, q, radius + s.radius, t);
    } else if (s.kind == ShapeKind::Capsule &&
               (axis == Vector3::Zero() || (s.b - s.a).SqrMagnitude() < 1e-14f ||
                ParallelDirections(axis, (s.b - s.a).Normalized()))) {
        // Parallel cores: the set of offsets at which they touch is itself a capsule.
        Vector3 ends[4] = {s.a - p, s.a - q, s.b - p, s.b - q};
        Vector3 lineDir = axis == Vector3::Zero() ? (s.b - s.a).Normalized() : axis;
        Vector3 lo = ends[0], hi = ends[0];
        for (Vector3 e : ends) {
            if (Vector3::Dot(e, lineDir) < Vector3::Dot(lo, lineDir)) lo = e;
            if (Vector3::Dot(e, lineDir) > Vector3::Dot(hi, lineDir)) hi = e;
        }
        met = RayCapsule(Vector3::Zero(), dir, lo, hi, radius + s.radius, t);
    } else if (s.kind == ShapeKind::Box) {
        int along = -1;
        if (axis == Vector3::Zero()) {
            along = 3;
        } else {
            for (int k = 0; k < 3; ++k)
                if (ParallelDirections(axis, s.axes[k])) along = k;
        }
        if (along >= 0) {
            // A core along a box axis: the box lengthened by the core sweeps like a sphere.
            Vector3 half = s.half;
            if (along < 3)
                SetComponent(half, along, Component(half, along) + 0.5f * Vector3::Distance(p, q));
            Vector3 mid = (p + q) * 0.5f;
            Vector3 normal;
            met = SphereCastBoxLocal(s.ToLocal(mid), s.DirToLocal(dir), half, radius, maxDistance,
                                     t, normal);
        } else {
            met = AdvanceUntilTouch(s, p, q, radius, dir, maxDistance, t);
        }
    } else {
        met = AdvanceUntilTouch(s, p, q, radius, dir, maxDistance, t);
    }
    if (!met || t > maxDistance) return false;
    Vector3 step = dir * t;
    Closest at = SegmentDistance(s, p + step, q + step);
    hit.distance = t;
    hit.point = at.onShape;
    hit.normal = at.distance > 1e-6f ? (at.onSegment - at.onShape) / at.distance : -dir;
    return true;
}

bool CapsulePenetration(const Shape& s, Vector3 p, Vector3 q, float radius, Vector3& normal,
                        float& depth) {
    if (s.kind != ShapeKind::Box) {
        if (BothUpright(s, p, q) && UprightFarApart(s, p, Vector3::Zero(), 0, s.radius + radius))
            return false;
        Vector3 onCore, onSegment;
        RoundClosest(s, p, q, onCore, onSegment);
        Vector3 between = onSegment - onCore;
        float d = between.Magnitude();
        float reach = s.radius + radius;
        if (d >= reach) return false;
        if (d > 1e-6f) {
            normal = between / d;
        } else {
            // Cores that cross: push across both of them (or, for parallel or point cores,
            // across the capsule's axis).
            Vector3 axis = (q - p).Normalized();
            normal = Vector3::Cross(axis, (s.b - s.a).Normalized()).Normalized();
            if (normal == Vector3::Zero())
                normal = Vector3::Cross(
                             axis, std::fabs(axis.x) < 0.9f ? Vector3::Right() : Vector3::Forward())
                             .Normalized();
            if (normal == Vector3::Zero()) normal = Vector3::Up();
        }
        depth = reach - d;
        return true;
    }
    Closest c = SegmentDistance(s, p, q);
    if (c.distance >= radius) return false;
    // Far enough out for the closest points to give a trustworthy direction.
    if (c.distance > kCoreInsideGap) {
        normal = (c.onSegment - c.onShape) / c.distance;
        depth = radius - c.distance;
        return true;
    }
    // The core is inside the box or all but touching it: the shortest way out along a face
    // normal.
    Vector3 normals[6];
    float depths[6];
    BoxExits(s, p, q, radius, normals, depths);
    depth = kInf;
    for (int i = 0; i < 6; ++i) {
        if (depths[i] < depth) {
            depth = depths[i];
            normal = normals[i];
        }
    }
    return true;
}

void BoxExits(const Shape& s, Vector3 p, Vector3 q, float radius, Vector3 normals[6],
              float depths[6]) {
    Vector3 lp = s.ToLocal(p), lq = s.ToLocal(q);
    for (int i = 0; i < 3; ++i) {
        float lo = std::min(Component(lp, i), Component(lq, i)) - radius;
        float hi = std::max(Component(lp, i), Component(lq, i)) + radius;
        float h = Component(s.half, i);
        normals[2 * i] = s.axes[i];
        depths[2 * i] = h - lo;
        normals[2 * i + 1] = -s.axes[i];
        depths[2 * i + 1] = hi + h;
    }
}

Vector3 SupportNormal(const Shape& s, Vector3 point, Vector3 contactNormal) {
    if (s.kind != ShapeKind::Box) return contactNormal;
    Vector3 local = s.ToLocal(point);
    Vector3 best = contactNormal;
    for (int i = 0; i < 3; ++i) {
        float x = Component(local, i), h = Component(s.half, i);
        if (std::fabs(x) < h - 1e-4f) continue;
        Vector3 face = s.axes[i] * (x < 0 ? -1.0f : 1.0f);
        if (Vector3::Dot(face, contactNormal) > 0 && face.y > best.y) best = face;
    }
    return best;
}

}  // namespace shape_query

}  // namespace platform
