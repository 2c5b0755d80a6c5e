/*
 * Pins down the rotation convention, the quaternion operations built on it and the scalar helpers
 * of Mathf. Rotations are compared by what they do to vectors, through ExpectSameRotation and the
 * ExpectNear beneath it, because a quaternion and its negation turn vectors alike. Many tests walk
 * a table of cases, and the later rotation tests lean on Euler, whose signs and order the first
 * two tests fix. The damping tests run frame loops in which the caller's velocity variable carries
 * the spring's state from one step to the next. No fixture is used, so the tests share no state
 * and may run in any order.
 */
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>

namespace platform {
namespace {

void ExpectNear(Vector3 expected, Vector3 actual, float tolerance = 1e-4f) {
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

// Two quaternions are the same rotation when they move every axis alike.
void ExpectSameRotation(Quaternion expected, Quaternion actual, float tolerance = 1e-4f) {
    // Comparing x, y, z and w directly would reject q against -q. Three perpendicular axes are
    // enough, since a rotation is linear and their images fix it completely.
    for (Vector3 axis : {Vector3::Right(), Vector3::Up(), Vector3::Forward()})
        ExpectNear(expected * axis, actual * axis, tolerance);
}

TEST(QuaternionTest, PositiveAnglesTurnTheWayTheCoordinateConventionSays) {
    struct Case {
        Quaternion rotation;
        Vector3 in, out;
    };
    // The rows with AngleAxis also cover its axis argument: one of length 3 must turn like a unit
    // axis, and a zero axis must give no turn whatever the angle. The last row checks an angle off
    // the axes: 30 degrees about y takes forward to (0.5, 0, 0.866).
    const Case cases[] = {
        {Quaternion::Euler(0, 90, 0), Vector3::Forward(), Vector3::Right()},
        {Quaternion::Euler(0, 90, 0), Vector3::Right(), Vector3::Back()},
        {Quaternion::Euler(0, -90, 0), Vector3::Forward(), Vector3::Left()},
        {Quaternion::Euler(90, 0, 0), Vector3::Forward(), Vector3::Down()},
        {Quaternion::Euler(90, 0, 0), Vector3::Up(), Vector3::Forward()},
        {Quaternion::Euler(0, 0, 90), Vector3::Up(), Vector3::Left()},
        {Quaternion::Euler(0, 0, 90), Vector3::Right(), Vector3::Up()},
        {Quaternion::AngleAxis(90, Vector3::Up() * 3.0f), Vector3::Forward(), Vector3::Right()},
        {Quaternion::AngleAxis(180, Vector3::Right()), Vector3::Up(), Vector3::Down()},
        {Quaternion::AngleAxis(45, Vector3::Zero()), Vector3::Forward(), Vector3::Forward()},
        {Quaternion::Euler(0, 30, 0),
         Vector3::Forward(),
         {std::sin(30 * Mathf::kDeg2Rad), 0, std::cos(30 * Mathf::kDeg2Rad)}},
    };
    for (const Case& c : cases) ExpectNear(c.out, c.rotation * c.in);
}

TEST(QuaternionTest, EulerAppliesZThenXThenY) {
    // z takes up to left, x leaves left alone; the other order would give forward.
    ExpectNear(Vector3::Left(), Quaternion::Euler(90, 0, 90) * Vector3::Up());
    // x takes forward to down, y leaves down alone.
    ExpectNear(Vector3::Down(), Quaternion::Euler(90, 90, 0) * Vector3::Forward());
    // z takes up to left, then y takes left to forward.
    ExpectNear(Vector3::Forward(), Quaternion::Euler(0, 90, 90) * Vector3::Up());
    // In a product the rightmost rotation acts first, so y * x * z is z, then x, then y.
    ExpectSameRotation(
        Quaternion::Euler(0, 40, 0) * Quaternion::Euler(25, 0, 0) * Quaternion::Euler(0, 0, 70),
        Quaternion::Euler(25, 40, 70));
}

TEST(QuaternionTest, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        Vector3 in, readBack;
    };
    // Negative angles and whole turns wrap, so -10 reads back as 350 and 720 as 0. An x of 300
    // stays as it is, being a tilt of -60 and so within 90 degrees of level.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{-10, -20, -30}, {350, 340, 330}},
        {{45, 270, 180}, {45, 270, 180}},
        {{0, 360, 720}, {0, 0, 0}},
        {{89, 100, 5}, {89, 100, 5}},
        {{300, 0, 359}, {300, 0, 359}},
        // x beyond 90 is the same rotation as 180 - x with y and z turned half round.
        {{120, 0, 0}, {60, 180, 180}},
    };
    for (const Case& c : cases) {
        Vector3 angles = Quaternion::Euler(c.in).EulerAngles();
        // The angles are compared as plain numbers, not modulo 360, so a zero read back as 359.999
        // would fail.
        ExpectNear(c.readBack, angles, 2e-3f);
    }
}

TEST(QuaternionTest, EulerAnglesGiveTheSameRotationBackEvenInGimbalLock) {
    // With x at 90, y and z turn about the same line and only y - z matters: (90, 30, 20) is the
    // same rotation as (90, 10, 0). At -90 it is y + z. The angles therefore need not read back as
    // they went in, and the test rebuilds the rotation from them instead.
    const Vector3 inputs[] = {
        {90, 30, 0},      {90, 30, 20},
        {-90, 10, 50},    {270, 200, 100},
        {89.99f, 45, 45}, {33, 123, 321},
        {-170, -80, 400}, {0.001f, 0, 0},
        {180, 0, 0},      {-0.001f, -0.001f, -0.001f},
    };
    for (Vector3 in : inputs) {
        Quaternion q = Quaternion::Euler(in);
        Vector3 angles = q.EulerAngles();
        for (float a : {angles.x, angles.y, angles.z}) {
            EXPECT_GE(a, 0.0f);
            // The bound is strict because a tiny negative angle plus 360 can round to exactly 360
            // in a float.
            EXPECT_LT(a, 360.0f);
        }
        ExpectSameRotation(q, Quaternion::Euler(angles), 2e-3f);
    }
}

TEST(QuaternionTest, SlerpHitsItsEndpointsAndClampsTheFactor) {
    Quaternion a = Quaternion::Euler(10, 20, 30), b = Quaternion::Euler(-40, 100, 5);
    ExpectSameRotation(a, Quaternion::Slerp(a, b, 0));
    ExpectSameRotation(b, Quaternion::Slerp(a, b, 1));
    // Factors outside 0 to 1 act as the nearer end; going on past b would be extrapolation.
    ExpectSameRotation(a, Quaternion::Slerp(a, b, -2));
    ExpectSameRotation(b, Quaternion::Slerp(a, b, 5));
    ExpectSameRotation(
        Quaternion::Euler(0, 45, 0),
        Quaternion::Slerp(Quaternion::Identity(), Quaternion::Euler(0, 90, 0), 0.5f));
    // A quarter of the way shows that the angle grows evenly. Blending the components linearly and
    // normalizing would also give 45 degrees at the middle, but about 21.6 here.
    ExpectSameRotation(
        Quaternion::Euler(0, 22.5f, 0),
        Quaternion::Slerp(Quaternion::Identity(), Quaternion::Euler(0, 90, 0), 0.25f));
}

TEST(QuaternionTest, SlerpTakesTheShorterArc) {
    // 350 to 10 degrees about y passes through 0, not 180.
    ExpectSameRotation(
        Quaternion::Identity(),
        Quaternion::Slerp(Quaternion::Euler(0, 350, 0), Quaternion::Euler(0, 10, 0), 0.5f));
    // The negated quaternion is the same rotation and must give the same path.
    Quaternion b = Quaternion::Euler(0, 90, 0);
    // The dot product with identity is now negative, about -0.707. Without flipping one sign the
    // blend would go the long way, and its middle would be -135 degrees instead of 45.
    Quaternion negated(-b.x, -b.y, -b.z, -b.w);
    ExpectSameRotation(Quaternion::Euler(0, 45, 0),
                       Quaternion::Slerp(Quaternion::Identity(), negated, 0.5f));
    // Nearly equal rotations blend without blowing up.
    ExpectSameRotation(
        Quaternion::Euler(0, 0.005f, 0),
        Quaternion::Slerp(Quaternion::Identity(), Quaternion::Euler(0, 0.01f, 0), 0.5f));
}

TEST(QuaternionTest, LookRotationMapsForwardAndKeepsUpAsCloseAsItCan) {
    struct Case {
        Vector3 forward, up;
    };
    // The inputs need be neither unit length nor perpendicular: forward may be (0, 0, -5), and up
    // may lean along forward. The last row asks for an upside-down view.
    const Case cases[] = {
        {{0, 0, 1}, {0, 1, 0}},  {{1, 0, 0}, {0, 1, 0}},      {{0, 0, -5}, {0, 1, 0}},
        {{1, 2, 3}, {0, 1, 0}},  {{-1, -1, 0.5f}, {0, 1, 0}}, {{0, 0, 1}, {1, 1, 0}},
        {{3, -1, 0}, {0, 0, 1}}, {{-1, 0, 0}, {0, -1, 0}},
    };
    for (const Case& c : cases) {
        Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        Vector3 forward = c.forward.Normalized();
        ExpectNear(forward, q * Vector3::Forward());
        // The best up is the requested one less its part along forward. For forward (1, 2, 3) and
        // up (0, 1, 0) that leaves (-1, 5, -3) / 7, which is then normalized.
        Vector3 expectedUp = Vector3::ProjectOnPlane(c.up, forward).Normalized();
        ExpectNear(expectedUp, q * Vector3::Up());
    }
    ExpectSameRotation(Quaternion::Euler(0, 90, 0), Quaternion::LookRotation(Vector3::Right()));
    ExpectSameRotation(Quaternion::Euler(0, 180, 0), Quaternion::LookRotation(Vector3::Back()));
}

TEST(QuaternionTest, LookRotationOfZeroIsIdentityAndParallelUpStillLooksForward) {
    ExpectSameRotation(Quaternion::Identity(), Quaternion::LookRotation(Vector3::Zero()));
    // With up along forward, nothing is left of it after projection, so the roll is free. The
    // checks ask only for the right forward and a usable quaternion.
    for (Vector3 forward : {Vector3::Up(), Vector3::Down() * 2.0f, Vector3::Forward()}) {
        Quaternion q = Quaternion::LookRotation(forward, forward);
        ExpectNear(forward.Normalized(), q * Vector3::Forward());
        // A rotation has unit length; a NaN from normalizing a zero vector would fail here too.
        EXPECT_NEAR(1.0f, Quaternion::Dot(q, q), 1e-5f);
    }
    // Looking straight up tips the view back, the shortest turn from forward.
    ExpectSameRotation(Quaternion::Euler(-90, 0, 0), Quaternion::LookRotation(Vector3::Up()));
}

TEST(QuaternionTest, AngleAndRotateTowards) {
    Quaternion a = Quaternion::Euler(0, 10, 0), b = Quaternion::Euler(0, 70, 0);
    EXPECT_NEAR(60, Quaternion::Angle(a, b), 1e-3f);
    EXPECT_NEAR(0, Quaternion::Angle(a, a), 1e-3f);
    EXPECT_NEAR(0, Quaternion::Angle(b, Quaternion(-b.x, -b.y, -b.z, -b.w)), 1e-3f);
    // The cosine of half this angle is within 1e-7 of 1, about the last digit of a float, so the
    // arccosine of a float dot product would miss this tolerance.
    EXPECT_NEAR(0.05f, Quaternion::Angle(a, Quaternion::Euler(0, 10.05f, 0)), 2e-3f);
    // The limit is in degrees: 15 from yaw 10 towards 70 gives 25, and 500 stops at the target, 60
    // away.
    ExpectSameRotation(Quaternion::Euler(0, 25, 0), Quaternion::RotateTowards(a, b, 15));
    ExpectSameRotation(b, Quaternion::RotateTowards(a, b, 500));
    ExpectSameRotation(a, Quaternion::RotateTowards(a, b, 0));
}

TEST(QuaternionTest, InverseUndoesARotation) {
    Quaternion q = Quaternion::Euler(30, -60, 15);
    Vector3 v(1, 2, 3);
    ExpectNear(v, Quaternion::Inverse(q) * (q * v));
    ExpectSameRotation(Quaternion::Identity(), q * Quaternion::Inverse(q));
}

TEST(MathfTest, ClampLerpAndInverseLerp) {
    EXPECT_EQ(2.0f, Mathf::Clamp(5.0f, -1.0f, 2.0f));
    EXPECT_EQ(-1.0f, Mathf::Clamp(-5.0f, -1.0f, 2.0f));
    EXPECT_EQ(3, Mathf::Clamp(7, 0, 3));
    EXPECT_EQ(0.0f, Mathf::Clamp01(-0.5f));
    EXPECT_FLOAT_EQ(7.5f, Mathf::Lerp(5, 10, 0.5f));
    // The factor is clamped to 1, so the result is 10 and not 15.
    EXPECT_EQ(10.0f, Mathf::Lerp(5, 10, 2));
    EXPECT_FLOAT_EQ(0.25f, Mathf::InverseLerp(10, 20, 12.5f));
    EXPECT_EQ(1.0f, Mathf::InverseLerp(10, 20, 30));
    // An empty range would divide 0 by 0; the answer expected is 0.
    EXPECT_EQ(0.0f, Mathf::InverseLerp(4, 4, 4));
}

TEST(MathfTest, MoveTowardsNeverOvershoots) {
    EXPECT_FLOAT_EQ(1.5f, Mathf::MoveTowards(1, 10, 0.5f));
    EXPECT_FLOAT_EQ(0.5f, Mathf::MoveTowards(1, -10, 0.5f));
    // The target is 0.2 away, less than the step of 0.5, so the result is the target itself and
    // not 10.3.
    EXPECT_EQ(10.0f, Mathf::MoveTowards(9.8f, 10, 0.5f));
    EXPECT_EQ(-10.0f, Mathf::MoveTowards(-9.8f, -10, 0.5f));
}

TEST(MathfTest, DeltaAngleIsTheShortestSignedDifference) {
    struct Case {
        float current, target, delta;
    };
    // Results lie above -180 and up to 180, so a half turn reads positive: 540 is 180. From -170
    // to 170 the plain difference is 340, which becomes -20.
    const Case cases[] = {
        {0, 90, 90},   {350, 10, 20},   {10, 350, -20},   {0, 180, 180},
        {0, 540, 180}, {720, -30, -30}, {-170, 170, -20}, {45, 45, 0},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.delta, Mathf::DeltaAngle(c.current, c.target), 1e-4f);
}

// Against the exact critically damped spring, x'' = -w^2 x - 2w x' with w = 2 / smoothTime,
// whose solution is x(t) = (x0 + (v0 + w x0) t) e^(-w t): the engine's closed form only
// approximates e^(-w dt), so it agrees to a fraction of a percent over whole runs of steps.
TEST(MathfTest, SmoothDampFollowsTheExactCriticallyDampedSpring) {
    struct Case {
        float from, to, startVelocity, smoothTime, dt;
        int steps;
    };
    const Case cases[] = {
        {0, 10, 0, 0.3f, 1.0f / 60, 30},  // from rest, half a second of frames
        {5, -1, 4, 0.5f, 0.02f, 50},      // first carried away from the target, then back
        {0, 1, 0, 1.0f, 0.5f, 1},         // one long step (w dt = 1)
    };
    for (const Case& c : cases) {
        float value = c.from, velocity = c.startVelocity;
        for (int i = 0; i < c.steps; ++i)
            value = Mathf::SmoothDamp(value, c.to, velocity, c.smoothTime, c.dt);
        const double w = 2.0 / c.smoothTime, t = double(c.dt) * c.steps;
        const double x0 = double(c.from) - c.to, v0 = c.startVelocity;
        // For the single long step w t = 1, so the value should be 1 - 2 / e, about 0.264, and the
        // velocity 2 / e, about 0.736.
        const double decay = std::exp(-w * t);
        const double exactValue = c.to + (x0 + (v0 + w * x0) * t) * decay;
        const double exactVelocity = (v0 - w * (v0 + w * x0) * t) * decay;
        // The allowance grows with the size of the motion: from 0 to 10 at rest it is 0.02.
        // Multiplying by w turns it into a velocity.
        const double tolerance = 2e-3 * (std::abs(x0) + std::abs(v0) * c.smoothTime);
        EXPECT_NEAR(exactValue, value, tolerance) << c.from << " to " << c.to;
        EXPECT_NEAR(exactVelocity, velocity, tolerance * w) << c.from << " to " << c.to;
    }
}

TEST(MathfTest, SmoothDampConvergesWithoutOvershoot) {
    struct Case {
        float from, to, startVelocity, smoothTime, dt;
    };
    // The hard cases are a start rushing at the target, a smooth time of zero, a step ten times
    // the smooth time and a start moving away.
    const Case cases[] = {
        {0, 10, 0, 0.3f, 1.0f / 60}, {10, -4, 0, 0.1f, 1.0f / 30}, {0, 1, 50, 0.5f, 0.02f},
        {5, 6, 0, 0, 0.016f},        {0, 100, 0, 0.05f, 0.5f},     {-3, -1, -20, 0.2f, 0.1f},
    };
    for (const Case& c : cases) {
        float current = c.from, velocity = c.startVelocity;
        bool below = c.from < c.to;
        for (int frame = 0; frame < 2000; ++frame) {
            current = Mathf::SmoothDamp(current, c.to, velocity, c.smoothTime, c.dt);
            // Only the side of the target counts, so a value that first moves away is still
            // allowed.
            ASSERT_TRUE(below ? current <= c.to : current >= c.to) << "frame " << frame;
        }
        EXPECT_NEAR(c.to, current, 1e-3f);
    }
}

TEST(MathfTest, SmoothDampStaysPutOnAZeroStepAndAtTheTarget) {
    float velocity = 3;
    EXPECT_EQ(2.0f, Mathf::SmoothDamp(2, 8, velocity, 0.3f, 0));
    EXPECT_EQ(3.0f, velocity);
    velocity = 0;
    // Dividing the movement by the step would be 0 / 0 here, and a NaN velocity would fail the
    // next check.
    EXPECT_EQ(8.0f, Mathf::SmoothDamp(8, 8, velocity, 0.3f, 0));
    EXPECT_EQ(0.0f, velocity);
    EXPECT_EQ(8.0f, Mathf::SmoothDamp(8, 8, velocity, 0.3f, 1.0f / 60));
    EXPECT_EQ(0.0f, velocity);
}

TEST(MathfTest, SmoothDampAngleGoesTheShortWayRound) {
    float current = 350, velocity = 0;
    for (int frame = 0; frame < 600; ++frame) {
        float next = Mathf::SmoothDampAngle(current, 10, velocity, 0.2f, 1.0f / 60);
        EXPECT_GE(next, current);  // up through 360, never back down through 180
        current = next;
    }
    // The angle is not wrapped and settles near 370, so it must be compared with 10 as an angle.
    EXPECT_NEAR(0, Mathf::DeltaAngle(current, 10), 1e-3f);
}

TEST(MathfTest, ApproximatelyToleratesRoundingOnly) {
    EXPECT_TRUE(Mathf::Approximately(0.1f + 0.2f, 0.3f));
    // The tolerance grows with the values: 0.5 in a million is a relative 5e-7. Near zero a small
    // absolute one takes over, which accepts 1e-7 but not 1e-4.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_TRUE(Mathf::Approximately(0, 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    EXPECT_FALSE(Mathf::Approximately(0, 1e-4f));
}

}  // namespace
}  // namespace platform
