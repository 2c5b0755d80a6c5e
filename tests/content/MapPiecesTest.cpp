#include "content/MapPieces.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/physics/PhysicsTestSupport.h"

// The map pieces as colliders: doors and windows are gaps where they are said to be and the
// walls are whole elsewhere, and stairs, ramps and decks carry a walking character to the top.
namespace content {
namespace {

using platform::Quaternion;
using platform::Vector3;

class MapPiecesTest : public testing::Test {
protected:
    std::unique_ptr<platform::physicstest::PhysicsWorld> w =
        std::make_unique<platform::physicstest::PhysicsWorld>();

    // A new, empty world in place of the last.
    void Reset() {
        w.reset();
        w = std::make_unique<platform::physicstest::PhysicsWorld>();
    }
    // The solid boxes as the mission scenes make them: a unit box collider, scaled.
    void Make(const std::vector<SceneryBox>& boxes) {
        for (const SceneryBox& box : boxes) {
            if (!box.solid) continue;
            w->Object("Part", box.center, box.rotation, box.size)
                ->AddComponent<platform::BoxCollider>();
        }
    }
    bool Blocked(Vector3 from, Vector3 to) { return platform::Physics::Linecast(from, to); }
    // A character walking at velocity with gravity for seconds; returns where its feet end.
    Vector3 Walk(Vector3 start, Vector3 velocity, float seconds) {
        platform::CharacterController* body = w->Character(start);
        body->stepOffset = 0.35f;  // as the player's
        float fall = 0;
        const int frames = static_cast<int>(std::lround(seconds * 60));
        for (int i = 0; i < frames; ++i) {
            w->world.Step(platform::physicstest::kFrame);
            const float dt = w->world.DeltaTime();
            if (body->IsGrounded()) fall = 0;
            fall += 9.81f * dt;
            body->Move({velocity.x * dt, -fall * dt, velocity.z * dt});
        }
        return body->transform().Position();
    }
};

TEST_F(MapPiecesTest, AWallIsOpenOnlyWhereItsGapsAre) {
    std::vector<SceneryBox> boxes;
    // Along +x from the origin: a door, a window, and a door hanging over the far end.
    AddWall({{0, 0, 0},
             {10, 0, 0},
             3,
             0.3f,
             Material::Concrete,
             {{2, 1.6f, 0, 2.2f}, {6, 1.4f, 1, 2.2f}, {9.8f, 1, 0, 2.2f}}},
            boxes);
    for (const SceneryBox& box : boxes) {
        EXPECT_GT(box.size.x * box.size.y * box.size.z, 0);
        EXPECT_GE(box.center.x - box.size.z / 2, -1e-4f);  // the wall runs along its local z
        EXPECT_LE(box.center.x + box.size.z / 2, 10 + 1e-4f);
    }
    Make(boxes);
    struct Case {
        const char* what;
        float x, y;
        bool open;
    } cases[] = {
        {"through the door", 2, 1, true},           {"above the door", 2, 2.6f, false},
        {"beside the door", 0.9f, 1, false},        {"through the window", 6, 1.6f, true},
        {"under the window", 6, 0.5f, false},       {"above the window", 6, 2.6f, false},
        {"between them", 4, 1.5f, false},           {"the door at the end", 9.6f, 1, true},
        {"the wall's first metre", 0.3f, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(!Blocked({c.x, c.y, -1}, {c.x, c.y, 1}), c.open);
    }
}

TEST_F(MapPiecesTest, ABuildingsDoorsAndWindowsOpenOnTheirSideAndStoreyEvenWhenTurned) {
    Building b;
    b.center = {20, 0, 5};
    b.width = 12;
    b.depth = 14;
    b.yawDegrees = 90;
    b.storeys = 2;
    b.openings = {{Side::South, 2},           {Side::North, -3, true},
                  {Side::West, 1, true},      {Side::East, -5.5f},
                  {Side::South, -3, true, 1}, {Side::North, 2.5f, false, 0, 4}};
    // Its steps run along the east wall from offset -3.8 up to the landing at 2.5 to 5.5.
    b.stairs = {{Side::East, 4}};
    std::vector<SceneryBox> boxes;
    AddBuilding(b, boxes);
    Make(boxes);
    const Quaternion turn = Quaternion::Euler(0, b.yawDegrees, 0);
    auto world = [&](Vector3 local) { return b.center + turn * local; };
    // A short line across the wall at the opening's middle, at a door's or window's middle
    // height; along moves it that far along the side.
    auto across = [&](Side side, float offset, int storey, bool window, float along) {
        const float y = FloorHeight(storey) + (window ? 1.6f : 1.0f);
        Vector3 point, normal;
        switch (side) {
            case Side::North:
                point = {offset + along, y, b.depth / 2}, normal = {0, 0, 1};
                break;
            case Side::South:
                point = {offset + along, y, -b.depth / 2}, normal = {0, 0, -1};
                break;
            case Side::East:
                point = {b.width / 2, y, offset + along}, normal = {1, 0, 0};
                break;
            case Side::West:
                point = {-b.width / 2, y, offset + along}, normal = {-1, 0, 0};
                break;
        }
        return std::pair{world(point + normal * 0.6f), world(point - normal * 0.9f)};
    };
    std::vector<Opening> openings = b.openings;
    openings.push_back({Side::East, 4, false, 1});  // the stairs' door
    for (const Opening& o : openings) {
        SCOPED_TRACE("side " + std::to_string(static_cast<int>(o.side)) + " offset " +
                     std::to_string(o.offset) + " storey " + std::to_string(o.storey));
        auto [outside, inside] = across(o.side, o.offset, o.storey, o.window, 0);
        EXPECT_FALSE(Blocked(outside, inside)) << "the opening is closed";
        auto [besideOut, besideIn] = across(o.side, o.offset, o.storey, o.window,
                                            (o.width > 0 ? o.width : kDoorWidth) / 2 + 0.3f);
        EXPECT_TRUE(Blocked(besideOut, besideIn)) << "the wall beside it is open";
        auto [otherOut, otherIn] = across(o.side, o.offset, 1 - o.storey, o.window, 0);
        EXPECT_TRUE(Blocked(otherOut, otherIn)) << "the other storey is open there";
    }
    // The upper floor lies under its point, a storey up.
    platform::RaycastHit hit;
    const Vector3 upstairs = UpperFloorPoint(b);
    ASSERT_TRUE(platform::Physics::Raycast(upstairs + Vector3{0, 1, 0}, Vector3::Down(), hit, 2));
    EXPECT_NEAR(hit.point.y, FloorHeight(1), 1e-3f);
}

TEST_F(MapPiecesTest, StairsRampsDecksAndOutsideStairsCarryACharacterToTheTop) {
    struct Case {
        const char* what;
        std::vector<SceneryBox> boxes;
        Vector3 start, velocity;
        float seconds, top;
    };
    std::vector<Case> cases;
    {
        Case c{"stairs turned to face +x", {}, {-1, 0, 5}, {2.5f, 0, 0}, 3.9f, FloorHeight(1)};
        AddStairs({{0, 0, 5}, 90, FloorHeight(1), 2, 3}, c.boxes);
        cases.push_back(c);
    }
    {
        Case c{"a ramp", {}, {0, 0, -1}, {0, 0, 2.5f}, 2.2f, 1.2f};
        AddRamp({{0, 0, 0}, 0, 1.2f, 3.5f, 3, Material::Concrete}, c.boxes);
        // what it climbs onto
        c.boxes.push_back({{0, 0.6f, 5.5f}, {4, 1.2f, 4}, Material::Concrete});
        cases.push_back(c);
    }
    {
        Case c{"a tower's deck, from its open side", {}, {0, 0, -11}, {0, 0, 2.5f}, 4.5f, 4.5f};
        AddPlatform({{0, 0, 0}, 4, 4, 4.5f, Side::South, true, Material::Wood}, c.boxes);
        cases.push_back(c);
    }
    {
        // Along the east wall of a building at the origin (10 x 12) to the landing at offset 2.
        Case c{"a building's outside stairs", {}, {6.5f, 0, -8}, {0, 0, 2.5f}, 4, FloorHeight(1)};
        Building b;
        b.width = 10;
        b.depth = 12;
        b.storeys = 2;
        b.stairs = {{Side::East, 2}};
        AddBuilding(b, c.boxes);
        cases.push_back(c);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        w->Floor(0, 60);
        Make(c.boxes);
        const Vector3 end = Walk(c.start, c.velocity, c.seconds);
        EXPECT_NEAR(end.y, c.top, 0.05f)
            << "ended at (" << end.x << ", " << end.y << ", " << end.z << ")";
    }
}

}  // namespace
}  // namespace content
