/*
 * Checks the scene-level physics queries against answers worked out by hand. A table of cases
 * drives one parameterised test: each case builds its own world, runs one kind of query and
 * compares hit, distance, normal and point. The fixture tests then use a fixed row of colliders to
 * check ordering, triggers, enabling, destruction, moves and the query counter, and two last tests
 * cover ignored pairs and copies. The Physics functions take no world argument, so each test keeps
 * its PhysicsWorld alive while it queries.
 */
#include "platform/physics/Physics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "platform/physics/PhysicsTestSupport.h"

namespace platform {
namespace {

using physicstest::ExpectNear;
using physicstest::PhysicsWorld;

// Selects which Physics calls the table test makes, and so how it reads direction, maxDistance,
// radius and point.
enum class Query { Ray, Line, Sphere };

// One query against one collider. For a line the segment runs from origin to
// origin + direction; for the others the direction need not be unit length.
struct QueryCase {
    // Also becomes the test's name once everything but letters and digits is dropped, so two cases
    // must differ in more than punctuation or spacing.
    const char* name;
    // Runs inside the test body on a fresh world, so no case sees another's colliders.
    std::function<void(PhysicsWorld&)> build;
    Query query;
    Vector3 origin;
    Vector3 direction;
    // The limit is inclusive: a face 4 m away is hit with a limit of 4 and missed with 3.99. Line
    // cases ignore this field and pass 0, since their direction carries the length.
    float maxDistance;
    // When false, the distance, normal and point of the case are not compared.
    bool hits = false;
    float distance = 0;
    Vector3 normal = {};
    // Compared on each sphere cast that hits, so such a case must fill it in; left at its default
    // it would be checked as the world origin. Line cases derive theirs as rays do.
    Vector3 point = {};  // checked when the case gives one (rays derive theirs)
    // Used by sphere casts only. The table fills fields by position, so ray cases that need a mask
    // spell out an empty point and 0.5 just to reach it.
    float radius = 0.5f;
    // One bit per layer; a collider is considered only when the bit of its layer is set.
    std::uint32_t mask = Layers::kDefaultRaycast;
};

constexpr float kInf = Physics::kInfinity;
// Unit length, so from z = 0 the distance of a hit equals the z of the surface met.
const Vector3 kZ(0, 0, 1);

// A 2 m cube centred at (0, 0, 5): faces at z = 4 and 6, x and y = +-1.
void UnitBox(PhysicsWorld& w) {
    // With a sphere of radius 0.5 sent along z at x = 1.4, the centre passes 0.4 beside the edge
    // at x = 1. Contact comes sqrt(0.25 - 0.16) = 0.3 before the face plane, at a distance of 3.7,
    // with normal (0.4, -0.3) / 0.5 = (0.8, -0.6) in x and z. Over a corner with 0.3 on both axes,
    // 0.25 - 0.18 leaves sqrt(0.07).
    w.Box({0, 0, 5}, {2, 2, 2});
}
// A sphere of radius 1 at (0, 0, 5).
void UnitSphere(PhysicsWorld& w) {
    // A ray at x = 1 only grazes the sphere, at its widest point z = 5, and that counts as a hit;
    // at x = 1.001 it misses.
    w.Sphere({0, 0, 5}, 1);
}
// A capsule at (0, 0, 5), radius 0.5, 3 m tall: its core runs from y = -1 to 1.
void UprightCapsule(PhysicsWorld& w) {
    // The height includes both round ends: half of 3 less the radius 0.5 leaves 1 of core each
    // way. A ray at y = 1.4 is 0.4 above the core's end, so it meets the cap sqrt(0.25 - 0.16) =
    // 0.3 before z = 5, at 4.7, with normal (0.8, -0.6) in y and z.
    w.Capsule({0, 0, 5}, 0.5f, 3);
}

// Rows give their fields in QueryCase order and may stop early, leaving the rest at their
// defaults. Several rules recur for all shapes tried: a query that starts inside or touching a
// shape hits at distance 0 with a normal opposite to its direction, grazing contact counts as a
// hit, and a query with no length or no direction finds nothing, even from inside.
std::vector<QueryCase> Cases() {
    // About 0.707, the x and z parts of a unit vector at 45 degrees; the turned-box cases use it
    // for normals and points.
    const float s = std::sqrt(0.5f);
    return {
        // ---- boxes ----
        {"box head on", UnitBox, Query::Ray, {0, 0, 0}, kZ, kInf, true, 4, {0, 0, -1}},
        {"box, direction not unit",
         UnitBox,
         Query::Ray,
         {0, 0, 0},
         {0, 0, 7},
         kInf,
         true,
         4,
         {0, 0, -1}},
        {"box beyond the distance", UnitBox, Query::Ray, {0, 0, 0}, kZ, 3.99f, false},
        {"box exactly at the distance", UnitBox, Query::Ray, {0, 0, 0}, kZ, 4, true, 4, {0, 0, -1}},
        {"box grazed along its side face",
         UnitBox,
         Query::Ray,
         {1, 0, 0},
         kZ,
         kInf,
         true,
         4,
         {0, 0, -1}},
        {"box missed by a millimetre", UnitBox, Query::Ray, {1.001f, 0, 0}, kZ, kInf, false},
        {"box along an edge", UnitBox, Query::Ray, {1, 1, 0}, kZ, kInf, true, 4, {0, 0, -1}},
        {"box from inside", UnitBox, Query::Ray, {0.5f, 0, 5}, kZ, kInf, true, 0, {0, 0, -1}},
        {"box from its surface",
         UnitBox,
         Query::Ray,
         {0, 0, 4},
         {0, 0, -1},
         kInf,
         true,
         0,
         {0, 0, 1}},
        {"box behind the ray", UnitBox, Query::Ray, {0, 0, 0}, {0, 0, -1}, kInf, false},
        {"box, zero direction", UnitBox, Query::Ray, {0, 0, 0}, {0, 0, 0}, kInf, false},
        {"box, zero length from inside", UnitBox, Query::Ray, {0, 0, 5}, kZ, 0, false},
        {"box from the side",
         UnitBox,
         Query::Ray,
         {10, 0.5f, 5.5f},
         {-1, 0, 0},
         kInf,
         true,
         9,
         {1, 0, 0}},
        {"box from below, slanted",
         UnitBox,
         Query::Ray,
         {0, -3, 2.5f},
         {0, 1, 1},
         kInf,
         true,
         2 * std::sqrt(2.0f),
         {0, -1, 0}},
        {"box scaled by its object",
         [](PhysicsWorld& w) {
             // The size is multiplied by the object's scale: 0.5 by (4, 2, 2) makes a box of 2 x 1
             // x 1. Its +x face is then at x = 1, and the ray from x = 10 travels 9.
             w.Object("Scaled", {0, 0, 5}, {}, {4, 2, 2})
                 ->AddComponent<BoxCollider>([](BoxCollider& b) {
                     b.size = {0.5f, 0.5f, 0.5f};
                 });
         },
         Query::Ray,
         {10, 0, 5},
         {-1, 0, 0},
         kInf,
         true,
         9,
         {1, 0, 0}},
        {"box turned 45 degrees",
         [](PhysicsWorld& w) {
             // Turned by 45 degrees, the box points an edge at the ray, at z = -sqrt(2). At x =
             // 0.5 the slanted face lies 0.5 further back, at about z = -0.914, so the ray from z
             // = -10 travels about 9.086.
             w.Box({0, 0, 0}, {2, 2, 2}, {0, 45, 0});
         },
         Query::Ray,
         {0.5f, 0, -10},
         kZ,
         kInf,
         true,
         10 + 0.5f - std::sqrt(2.0f),
         {s, 0, -s}},
        {"box stretched and turned by its parent",
         [](PhysicsWorld& w) {
             // The quarter turn lays the child's z axis along world x, where its scale of 3 is
             // doubled by the parent. A collider of default size 1 is then 6 long in x with a face
             // at x = 3, which gives 10 - 3 = 7. Applying scale and turn in the wrong order would
             // stretch the wrong axis.
             GameObject* parent = w.Object("Parent", {0, 0, 5}, {0, 90, 0}, {2, 2, 2});
             GameObject* child = w.world.CreateObject("Child", parent);
             // Set before the collider is added, because a collider that is not marked as moving
             // has to be told of later changes to its placement.
             child->transform().SetLocalScale({1, 1, 3});
             child->AddComponent<BoxCollider>();
         },
         Query::Ray,
         {10, 0, 5},
         {-1, 0, 0},
         kInf,
         true,
         7,
         {1, 0, 0}},
        {"box on a layer outside the mask",
         [](PhysicsWorld& w) {
             // The mask of this case has every bit except 5, so the ray passes a box it would
             // otherwise hit at 4.
             w.Box({0, 0, 5}, {2, 2, 2}, {}, 5);
         },
         Query::Ray,
         {0, 0, 0},
         kZ,
         kInf,
         false,
         0,
         {},
         {},
         0.5f,
         ~Layers::Bit(5)},
        {"box on the ignore-ray-cast layer, default mask",
         [](PhysicsWorld& w) {
             w.Box({0, 0, 5}, {2, 2, 2}, {}, Layers::kIgnoreRaycast);
         },
         Query::Ray,
         {0, 0, 0},
         kZ,
         kInf,
         false},
        {"box on the ignore-ray-cast layer, every layer",
         [](PhysicsWorld& w) {
             // The same scene as the case before, with only the mask changed: the default mask is
             // what hides this layer, so naming every layer brings the box back.
             w.Box({0, 0, 5}, {2, 2, 2}, {}, Layers::kIgnoreRaycast);
         },
         Query::Ray,
         {0, 0, 0},
         kZ,
         kInf,
         true,
         4,
         {0, 0, -1},
         {},
         0.5f,
         Layers::kAll},
        {"box on layer 31",
         [](PhysicsWorld& w) {
             // The last layer uses the top bit of the 32-bit mask, the one that signed arithmetic
             // would treat as a sign.
             w.Box({0, 0, 5}, {2, 2, 2}, {}, 31);
         },
         Query::Ray,
         {0, 0, 0},
         kZ,
         kInf,
         true,
         4,
         {0, 0, -1},
         {},
         0.5f,
         Layers::Bit(31)},

        // ---- spheres ----
        {"sphere head on", UnitSphere, Query::Ray, {0, 0, 0}, kZ, kInf, true, 4, {0, 0, -1}},
        {"sphere, tangent ray", UnitSphere, Query::Ray, {1, 0, 0}, kZ, kInf, true, 5, {1, 0, 0}},
        {"sphere missed by a millimetre", UnitSphere, Query::Ray, {1.001f, 0, 0}, kZ, kInf, false},
        {"sphere from inside", UnitSphere, Query::Ray, {0, 0.5f, 5}, kZ, kInf, true, 0, {0, 0, -1}},
        {"sphere grown by its object's largest scale",
         [](PhysicsWorld& w) {
             // A sphere stays round under uneven scale by taking the largest factor: radius 1
             // becomes 2, so the surface is met at 5 - 2 = 3.
             w.Object("Scaled", {0, 0, 5}, {}, {1, 2, 1})
                 ->AddComponent<SphereCollider>([](SphereCollider& c) { c.radius = 1; });
         },
         Query::Ray,
         {0, 0, 0},
         kZ,
         kInf,
         true,
         3,
         {0, 0, -1}},

        // ---- capsules ----
        {"capsule side on",
         UprightCapsule,
         Query::Ray,
         {0, 0, 0},
         kZ,
         kInf,
         true,
         4.5f,
         {0, 0, -1}},
        {"capsule from above",
         UprightCapsule,
         Query::Ray,
         {0, 10, 5},
         {0, -1, 0},
         kInf,
         true,
         8.5f,
         {0, 1, 0}},
        {"capsule, tangent to its side",
         UprightCapsule,
         Query::Ray,
         {0.5f, 0, 0},
         kZ,
         kInf,
         true,
         5,
         {1, 0, 0}},
        {"capsule missed by a centimetre",
         UprightCapsule,
         Query::Ray,
         {0.51f, 0, 0},
         kZ,
         kInf,
         false},
        {"capsule's rounded end",
         UprightCapsule,
         Query::Ray,
         {0, 1.4f, 0},
         kZ,
         kInf,
         true,
         4.7f,
         {0, 0.8f, -0.6f}},
        {"capsule passed just over its end",
         UprightCapsule,
         Query::Ray,
         {0, 1.501f, 0},
         kZ,
         kInf,
         false},
        {"capsule lying on its side",
         [](PhysicsWorld& w) {
             // The core now lies along x from -1 to 1. The ray at x = 1.2 passes 0.2 beyond its
             // end and meets the round cap at y = sqrt(0.25 - 0.04) = sqrt(0.21), so it travels 10
             // - 0.458 = 9.542, and the normal is (0.2, 0.458) / 0.5.
             w.Capsule({0, 0, 5}, 0.5f, 3, {0, 0, 90});
         },
         Query::Ray,
         {1.2f, 10, 5},
         {0, -1, 0},
         kInf,
         true,
         10 - std::sqrt(0.21f),
         {0.4f, std::sqrt(0.21f) / 0.5f, 0}},
        {"capsule from inside",
         UprightCapsule,
         Query::Ray,
         {0, 1.2f, 5},
         {1, 0, 0},
         kInf,
         true,
         0,
         {-1, 0, 0}},

        // ---- line casts ----
        {"line ending short of a box", UnitBox, Query::Line, {0, 0, 0}, {0, 0, 3.9f}, 0, false},
        {"line through a box", UnitBox, Query::Line, {0, 0, 0}, {0, 0, 10}, 0, true, 4, {0, 0, -1}},
        {"line ending on a box's face",
         UnitBox,
         Query::Line,
         {0, 0, 0},
         {0, 0, 4},
         0,
         true,
         4,
         {0, 0, -1}},
        {"line of no length inside a box", UnitBox, Query::Line, {0, 0, 5}, {0, 0, 0}, 0, false},
        {"line through a capsule",
         UprightCapsule,
         Query::Line,
         {0, 0, 10},
         {0, 0, -10},
         0,
         true,
         4.5f,
         {0, 0, 1}},

        // ---- sphere casts (radius 0.5 unless given) ----
        {"sphere cast at a box face",
         UnitBox,
         Query::Sphere,
         {0, 0, 0},
         kZ,
         kInf,
         true,
         3.5f,
         {0, 0, -1},
         {0, 0, 4}},
        {"sphere cast, direction not unit",
         UnitBox,
         Query::Sphere,
         {0, 0, 0},
         {0, 0, 5},
         kInf,
         true,
         3.5f,
         {0, 0, -1},
         {0, 0, 4}},
        {"sphere cast round a box edge",
         UnitBox,
         Query::Sphere,
         {1.4f, 0, 0},
         kZ,
         kInf,
         true,
         3.7f,
         {0.8f, 0, -0.6f},
         {1, 0, 4}},
        {"sphere cast grazing a box's side",
         UnitBox,
         Query::Sphere,
         {1.5f, 0, 0},
         kZ,
         kInf,
         true,
         4,
         {1, 0, 0},
         {1, 0, 4}},
        {"sphere cast passing a box", UnitBox, Query::Sphere, {1.501f, 0, 0}, kZ, kInf, false},
        {"sphere cast round a box corner",
         UnitBox,
         Query::Sphere,
         {1.3f, 1.3f, 0},
         kZ,
         kInf,
         true,
         4 - std::sqrt(0.07f),
         {0.6f, 0.6f, -std::sqrt(0.07f) / 0.5f},
         {1, 1, 4}},
        {"sphere cast at a turned box",
         [](PhysicsWorld& w) {
             // The turn sets a flat face square to the diagonal path. The start is 10 * sqrt(2)
             // from the centre, and the sphere's centre stops 1.5 short of it: 1 for the box and
             // 0.5 for the sphere's own radius.
             w.Box({0, 0, 0}, {2, 2, 2}, {0, 45, 0});
         },
         Query::Sphere,
         {-10, 0, -10},
         {1, 0, 1},
         kInf,
         true,
         10 * std::sqrt(2.0f) - 1.5f,
         {-s, 0, -s},
         {-s, 0, -s}},
        {"sphere cast at a sphere",
         UnitSphere,
         Query::Sphere,
         {0, 0, 0},
         kZ,
         kInf,
         true,
         3.5f,
         {0, 0, -1},
         {0, 0, 4}},
        {"sphere cast at a capsule's side",
         UprightCapsule,
         Query::Sphere,
         {0, 0, 0},
         kZ,
         kInf,
         true,
         4,
         {0, 0, -1},
         {0, 0, 4.5f}},
        {"sphere cast at a capsule's end",
         UprightCapsule,
         Query::Sphere,
         {0, 10, 5},
         {0, -1, 0},
         kInf,
         true,
         8,
         {0, 1, 0},
         {0, 1.5f, 5}},
        {"sphere cast starting in contact",
         UnitBox,
         Query::Sphere,
         {0, 0, 3.6f},
         kZ,
         kInf,
         true,
         0,
         {0, 0, -1},
         {0, 0, 3.6f}},
        {"sphere cast of radius 0 is a ray",
         UnitBox,
         Query::Sphere,
         {1, 0, 0},
         kZ,
         kInf,
         true,
         4,
         {0, 0, -1},
         {1, 0, 4},
         0},
        {"sphere cast, zero length", UnitBox, Query::Sphere, {0, 0, 3.6f}, kZ, 0, false},
    };
}

// Holds no state of its own; the test body builds the world from its parameter.
class PhysicsQueryTable : public ::testing::TestWithParam<QueryCase> {};

// Runs the query in its different forms and requires them to agree, then compares the hit with the
// case. Every scene in the table has a single collider, so the forms that collect all hits must
// find exactly one or none.
TEST_P(PhysicsQueryTable, FindsWhatTheGeometrySays) {
    const QueryCase& c = GetParam();
    // Declared before the results, so it is destroyed after them; they refer to colliders that
    // live in it.
    PhysicsWorld w;
    c.build(w);
    RaycastHit hit;
    bool met = false;
    std::vector<RaycastHit> all;
    int allCount = 0;
    switch (c.query) {
        case Query::Ray:
            // The form that fills a hit, the form that fills a list and the plain yes-or-no form
            // are separate overloads, so a mask or limit lost in one of them shows up here.
            met = Physics::Raycast(c.origin, c.direction, hit, c.maxDistance, c.mask);
            allCount = Physics::RaycastAll(c.origin, c.direction, all, c.maxDistance, c.mask);
            EXPECT_EQ(met, Physics::Raycast(c.origin, c.direction, c.maxDistance, c.mask));
            break;
        case Query::Line:
            // The end point is origin + direction without normalising, so the length matters: (0,
            // 0, 3.9) stops short of the face at z = 4.
            met = Physics::Linecast(c.origin, c.origin + c.direction, hit, c.mask);
            EXPECT_EQ(met, Physics::Linecast(c.origin, c.origin + c.direction, c.mask));
            // No list form is called for lines. The count and list are made up from the single hit
            // so that the shared checks below still work; for lines the comparison with all[0]
            // therefore proves nothing more.
            allCount = met ? 1 : 0;
            all = {hit};
            break;
        case Query::Sphere:
            met = Physics::SphereCast(c.origin, c.radius, c.direction, hit, c.maxDistance, c.mask);
            allCount =
                Physics::SphereCastAll(c.origin, c.radius, c.direction, all, c.maxDistance, c.mask);
            break;
    }
    // These two are assertions, not expectations, because the lines below read hit and all[0], and
    // all[0] must exist.
    ASSERT_EQ(c.hits, met);
    ASSERT_EQ(c.hits ? 1 : 0, allCount);
    if (!c.hits) return;
    EXPECT_NEAR(c.distance, hit.distance, 1e-4f);
    ExpectNear(c.normal, hit.normal);
    // Distances are in metres along the unit direction, whatever length was passed: with (0, 0, 7)
    // and distance 4 the point is at z = 4, not 28.
    Vector3 unit = c.direction.Normalized();
    // The distance of a sphere cast says where the sphere's centre stops, not where it touches.
    // Head on to the box the centre stops at 3.5 while the contact is at z = 4, so the case has to
    // state the point itself.
    Vector3 point = c.query == Query::Sphere ? c.point : c.origin + unit * c.distance;
    ExpectNear(point, hit.point);
    EXPECT_NEAR(1, hit.normal.Magnitude(), 1e-4f);
    ASSERT_NE(nullptr, hit.gameObject());
    // The nearest hit and the collected one must be the same collider, not merely lie at the same
    // distance.
    EXPECT_EQ(hit.collider.Get(), all[0].collider.Get());
    EXPECT_NEAR(hit.distance, all[0].distance, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(EveryShape, PhysicsQueryTable, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<QueryCase>& param) {
                             // Googletest accepts only letters, digits and underscores in these
                             // names and requires them to be unique, so "box, zero direction"
                             // becomes "boxzerodirection".
                             std::string name;
                             for (const char* p = param.param.name; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

// Three boxes on the z axis at 4, 10 and 16, a trigger at 7 and a sphere at 13.
class PhysicsRowTest : public ::testing::Test {
protected:
    // The boxes are created out of order along z, so a list left in creation order fails the
    // nearest-first check. Near faces are the centre less half the depth: 17 - 1 = 16, 5 - 1 = 4,
    // 11 - 1 = 10, and 7.5 - 0.5 = 7 for the trigger.
    PhysicsRowTest() {
        far = w.Box({0, 0, 17}, {2, 2, 2});
        near = w.Box({0, 0, 5}, {2, 2, 2});
        middle = w.Box({0, 0, 11}, {2, 2, 2});
        trigger = w.Box({0, 0, 7.5f}, {2, 2, 1});
        trigger->isTrigger = true;
        // The flag changes after the collider was added, so the collider is told about it here.
        trigger->PlacementChanged();
        ball = w.Sphere({0, 0, 14}, 1);
    }
    // Owns every object below; the collider pointers are borrowed and end with their objects.
    PhysicsWorld w;
    BoxCollider* far;
    BoxCollider* near;
    BoxCollider* middle;
    BoxCollider* trigger;
    SphereCollider* ball;
    // Reused between calls on purpose, so counts also show that old hits do not pile up.
    std::vector<RaycastHit> hits;
};

// The unsorted form promises no order, so only its count is checked. The trigger at 7 lies on the
// ray but is left out by default, hence 4 of 5.
TEST_F(PhysicsRowTest, AllHitsFindEachColliderOnceAndTheSortedFormIsNearestFirst) {
    EXPECT_EQ(4, Physics::RaycastAll({0, 0, 0}, kZ, hits));
    EXPECT_EQ(4, Physics::RaycastAllSorted({0, 0, 0}, kZ, hits));
    std::vector<Collider*> order;
    for (const RaycastHit& h : hits) order.push_back(h.collider.Get());
    EXPECT_EQ(order, (std::vector<Collider*>{near, middle, ball, far}));
    EXPECT_FLOAT_EQ(4, hits[0].distance);
    EXPECT_FLOAT_EQ(10, hits[1].distance);
    EXPECT_FLOAT_EQ(13, hits[2].distance);
    EXPECT_FLOAT_EQ(16, hits[3].distance);

    // Triggers only when asked; the buffer is cleared each time.
    EXPECT_EQ(5, Physics::RaycastAll({0, 0, 0}, kZ, hits, kInf, Layers::kDefaultRaycast,
                                     QueryTriggers::Collide));
    // Only the boxes at 4 and 10 lie within 12; the ball at 13 is too far.
    EXPECT_EQ(2, Physics::RaycastAll({0, 0, 0}, kZ, hits, 12));
    RaycastHit first;
    // Asking for triggers does not favour them: the solid box at 4 is still nearer than the
    // trigger at 7.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, kZ, first, kInf, Layers::kDefaultRaycast,
                                 QueryTriggers::Collide));
    EXPECT_EQ(near, first.collider.Get());
    // Starts in the gap between the near box, which ends at z = 6, and the trigger at 7. With
    // triggers the next hit is the trigger; without them, below, it is the box at 10.
    ASSERT_TRUE(Physics::Raycast({0, 0, 6.5f}, kZ, first, kInf, Layers::kDefaultRaycast,
                                 QueryTriggers::Collide));
    EXPECT_EQ(trigger, first.collider.Get());
    ASSERT_TRUE(Physics::Raycast({0, 0, 6.5f}, kZ, first));
    EXPECT_EQ(middle, first.collider.Get());
}

TEST_F(PhysicsRowTest, OnlyEnabledCollidersOnActiveObjectsTakePart) {
    // Two ways to drop out are used at once: one collider is disabled and another's whole object
    // is made inactive. The next solid collider is then the ball.
    near->SetEnabled(false);
    middle->gameObject().SetActive(false);
    RaycastHit first;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, kZ, first));
    EXPECT_EQ(ball, first.collider.Get());

    // Switching both back on is enough; neither needs PlacementChanged to be found again.
    near->SetEnabled(true);
    middle->gameObject().SetActive(true);
    EXPECT_EQ(4, Physics::RaycastAll({0, 0, 0}, kZ, hits));

    // A destroyed collider works until the frame ends, then is gone.
    w.world.Destroy(&near->gameObject());
    EXPECT_EQ(4, Physics::RaycastAll({0, 0, 0}, kZ, hits));
    // The step carries out the pending destruction, so near must not be used after it.
    w.Frames(1);
    EXPECT_EQ(3, Physics::RaycastAll({0, 0, 0}, kZ, hits));
}

TEST_F(PhysicsRowTest, StaticCollidersTakeANewPlacementWhenToldAndMovingOnesByThemselves) {
    // The box's near face moves to z = 3 - 1 = 2. The call that follows passes the new placement
    // on to the queries, with no frame step in between.
    near->transform().SetPosition({0, 0, 3});
    near->PlacementChanged();
    RaycastHit first;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, kZ, first));
    EXPECT_FLOAT_EQ(2, first.distance);

