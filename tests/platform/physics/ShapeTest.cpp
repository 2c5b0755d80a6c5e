/*
 * Checks the shape geometry beneath the scene queries, with no world involved. Random shapes and
 * paths from fixed seeds are swept, measured and pushed apart, and the results are compared with a
 * plain point-distance formula sampled along the path or segment. Hand-made tables cover the
 * narrow cases that random input seldom reaches: near misses, skin contact and overlaps at edges
 * and corners.
 */
#include "platform/physics/Shape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace platform {
namespace {

// Distance from p to the shape, written out plainly as the reference for the sweeps.
float PointDistance(const Shape& s, Vector3 p) {
    // In the box's own frame, only the part of each coordinate beyond the half size counts, so
    // inside points give 0, never a negative depth. For half sizes of 1 and the point (1.5, 1.5,
    // 1.5), the excess is 0.5 on each axis and the distance 0.866.
    if (s.kind == ShapeKind::Box) {
        Vector3 l = s.ToLocal(p);
        Vector3 out(std::max(0.0f, std::fabs(l.x) - s.half.x),
                    std::max(0.0f, std::fabs(l.y) - s.half.y),
                    std::max(0.0f, std::fabs(l.z) - s.half.z));
        return out.Magnitude();
    }
    Vector3 ab = s.b - s.a;
    // Projects p onto the core from a to b and clamps to its ends. Where the ends coincide, as in
    // a sphere, t stays 0 to avoid dividing by zero.
    float t = ab.SqrMagnitude() > 0
                  ? std::clamp(Vector3::Dot(p - s.a, ab) / ab.SqrMagnitude(), 0.0f, 1.0f)
                  : 0.0f;
    return std::max(0.0f, (p - (s.a + ab * t)).Magnitude() - s.radius);
}

// Samples both ends and the points between. The result can never be below the true distance, and
// exceeds it by at most half the spacing of the samples, since moving a point changes its distance
// by no more than the move.
float SampledSegmentDistance(const Shape& s, Vector3 p, Vector3 q, int samples = 400) {
    float best = 1e30f;
    for (int i = 0; i <= samples; ++i)
        best = std::min(best, PointDistance(s, p + (q - p) * (static_cast<float>(i) / samples)));
    return best;
}

// Source of random shapes and paths. All draws advance one generator, so adding or removing a draw
// changes every later case of that seed.
class Shapes {
public:
    explicit Shapes(unsigned seed) : rng_(seed) {}
    float U(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng_); }
    Vector3 InBall(float r) {
        // Draws from the enclosing cube until the point falls within the unit ball, which keeps
        // the points evenly spread; normalising cube points would crowd the corners.
        Vector3 v;
        do v = {U(-1, 1), U(-1, 1), U(-1, 1)};
        while (v.SqrMagnitude() > 1);
        return v * r;
    }
    Quaternion Turn() {
        // About three in ten shapes stay unturned, so axis-aligned boxes with their parallel faces
        // and zero components come up often.
        return U(0, 1) < 0.3f ? Quaternion::Identity()
                              : Quaternion::Euler(U(0, 360), U(0, 360), U(0, 360));
    }
    Shape Any() {
        // One draw sets the mix: half boxes, a fifth spheres and the rest capsules, each centred
        // on the origin, where Path aims.
        float k = U(0, 1);
        if (k < 0.5f) return Shape::Box({}, Turn(), {U(0.05f, 2), U(0.05f, 2), U(0.05f, 2)});
        if (k < 0.7f) return Shape::Sphere({}, U(0.1f, 2));
        Vector3 axis = Turn() * Vector3::Up() * U(0, 1.5f);
        return Shape::Capsule(-axis, axis, U(0.1f, 1));
    }
    // A start some way off, heading at a point near the shape (so hits, misses and grazes all
    // come up).
    void Path(Vector3& origin, Vector3& dir) {
        Vector3 away;
        // Very short vectors are rejected because their direction would be poorly defined once
        // normalised.
        do away = InBall(1);
        while (away.SqrMagnitude() < 0.05f);
        origin = away.Normalized() * U(3, 8);
        // The target is within 2.5 of the origin and the start at least 3 away, so the difference
        // is never zero. The start can still touch a large box, whose corner may reach about 3.46,
        // so callers skip such starts.
        dir = (InBall(2.5f) - origin).Normalized();
    }

private:
    std::mt19937 rng_;
};

