/*
 * Checks the generated street grid from both sides: the boxes that fill its blocks, as plain data
 * and as colliders in a world, and the walkable spots on its streets. The grid repeats every 20 m
 * from -100 to 100 on x and z. A street reaches 2.5 m to either side of its centre line and a
 * block begins 3 m from it, which leaves half a metre between the two. Repeatability is tested by
 * generating twice and comparing.
 */
#include "content/StreetGrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "support/TestWorld.h"

// The seeded street grid the stress scenes stand on: boxes only in the blocks, spots only on
// the streets, the same every time.
namespace content {
namespace {

using platform::Vector3;

TEST(StreetGrid, BoxesStandOnTheGroundInsideTheBlocksLeavingTheStreetsClear) {
    const std::vector<StreetGrid::Box> boxes = StreetGrid::Boxes(3000);
    // One more than asked for, because the ground comes first at index 0; the loop below therefore
    // starts at 1.
    ASSERT_EQ(boxes.size(), 3001u);
    EXPECT_EQ(boxes[0].center, Vector3(0, -0.5f, 0));  // the ground, its top at 0
    EXPECT_EQ(boxes[0].halfExtents, Vector3(100, 0.5f, 100));
    // A block runs from 3 m past one street's centre line to 3 m short of the next.
    const auto inBlock = [](float centre, float half) {
        // For a centre of 10, floor(110 / 20) is 5, so the block starts at -97 + 100 = 3 and ends
        // at 17. The 1e-3 allows for float rounding.
        const float start = -97 + 20 * std::floor((centre + 100) / 20);
        return centre - half >= start - 1e-3f && centre + half <= start + 14 + 1e-3f;
    };
    for (std::size_t i = 1; i < boxes.size(); ++i) {
        const StreetGrid::Box& b = boxes[i];
        SCOPED_TRACE(i);
        EXPECT_TRUE(inBlock(b.center.x, b.halfExtents.x));
        EXPECT_TRUE(inBlock(b.center.z, b.halfExtents.z));
        // A centre as high as the half height puts the underside at 0, on top of the ground. The
        // two limits below make the boxes 1 to 8 m tall.
        EXPECT_FLOAT_EQ(b.center.y, b.halfExtents.y);
        EXPECT_GE(b.halfExtents.y, 0.5f);
        EXPECT_LE(b.halfExtents.y, 4);
    }
    // Fewer boxes are the first of more: the scene at 1,000 boxes is part of the one at 10,000.
    const std::vector<StreetGrid::Box> fewer = StreetGrid::Boxes(10);
    for (std::size_t i = 0; i < fewer.size(); ++i) EXPECT_EQ(fewer[i].center, boxes[i].center);
}

TEST(StreetGrid, TheSceneryHoldsEveryBoxAsAStaticCollider) {
    testsupport::TestWorld test;
    platform::GameObject* scenery = StreetGrid::BuildScenery(test.world(), 20);
    const std::vector<StreetGrid::Box> boxes = StreetGrid::Boxes(20);
    // The children must match the boxes in number, ground included, before the loop pairs them by
    // index.
    ASSERT_EQ(scenery->transform().ChildCount(), static_cast<int>(boxes.size()));
    for (int i = 0; i < scenery->transform().ChildCount(); ++i) {
        const platform::Transform& box = scenery->transform().Child(i);
        const auto* collider = box.gameObject().GetComponent<platform::BoxCollider>();
        ASSERT_NE(collider, nullptr);
        EXPECT_EQ(box.Position(), boxes[static_cast<std::size_t>(i)].center);
        // The collider holds full edge lengths, the box half of them.
        EXPECT_EQ(collider->size, boxes[static_cast<std::size_t>(i)].halfExtents * 2);
    }
}

TEST(StreetGrid, StreetsAreTheFiveMetresAboutEachCentreLine) {
    // The edges belong to the street: -97.5 is 2.5 m from the line at -100 and counts, -97.4 is
    // 2.6 m away and does not.
    const struct {
        float v;
        bool onStreet;
    } cases[] = {{-100, true},   {-97.5f, true}, {-97.4f, false}, {-90, false},
                 {-82.5f, true}, {0, true},      {2.5f, true},    {2.6f, false},
                 {10, false},    {97.5f, true},  {100, true}};
    for (const auto& c : cases) EXPECT_EQ(StreetGrid::OnStreet(c.v), c.onStreet) << c.v;
}

TEST(StreetGrid, SpotsAreOnTheStreetsInRangeOfTheStartApartAndRepeat) {
    const Vector3 start(-40, 0, -40);
    // Two generators from one start, drawn in step below, must give the same spots in the same
    // order.
    StreetGrid::Spots spots(start), again(start);
    std::vector<Vector3> drawn;
    for (int i = 0; i < 400; ++i) {
        const Vector3 at = spots.Next();
        SCOPED_TRACE(i);
        EXPECT_TRUE(StreetGrid::OnStreet(at.x) || StreetGrid::OnStreet(at.z));
        EXPECT_EQ(at.y, 0);
        const float fromStart = std::hypot(at.x - start.x, at.z - start.z);
        EXPECT_GE(fromStart, 10);
        EXPECT_LE(fromStart, 90);
        // Each new spot is measured against all earlier ones, not just the last.
        for (const Vector3& other : drawn)
            ASSERT_GE(std::hypot(other.x - at.x, other.z - at.z), 1.5f);
        EXPECT_EQ(again.Next(), at);
        drawn.push_back(at);
    }
}

}  // namespace
}  // namespace content
