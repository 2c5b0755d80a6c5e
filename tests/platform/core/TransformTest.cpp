/*
 * Checks how a Transform turns local placement into world placement through its parents, and back
 * again when world values are set. The fixture's parent is moved, turned and scaled, so a step
 * left out or taken in the wrong order gives a visibly different position. Further tests cover the
 * change stamp, what reparenting keeps, the order of children, and how active state follows the
 * hierarchy. Recorder components write the callbacks that reparenting causes into a log.
 */
#include "platform/core/Transform.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/CoreTestSupport.h"

namespace platform {
namespace {

using ::testing::ElementsAre;
using namespace coretest;

void ExpectNear(Vector3 expected, Vector3 actual) {
    EXPECT_NEAR(expected.x, actual.x, 1e-4f);
    EXPECT_NEAR(expected.y, actual.y, 1e-4f);
    EXPECT_NEAR(expected.z, actual.z, 1e-4f);
}

// Compares what the rotations do to three axes, not their components, because a quaternion and its
// negative describe the same rotation.
void ExpectSameRotation(Quaternion expected, Quaternion actual) {
    for (Vector3 axis : {Vector3::Right(), Vector3::Up(), Vector3::Forward()})
        ExpectNear(expected * axis, actual * axis);
}

// A parent at (10, 0, 0), turned a quarter to the right and scaled by 2, with a child.
class TransformTest : public ::testing::Test {
protected:
    TransformTest() {
        parent = &world.CreateObject("Parent")->transform();
        parent->SetPosition({10, 0, 0});
        parent->SetRotation(Quaternion::Euler(0, 90, 0));
        parent->SetLocalScale({2, 2, 2});
        child = &world.CreateObject("Child", &parent->gameObject())->transform();
    }
    CallLog log;  // outlives the world, whose teardown still records
    World world;
    Transform* parent = nullptr;
    Transform* child = nullptr;
};

TEST_F(TransformTest, WorldPlacementComesFromTheParentChain) {
    child->SetLocalPosition({0, 0, 1});
    child->SetLocalRotation(Quaternion::Euler(0, 90, 0));
    // One forward in the parent is two to the world's right of it.
    ExpectNear({12, 0, 0}, child->Position());
    // The parent's quarter turn and the child's own add up to half a turn, so the child faces
    // back.
    ExpectSameRotation(Quaternion::Euler(0, 180, 0), child->Rotation());
    ExpectNear(Vector3::Back(), child->Forward());
    ExpectNear({2, 2, 2}, child->LossyScale());
    EXPECT_NEAR(child->EulerAngles().y, 180, 1e-3f);

    Transform* grandchild = &world.CreateObject("Grandchild", &child->gameObject())->transform();
    grandchild->SetLocalPosition({1, 0, 0});
    // The child faces back, so its right is the world's left: two back from the child.
    ExpectNear({10, 0, 0}, grandchild->Position());
    // The point lies 2 to the world's left of the child at (12, 0, 0). That is the child's right,
    // and its world scale of 2 halves the distance to 1.
    ExpectNear({1, 0, 0}, child->InverseTransformPoint({10, 0, 0}));
}

TEST_F(TransformTest, SettingWorldValuesSolvesForTheLocalOnes) {
    child->SetPosition({10, 4, 6});
    ExpectNear({10, 4, 6}, child->Position());
    // The offset from the parent is (0, 4, 6). Undoing the quarter turn brings world forward to
    // the parent's left, giving (-6, 4, 0), and dividing by the scale of 2 gives (-3, 2, 0).
    ExpectNear({-3, 2, 0}, child->LocalPosition());
    ExpectNear({-3, 2, 0}, parent->InverseTransformPoint({10, 4, 6}));

    child->SetRotation(Quaternion::Identity());
    // The local turn has to cancel the parent's 90 degrees.
    ExpectSameRotation(Quaternion::Euler(0, -90, 0), child->LocalRotation());
    ExpectNear(Vector3::Forward(), child->Forward());

    // The step is in world units: x goes from 10 to 11, not to 12 as the parent's scale would make
    // it.
    child->Translate({1, 0, 0});
    ExpectNear({11, 4, 6}, child->Position());
}

TEST_F(TransformTest, OnlyARealChangeRenewsTheChangeStamp) {
    // Caches of world placements look again at every renewed stamp, so writing back the
    // placement a transform already has must leave it; any real change must renew it.
    child->SetLocalPosition({1, 2, 3});
    child->SetLocalRotation(Quaternion::Euler(10, 20, 30));
    child->SetLocalScale({1, 2, 1});
    // Runs the setter and tells whether the stamp differs afterwards. Only inequality matters, not
    // by how much the stamp moved.
    auto marks = [](Transform& t, auto set) {
        const std::uint64_t before = t.ChangeStamp();
        set();
        return t.ChangeStamp() != before;
    };
    EXPECT_FALSE(marks(*child, [&] { child->SetLocalPosition({1, 2, 3}); }));
    EXPECT_FALSE(marks(*child, [&] { child->SetLocalRotation(child->LocalRotation()); }));
    EXPECT_FALSE(marks(*child, [&] { child->SetLocalScale({1, 2, 1}); }));
    // At the top of a hierarchy the world placement is the local one, so it round-trips.
    EXPECT_FALSE(marks(*parent, [&] { parent->SetPosition(parent->Position()); }));
    EXPECT_FALSE(marks(*parent, [&] { parent->SetRotation(parent->Rotation()); }));

    EXPECT_TRUE(marks(*child, [&] { child->SetLocalPosition({1, 2, 3.001f}); }));
    EXPECT_TRUE(marks(*child, [&] { child->Translate({0, 0.01f, 0}); }));
    EXPECT_TRUE(marks(*child, [&] { child->Rotate({0, 1, 0}); }));
    EXPECT_TRUE(marks(*child, [&] { child->SetRotation(Quaternion::Identity()); }));
    EXPECT_TRUE(marks(*child, [&] { child->SetLocalScale({1, 1, 1}); }));
}

TEST_F(TransformTest, ReparentingKeepsTheWorldOrTheLocalPlacementAsAsked) {
    Transform* other = &world.CreateObject("Other")->transform();
    other->SetPosition({0, 5, 0});
    child->SetLocalPosition({1, 0, 0});
    child->SetLocalRotation(Quaternion::Euler(30, 0, 0));
    // An uneven scale, so that mixed-up axes would show: under the parent's 2 the world scale is
    // (2, 2, 6).
    child->SetLocalScale({1, 1, 3});
    const Vector3 worldPosition = child->Position();
    const Quaternion worldRotation = child->Rotation();
    const Vector3 worldScale = child->LossyScale();

    child->SetParent(other, true);
    EXPECT_EQ(child->Parent(), other);
    ExpectNear(worldPosition, child->Position());
    ExpectSameRotation(worldRotation, child->Rotation());
    ExpectNear(worldScale, child->LossyScale());

    child->SetParent(parent, true);
    // Returning to the first parent must also bring back the original local values, which shows
    // that nothing was lost on the way through the other one.
    ExpectNear(worldPosition, child->Position());
    ExpectNear({1, 0, 0}, child->LocalPosition());
    ExpectNear({1, 1, 3}, child->LocalScale());

    const Vector3 local = child->LocalPosition();
    // With false the local values stay and the world position follows: (1, 0, 0) under a parent at
    // (0, 5, 0) lands at (1, 5, 0).
    child->SetParent(other, false);
    ExpectNear(local, child->LocalPosition());
    ExpectNear(other->TransformPoint(local), child->Position());

    child->SetParent(nullptr);
    EXPECT_EQ(child->Parent(), nullptr);
    // Each move must also take the child off its former parent's list, so neither parent has one
    // left.
    EXPECT_EQ(other->ChildCount(), 0);
    EXPECT_EQ(parent->ChildCount(), 0);
}

TEST_F(TransformTest, ChildrenKeepTheirOrderAndCyclesAreRefused) {
    Transform* second = &world.CreateObject("Second", &parent->gameObject())->transform();
    Transform* third = &world.CreateObject("Third", &parent->gameObject())->transform();
    EXPECT_EQ(parent->ChildCount(), 3);
    EXPECT_EQ(&parent->Child(1), second);
    EXPECT_EQ(third->SiblingIndex(), 2);
    EXPECT_EQ(parent->Find("Third"), third);
    EXPECT_EQ(parent->Find("Nobody"), nullptr);
    EXPECT_EQ(&third->Root(), parent);
    EXPECT_TRUE(third->IsChildOf(*parent));

    // The refusal leaves both links as they were.
    parent->SetParent(child);  // would make the parent its own ancestor
    EXPECT_EQ(parent->Parent(), nullptr);
    EXPECT_EQ(child->Parent(), parent);
}

TEST_F(TransformTest, ActiveInHierarchyFollowsReparenting) {
    AddRecorder(&child->gameObject(), log);
    GameObject* off = world.CreateObject("Off");
    off->SetActive(false);
    // Created under an inactive object, so its recorder gets no Awake until the object first
    // becomes active in the hierarchy.
    GameObject* sleeper = world.CreateObject("Sleeper", off);
    AddRecorder(sleeper, log);
    // Drops the callbacks from the setup, so the log holds only what the move causes.
    log.clear();

    child->SetParent(&off->transform());
    EXPECT_FALSE(child->gameObject().ActiveInHierarchy());
    // The child's own flag is untouched; moving below an inactive object is enough to disable its
    // components.
    EXPECT_THAT(log, ElementsAre("Child:OnDisable"));

    log.clear();
    child->SetParent(parent);
    sleeper->transform().SetParent(nullptr);  // first active: created at last
    EXPECT_TRUE(child->gameObject().ActiveInHierarchy());
    EXPECT_TRUE(sleeper->ActiveInHierarchy());
    // The child was awake before and only gets OnEnable, while the sleeper gets Awake first.
    EXPECT_THAT(log, ElementsAre("Child:OnEnable", "Sleeper:Awake", "Sleeper:OnEnable"));

    // An inactive object stays inactive wherever it goes.
    log.clear();
    sleeper->SetActive(false);
    sleeper->transform().SetParent(parent);
    sleeper->transform().SetParent(nullptr);
    EXPECT_FALSE(sleeper->ActiveInHierarchy());
    // The one line comes from SetActive. Neither move adds a callback, because the object's own
    // flag keeps it inactive under an active parent and at the top.
    EXPECT_THAT(log, ElementsAre("Sleeper:OnDisable"));
}

}  // namespace
}  // namespace platform