// Checks a sweep result against the distance along the path: at a hit the gap is the radius
// and nothing came closer before; at a miss nothing ever comes closer than the radius.
template <class Gap>
void ExpectFirstTouch(bool met, float t, float reach, Gap gap, float radius, const char* what) {
    constexpr float kStep = 0.004f;
    // On a hit the walk ends two steps early, because near the contact the gap is already about
    // equal to the radius. On a miss it covers the reach; the cap of 16 exceeds the 14 that
    // callers draw at most.
    float until = met ? t - 2 * kStep : std::min(reach, 16.0f);
    for (float s = 0; s < until; s += kStep)
        ASSERT_GT(gap(s), radius - 1e-4f)
            << what << ": came closer at " << s << " than a hit at " << (met ? t : -1);
    if (met) {
        EXPECT_NEAR(radius, gap(t), 2e-3f) << what << " at " << t;
    }
}

TEST(ShapeTest, RaysAndSphereCastsStopAtTheFirstTouchOfEveryShape) {
    Shapes rnd(7);
    for (int i = 0; i < 3000; ++i) {
        Shape s = rnd.Any();
        Vector3 o, d;
        rnd.Path(o, d);
        // Every third case is a plain ray, checked by the same code as a sphere of radius 0.
        float radius = i % 3 == 0 ? 0.0f : rnd.U(0.01f, 1.2f);
        float reach = rnd.U(1, 14);
        // A start in contact has no first touch to look for along the path.
        if (PointDistance(s, o) <= radius + 0.01f) continue;
        ShapeHit hit;
        bool met = radius == 0 ? shape_query::Ray(s, o, d, reach, hit)
                               : shape_query::SphereCast(s, o, radius, d, reach, hit);
        auto gap = [&](float t) { return PointDistance(s, o + d * t); };
        ExpectFirstTouch(met, hit.distance, reach, gap, radius, radius == 0 ? "ray" : "sphere");
        if (met) {
            // The point is on the surface and the normal points from it to the centre.
            EXPECT_NEAR(0, PointDistance(s, hit.point), 2e-3f);
            EXPECT_NEAR(1, hit.normal.Magnitude(), 1e-3f);
            if (radius > 0) {
                // From the contact point, one radius along the normal must lead back to where the
                // centre stopped. This ties point, normal and distance together; a ray has no
                // radius to test it with.
                Vector3 centre = o + d * hit.distance;
                EXPECT_NEAR(0, (hit.point + hit.normal * radius - centre).Magnitude(), 3e-3f);
            }
        }
        // A failed assertion inside the helper leaves only the helper, so the loop has to stop
        // itself or it would repeat the failure for later cases.
        if (::testing::Test::HasFatalFailure()) return;
    }
}

TEST(ShapeTest, CapsuleSweepsStopAtTheFirstTouchOfEveryShape) {
    Shapes rnd(11);
    for (int i = 0; i < 2000; ++i) {
        Shape s = rnd.Any();
        Vector3 o, d;
        rnd.Path(o, d);
        // Mostly upright capsules (as characters are), some tilted.
        Vector3 axis = (i % 4 == 0 ? rnd.Turn() * Vector3::Up() : Vector3::Up()) * rnd.U(0, 1);
        float radius = rnd.U(0.1f, 0.8f);
        float reach = rnd.U(1, 14);
        // Sampling is precise enough here, since it only discards starts that touch or nearly
        // touch.
        if (SampledSegmentDistance(s, o - axis, o + axis) <= radius + 0.01f) continue;
        ShapeHit hit;
        bool met = shape_query::CapsuleSweep(s, o - axis, o + axis, radius, d, reach, 1e-6f, hit);
        auto gap = [&](float t) {
            // Measures with the library's own SegmentDistance, which another test here checks
            // against sampling; if both tests fail, look at that one first.
            return shape_query::SegmentDistance(s, o - axis + d * t, o + axis + d * t).distance;
        };
        ExpectFirstTouch(met, hit.distance, reach, gap, radius, "capsule");
        if (met) {
            EXPECT_NEAR(0, PointDistance(s, hit.point), 2e-3f);
            // The normal must oppose the motion or at most lie square to it. The small margins
            // allow for rounding.
            EXPECT_GT(Vector3::Dot(hit.normal, d), -1.001f);
            EXPECT_LT(Vector3::Dot(hit.normal, d), 1e-3f);  // it faces the motion
        }
        if (::testing::Test::HasFatalFailure()) return;
    }
}

