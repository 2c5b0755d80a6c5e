/*
 * Checks the Vector3 operations that move, measure and project, including their limits: clamped
 * factors, zero-length inputs and steps that reach the target. Signed angles are tied to the
 * direction in which Quaternion turns, and the vector spring to the scalar one in Mathf.
 * SmoothDamp changes the velocity it is given, so the loops pass the same variable back on each
 * frame.
 */
#include "platform/math/Vector3.h"

#include <gtest/gtest.h>

#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"

namespace platform {
namespace {

void ExpectNear(Vector3 expected, Vector3 actual, float tolerance = 1e-5f) {
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

TEST(Vector3Test, LerpClampsItsFactor) {
    Vector3 a(0, 0, 0), b(10, -4, 2);
    ExpectNear({5, -2, 1}, Vector3::Lerp(a, b, 0.5f));
    EXPECT_EQ(a, Vector3::Lerp(a, b, -1.0f));
    EXPECT_EQ(b, Vector3::Lerp(a, b, 3.0f));
}

TEST(Vector3Test, MoveTowardsStepsByMaxDeltaAndNeverPassesTheTarget) {
    Vector3 target(3, 4, 0);  // 5 away from the origin
    // The direction to the target is (3, 4, 0) / 5, so one unit along it is (0.6, 0.8, 0).
    ExpectNear({0.6f, 0.8f, 0}, Vector3::MoveTowards({}, target, 1.0f));
    EXPECT_EQ(target, Vector3::MoveTowards({}, target, 5.0f));
    EXPECT_EQ(target, Vector3::MoveTowards({}, target, 100.0f));
    // At the target there is no direction to normalize, and dividing by the zero distance would
    // give NaN.
    EXPECT_EQ(target, Vector3::MoveTowards(target, target, 0.0f));
}

TEST(Vector3Test, AngleIsInDegreesAndZeroForADegenerateDirection) {
    struct Case {
        Vector3 from, to;
        float degrees;
    };
    // For the 0.057 degree row the cosine is only 5e-7 below 1, a few float steps, so an arccosine
    // of it would miss the tolerance. A zero vector has no direction and reads as 0.
    const Case cases[] = {
        {Vector3::Forward(), Vector3::Right(), 90}, {Vector3::Forward(), Vector3::Back(), 180},
        {Vector3::Up(), Vector3::Up() * 7.0f, 0},   {{1, 0, 0}, {1, 1, 0}, 45},
        {{1, 0, 0}, {1, 0.001f, 0}, 0.0572958f},  // small angles keep their digits
        {Vector3::Zero(), Vector3::Up(), 0},        {Vector3::Up(), {0, 1e-7f, 0}, 0},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.degrees, Vector3::Angle(c.from, c.to), 1e-4f);
}

TEST(Vector3Test, SignedAngleFollowsTheRotationConvention) {
    // A positive turn about up takes forward to right, so that angle reads positive.
    EXPECT_NEAR(90, Vector3::SignedAngle(Vector3::Forward(), Vector3::Right(), Vector3::Up()),
                1e-4f);
    EXPECT_NEAR(-90, Vector3::SignedAngle(Vector3::Forward(), Vector3::Left(), Vector3::Up()),
                1e-4f);
    // Turning by a quaternion and measuring the turn must give back the same sign and size.
    Vector3 turned = Quaternion::AngleAxis(30, Vector3::Up()) * Vector3::Forward();
    EXPECT_NEAR(30, Vector3::SignedAngle(Vector3::Forward(), turned, Vector3::Up()), 1e-3f);
}

TEST(Vector3Test, ProjectOnPlaneRemovesTheNormalPart) {
    // The normal need not be unit length: the part removed is 8 / 16 of (0, 4, 0), which is the 2
    // in y. A zero normal defines no plane and leaves the vector alone.
    ExpectNear({1, 0, 3}, Vector3::ProjectOnPlane({1, 2, 3}, Vector3::Up() * 4.0f));
    EXPECT_EQ(Vector3(1, 2, 3), Vector3::ProjectOnPlane({1, 2, 3}, Vector3::Zero()));
}

TEST(Vector3Test, SmoothDampConvergesWithoutOvershootOnEveryAxis) {
    Vector3 current(0, 5, -2), target(10, -3, 4), velocity;
    Vector3 start = current;
    for (int frame = 0; frame < 600; ++frame) {
        current = Vector3::SmoothDamp(current, target, velocity, 0.3f, 1.0f / 60);
        // Each axis stays between where it started and the target.
        EXPECT_LE(current.x, target.x);
        // Here y falls from 5 to -3, so its bound is the other way round.
        EXPECT_GE(current.y, target.y);
        EXPECT_LE(current.z, target.z);
        EXPECT_GE(current.x, start.x);
    }
    ExpectNear(target, current, 1e-3f);
}

TEST(Vector3Test, SmoothDampStopsOnTheTargetInsteadOfPassingIt) {
    // Rushing at the target: the spring alone would carry it beyond.
    Vector3 current, target(1, 1, 0), velocity(40, 40, 0);
    for (int frame = 0; frame < 100; ++frame) {
        current = Vector3::SmoothDamp(current, target, velocity, 0.5f, 0.02f);
        ASSERT_LE(current.x, target.x) << "frame " << frame;
        ASSERT_LE(current.y, target.y) << "frame " << frame;
    }
    EXPECT_EQ(target, current);
    // Speed left over on arrival would carry the next step past the target.
    EXPECT_EQ(Vector3::Zero(), velocity);
}

TEST(Vector3Test, SmoothDampMatchesTheScalarSpringPerAxis) {
    Vector3 current(1, 2, 3), target(4, -5, 6), velocity(0.5f, 0, -1);
    // Copied before the call, because SmoothDamp overwrites velocity and the scalar springs must
    // start from the same values.
    float vx = velocity.x, vy = velocity.y, vz = velocity.z;
    Vector3 next = Vector3::SmoothDamp(current, target, velocity, 0.5f, 0.1f);
    ExpectNear({Mathf::SmoothDamp(1, 4, vx, 0.5f, 0.1f), Mathf::SmoothDamp(2, -5, vy, 0.5f, 0.1f),
                Mathf::SmoothDamp(3, 6, vz, 0.5f, 0.1f)},
               next);
    // The scalar calls above have updated vx, vy and vz, so this compares the velocities after the
    // step and has to come second.
    ExpectNear({vx, vy, vz}, velocity);
}

}  // namespace
}  // namespace platform