    // Marking the collider as moving is itself a change it must be told of once; the position
    // changes after that need neither a call nor a frame.
    ball->moving = true;
    ball->PlacementChanged();
    // The ball's surface comes to 1.5 - 1 = 0.5, in front of the near box at 2.
    ball->transform().SetPosition({0, 0, 1.5f});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, kZ, first));
    EXPECT_EQ(ball, first.collider.Get());
    EXPECT_FLOAT_EQ(0.5f, first.distance);
    // Sideways out of the ray's path: the ball must leave its old place as well as appear in the
    // new one.
    ball->transform().SetPosition({5, 0, 0});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, kZ, first));
    EXPECT_EQ(near, first.collider.Get());
}

TEST_F(PhysicsRowTest, OverlapsAndTheQueryCounter) {
    // The counter is shared by all queries, so the test measures a difference instead of an
    // absolute count.
    std::uint64_t before = Physics::QueryCount();
    std::vector<Ref<Collider>> found;
    // Touching counts as overlap: centre 3 plus radius 1 just reaches the face at 4, while 0.99
    // leaves a centimetre.
    EXPECT_EQ(1, Physics::OverlapSphere({0, 0, 3}, 1, found));  // touches the near box's face
    EXPECT_EQ(near, found[0].Get());
    EXPECT_EQ(0, Physics::OverlapSphere({0, 0, 3}, 0.99f, found));
    // Each call should find one collider: first the trigger spanning z = 7 to 8, then the near box
    // from its far face at 6. C++ does not fix which call of the sum runs first, so the contents
    // of found are not read afterwards.
    EXPECT_EQ(2, Physics::OverlapSphere({0, 0, 7.5f}, 0.5f, found, Layers::kDefaultRaycast,
                                        QueryTriggers::Collide) +
                     Physics::OverlapSphere({0, 0, 6}, 0.1f, found));
    // The middle box's top is at y = 1. A sphere of 0.3 at 1.2 reaches down to 0.9 and overlaps;
    // at 1.4 it stops at 1.1 and is clear.
    EXPECT_TRUE(Physics::CheckSphere({0, 1.2f, 11}, 0.3f));
    EXPECT_FALSE(Physics::CheckSphere({0, 1.4f, 11}, 0.3f));
    // Four overlap calls, two of them in the sum, and two CheckSphere calls make 6; each counts
    // whether or not it finds anything.
    EXPECT_EQ(before + 6, Physics::QueryCount());
}