TEST(ShapeTest, UprightBodiesPassingEachOtherTouchOnlyWithinTheirRadiiAndContact) {
    // A body of radius 0.4 walks 0.5 m along +x past another standing at the origin; its line
    // passes `clearance` outside their combined radii. A start within the skin contact (0.02)
    // counts as touching when the body moves closer.
    const Shape standing = Shape::Capsule({0, 0.4f, 0}, {0, 1.4f, 0}, 0.4f);
    struct Case {
        const char* name;
        float clearance;
        float startX;
        float contact;
        bool touches;
    };
    // With clearance 0.01 and skin 0.02, a start at x = -0.25 is sqrt(0.25² + 0.81²) - 0.8 = 0.048
    // away, outside the skin, and passing by does not touch. From x = -0.05 the gap is 0.0115,
    // within the skin and still shrinking, so it touches; from x = 0.05 the gap is the same but
    // growing, so it does not.
    const Case cases[] = {
        {"a hair inside the radii", -5e-4f, -0.25f, 0, true},
        {"a hair outside the radii", 5e-4f, -0.25f, 0, false},
        {"just beyond the rounding margin", 1.5e-3f, -0.25f, 0, false},
        {"well clear", 0.5f, -0.25f, 0, false},
        {"within the skin, passing by without closing in", 0.01f, -0.25f, 0.02f, false},
        {"within the skin from the start, closing in", 0.01f, -0.05f, 0.02f, true},
        {"within the skin, walking away", 0.01f, 0.05f, 0.02f, false},
        {"just outside the skin", 0.0215f, -0.25f, 0.02f, false},
    };
    for (const Case& c : cases) {
        // Two radii of 0.4 make 0.8. The walker stands a centimetre higher, but the two cores
        // still share most of their height, so the smallest gap is horizontal and equals the
        // clearance when the bodies are level in x.
        const float z = 0.8f + c.clearance;
        ShapeHit hit;
        const bool met =
            shape_query::CapsuleSweep(standing, {c.startX, 0.41f, z}, {c.startX, 1.41f, z}, 0.4f,
                                      Vector3::Right(), 0.5f, c.contact, hit);
        EXPECT_EQ(c.touches, met) << c.name;
    }
}

TEST(ShapeTest, SegmentDistanceIsTheSmallestDistanceAlongTheSegment) {
    Shapes rnd(5);
    for (int i = 0; i < 2000; ++i) {
        Shape s = rnd.Any();
        // Every fifth segment shrinks to a point, the case where a division by its length would
        // fail.
        Vector3 p = rnd.InBall(4), q = i % 5 == 0 ? p : rnd.InBall(4);
        shape_query::Closest c = shape_query::SegmentDistance(s, p, q);
        float sampled = SampledSegmentDistance(s, p, q, 2000);
        // The segment is at most 8 long, so a step is at most 0.004. The true minimum must lie
        // between the sampled value less one step and the sampled value itself.
        float step = Vector3::Distance(p, q) / 2000;
        EXPECT_LE(c.distance, sampled + 1e-4f);
        EXPECT_GE(c.distance, sampled - step - 1e-4f);
        EXPECT_NEAR(c.distance, Vector3::Distance(c.onShape, c.onSegment), 1e-3f);
        EXPECT_NEAR(0, PointDistance(s, c.onShape), 1e-3f);
    }
}

