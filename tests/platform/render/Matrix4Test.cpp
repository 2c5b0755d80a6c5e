#include "platform/math/Mathf.h"
#include "platform/render/Matrix4.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

constexpr float kTolerance = 1e-4f;

Matrix4 ViewProjection(Vector3 eye, Quaternion turn, float aspect = 16.0f / 9.0f) {
    return Matrix4::Perspective(60, aspect, 0.1f, 100) * Matrix4::View(eye, turn);
}

// Where world points land for cameras placed and turned in different ways: the point the
// camera looks at is the centre of the frame; its right is the frame's right and its up the
// frame's top (left-handed world: x right, y up, z forward).
TEST(ProjectPoint, PlacesWorldPointsWhereTheCameraSeesThem) {
    struct Case {
        const char* what;
        Vector3 eye;
        Vector3 eulerDegrees;
        Vector3 point;
        float ndcX, ndcY;  // expected sign (or 0 for the centre) of the landing point
    };
    const Case cases[] = {
        {"straight ahead", {0, 0, 0}, {0, 0, 0}, {0, 0, 10}, 0, 0},
        {"ahead of a moved camera", {5, 1.7f, -50}, {0, 0, 0}, {5, 1.7f, -20}, 0, 0},
        {"to the right", {0, 0, 0}, {0, 0, 0}, {3, 0, 10}, 1, 0},
        {"to the left and above", {0, 0, 0}, {0, 0, 0}, {-3, 2, 10}, -1, 1},
        {"ahead of a camera turned right", {0, 0, 0}, {0, 90, 0}, {10, 0, 0}, 0, 0},
        {"right of a camera turned right", {0, 0, 0}, {0, 90, 0}, {10, 0, -3}, 1, 0},
        {"ahead of a camera looking down", {0, 10, 0}, {90, 0, 0}, {0, 0, 0}, 0, 0},
        {"forward seen by a camera looking down", {0, 10, 0}, {90, 0, 0}, {0, 0, 3}, 0, 1},
        {"above the centre of a camera pitched down", {0, 1.7f, 0}, {20, 0, 0}, {0, 0, 10}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectedPoint p =
            ProjectPoint(ViewProjection(c.eye, Quaternion::Euler(c.eulerDegrees)), c.point);
        ASSERT_TRUE(p.visible);
        if (c.ndcX == 0)
            EXPECT_NEAR(0, p.ndc.x, kTolerance);
        else
            EXPECT_GT(p.ndc.x * c.ndcX, 0.05f);
        if (c.ndcY == 0)
            EXPECT_NEAR(0, p.ndc.y, kTolerance);
        else
            EXPECT_GT(p.ndc.y * c.ndcY, 0.05f);
    }
}

TEST(ProjectPoint, TheFieldOfViewSpansTheFrameAndDepthRunsBetweenTheClipPlanes) {
    const Matrix4 vp = ViewProjection({0, 0, 0}, Quaternion::Identity(), 2.0f);
    // 30 degrees above the axis is the top edge of a 60 degree view; the width is twice that.
    const float up = std::tan(30 * Mathf::kDeg2Rad) * 10;
    EXPECT_NEAR(1, ProjectPoint(vp, {0, up, 10}).ndc.y, kTolerance);
    EXPECT_NEAR(-1, ProjectPoint(vp, {-2 * up, 0, 10}).ndc.x, kTolerance);
    EXPECT_NEAR(-1, ProjectPoint(vp, {0, 0, 0.1f}).ndc.z, kTolerance);
    EXPECT_NEAR(1, ProjectPoint(vp, {0, 0, 100}).ndc.z, 1e-3f);
    EXPECT_LT(ProjectPoint(vp, {0, 0, 5}).ndc.z, ProjectPoint(vp, {0, 0, 50}).ndc.z);
}

TEST(ProjectPoint, PointsBehindTheCameraOrBeyondTheFrameAreNotVisible) {
    const Matrix4 vp = ViewProjection({0, 0, 0}, Quaternion::Identity());
    EXPECT_FALSE(ProjectPoint(vp, {0, 0, -10}).visible);    // behind
    EXPECT_FALSE(ProjectPoint(vp, {0, 0, 200}).visible);    // past the far plane
    EXPECT_FALSE(ProjectPoint(vp, {0, 0, 0.01f}).visible);  // before the near plane
    EXPECT_FALSE(ProjectPoint(vp, {50, 0, 10}).visible);    // far off to the side
}

TEST(Matrix4, PlacementMatrixAgreesWithTheTransformConvention) {
    // Scale first, then rotate, then move: the same order a Transform uses for TransformPoint.
    const Quaternion turn = Quaternion::Euler(10, 90, 0);
    const Matrix4 model = Matrix4::TRS({1, 2, 3}, turn, {2, 3, 4});
    const Vector3 local{0.5f, -0.5f, 0.25f};
    const Vector3 expected = Vector3(1, 2, 3) + turn * Vector3::Scale(local, {2, 3, 4});
    const Vector3 got = model.MultiplyPoint(local);
    EXPECT_NEAR(expected.x, got.x, kTolerance);
    EXPECT_NEAR(expected.y, got.y, kTolerance);
    EXPECT_NEAR(expected.z, got.z, kTolerance);

    // The view matrix undoes the camera's own placement.
    const Vector3 back =
        Matrix4::View({1, 2, 3}, turn)
            .MultiplyPoint(Matrix4::TRS({1, 2, 3}, turn, {1, 1, 1}).MultiplyPoint(local));
    EXPECT_NEAR(local.x, back.x, kTolerance);
    EXPECT_NEAR(local.y, back.y, kTolerance);
    EXPECT_NEAR(local.z, back.z, kTolerance);
}

}  // namespace
}  // namespace platform