// Ignoring a pair concerns those two colliders with each other, so a ray still meets both. The
// pair has no order: it is set as (a, b), read both ways and lifted as (b, a).
TEST(PhysicsTest, IgnoredPairsAreStillFoundByQueries) {
    PhysicsWorld w;
    BoxCollider* a = w.Box({0, 0, 5}, {2, 2, 2});
    SphereCollider* b = w.Sphere({0, 0, 10}, 1);
    Physics::IgnoreCollision(*a, *b);
    EXPECT_TRUE(Physics::IsIgnoringCollision(*a, *b));
    EXPECT_TRUE(Physics::IsIgnoringCollision(*b, *a));
    std::vector<RaycastHit> hits;
    EXPECT_EQ(2, Physics::RaycastAll({0, 0, 0}, kZ, hits));
    Physics::IgnoreCollision(*b, *a, false);
    EXPECT_FALSE(Physics::IsIgnoringCollision(*a, *b));
}

TEST(PhysicsTest, ACopyOfAColliderIsFoundOnItsOwn) {
    PhysicsWorld w;
    GameObject* original = &w.Box({0, 0, 5}, {2, 2, 2})->gameObject();
    // The copy is placed 5 m behind the original and keeps its size, so its face is at 10 - 1 = 9.
    // It must be found without any extra call to register its collider.
    GameObject* copy = w.world.Instantiate(*original, Vector3(0, 0, 10), Quaternion::Identity());
    std::vector<RaycastHit> hits;
    ASSERT_EQ(2, Physics::RaycastAllSorted({0, 0, 0}, kZ, hits));
    EXPECT_EQ(copy, hits[1].gameObject());
    EXPECT_FLOAT_EQ(9, hits[1].distance);
}

}  // namespace
}  // namespace platform