TEST(ShapeTest, OverlapsOfPairsOfShapes) {
    Quaternion none = Quaternion::Identity();
    Shape cube = Shape::Box({}, none, {1, 1, 1});
    struct Case {
        const char* name;
        Shape other;
        bool overlaps;
    };
    // Distances are from a cube of half size 1. At x = 2.3 the turned box reaches in by 1.414 to
    // 0.886, past the face at 1. The box at (1.5, 1.5) overlaps the cube on x and y alone, yet
    // along the diagonal its face is at 1.621 and the cube's edge at 1.414. The sphere is 0.866
    // from the corner, and the capsule's core is 0.2 * sqrt(2) = 0.283 from the edge.
    Case cases[] = {
        {"touching faces", Shape::Box({2, 0, 0}, none, {1, 1, 1}), true},
        {"a hair apart", Shape::Box({2.001f, 0, 0}, none, {1, 1, 1}), false},
        {"a turned box reaching in with its edge",
         Shape::Box({2.3f, 0, 0}, Quaternion::Euler(0, 45, 0), {1, 1, 1}), true},
        {"a turned box kept off only across edges",
         Shape::Box({1.5f, 1.5f, 0}, Quaternion::Euler(0, 0, 45), {0.5f, 0.5f, 0.5f}), false},
        {"a sphere off a corner", Shape::Sphere({1.5f, 1.5f, 1.5f}, 0.85f), false},
        {"a sphere over a corner", Shape::Sphere({1.5f, 1.5f, 1.5f}, 0.87f), true},
        {"a capsule across an edge", Shape::Capsule({1.2f, 1.2f, -5}, {1.2f, 1.2f, 5}, 0.29f),
         true},
        {"a capsule beside an edge", Shape::Capsule({1.2f, 1.2f, -5}, {1.2f, 1.2f, 5}, 0.28f),
         false},
        {"a capsule inside", Shape::Capsule({0, -0.5f, 0}, {0, 0.5f, 0}, 0.2f), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.overlaps, shape_query::Overlap(cube, c.other)) << c.name;
        // Overlap must not depend on the order of its arguments, though each order may take a
        // different path inside.
        EXPECT_EQ(c.overlaps, shape_query::Overlap(c.other, cube)) << c.name;
    }
    // Radii of 1 and 1 touch at a distance of 2, which counts as overlap; at 2.01 they are apart.
    EXPECT_TRUE(shape_query::Overlap(Shape::Sphere({0, 0, 0}, 1),
                                     Shape::Capsule({2, -1, 0}, {2, 1, 0}, 1)));
    EXPECT_FALSE(shape_query::Overlap(Shape::Sphere({0, 0, 0}, 1),
                                      Shape::Capsule({2.01f, -1, 0}, {2.01f, 1, 0}, 1)));
}

TEST(ShapeTest, PenetrationPushesACapsuleClearOfWhatItOverlaps) {
    Shapes rnd(3);
    int checked = 0;
    for (int i = 0; i < 2000; ++i) {
        Shape s = rnd.Any();
        Vector3 centre = rnd.InBall(2);
        Vector3 axis = Vector3::Up() * rnd.U(0, 0.8f);
        float radius = rnd.U(0.1f, 0.6f);
        Vector3 normal;
        float depth;
        bool overlapping =
            shape_query::CapsulePenetration(s, centre - axis, centre + axis, radius, normal, depth);
        float gap = shape_query::SegmentDistance(s, centre - axis, centre + axis).distance;
        // Overlap here is strict: a gap exactly equal to the radius is not a penetration.
        EXPECT_EQ(gap < radius, overlapping);
        if (!overlapping) continue;
        ++checked;
        // Pushes a millimetre further than the reported depth. The test proves the push is enough
        // to clear the shape, not that it is the shortest one.
        Vector3 push = normal * (depth + 1e-3f);
        float after =
            shape_query::SegmentDistance(s, centre - axis + push, centre + axis + push).distance;
        EXPECT_GE(after, radius - 1e-4f) << "still inside after the push";
    }
    // Guards against a loop that passes because hardly any pair overlapped.
    EXPECT_GT(checked, 300);
}

}  // namespace
}  // namespace platform
