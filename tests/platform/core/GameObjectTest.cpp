/*
 * Checks how objects and components are found, both from one object through its children or
 * parents and across a whole World. Each lookup test builds its own World, gives Health components
 * distinct ids and compares the ids that come back, so that order shows as well as membership.
 * Inactive objects, disabled components and templates are mixed in to show what a lookup passes
 * over by default and what an extra true argument brings back.
 */
#include "platform/core/GameObject.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/CoreTestSupport.h"

// Lookups of objects and components.
namespace platform {
namespace {

using ::testing::ElementsAre;
using namespace coretest;

struct Health : Component {
    int id = 0;
};
// A derived type, so that lookups for Health must also find it while lookups for Armour must not
// return a plain Health.
struct Armour : Health {};

Health* AddHealth(GameObject* o, int id) {
    return o->AddComponent<Health>([id](Health& h) { h.id = id; });
}

TEST(GameObjectTest, ComponentLookupsGoDepthFirstSelfFirst) {
    World world;
    GameObject* root = world.CreateObject("Root");
    GameObject* a = world.CreateObject("A", root);
    GameObject* a1 = world.CreateObject("A1", a);
    GameObject* b = world.CreateObject("B", root);
    AddHealth(a1, 1);
    AddHealth(b, 2);
    Armour* armour = a->AddComponent<Armour>();
    armour->id = 3;

    EXPECT_EQ(root->GetComponent<Health>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Health>()->id, 3);  // A before its child A1
    std::vector<Health*> all;
    root->GetComponentsInChildren(all);
    std::vector<int> ids;
    for (Health* h : all) ids.push_back(h->id);
    EXPECT_THAT(ids, ElementsAre(3, 1, 2));
    EXPECT_EQ(a1->GetComponentInParent<Armour>(), armour);
    EXPECT_EQ(a1->GetComponentInParent<Health>()->id, 1);  // self first

    // Switching A off hides its own component and that of A1 below it, so the search moves on to B
    // and gives 2. Passing true includes inactive objects and gives 3 again.
    a->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Health>()->id, 2);
    EXPECT_EQ(root->GetComponentInChildren<Health>(true)->id, 3);
}

TEST(GameObjectTest, WorldFindsTheFirstActiveObjectAndComponent) {
    World world;
    GameObject* hidden = world.CreateObject("Guard");
    AddHealth(hidden, 1);
    hidden->SetActive(false);
    GameObject* guard = world.CreateObject("Guard");
    Health* disabled = AddHealth(guard, 2);
    // The disabled component comes first on an active object, so getting 3 below shows that the
    // component's own state counts too.
    disabled->SetEnabled(false);
    AddHealth(guard, 3);
    world.CreateTemplate("Boss");

    EXPECT_EQ(world.FindObject("Guard"), guard);
    EXPECT_EQ(world.FindObject("Guard", true), hidden);
    EXPECT_EQ(world.FindObject("Boss"), nullptr);
    EXPECT_EQ(world.FindComponent<Health>()->id, 3);
    EXPECT_EQ(world.FindComponent<Health>(true)->id, 1);
    std::vector<Health*> found;
    world.FindComponents(found);
    // Only id 3 is left: 1 sits on an inactive object and 2 is disabled.
    EXPECT_EQ(found.size(), 1u);
}

TEST(GameObjectTest, WorldLookupsFollowChangesBetweenThem) {
    // The world keeps what it found for each type between lookups; every change in between
    // must show in the next one, in creation order.
    World world;
    auto ids = [&world] {
        std::vector<Health*> found;
        world.FindComponents(found);
        std::vector<int> out;
        for (Health* h : found) out.push_back(h->id);
        return out;
    };
    auto armourIds = [&world] {
        std::vector<Armour*> found;
        world.FindComponents(found);
        std::vector<int> out;
        for (Armour* a : found) out.push_back(a->id);
        return out;
    };
    GameObject* first = world.CreateObject("First");
    GameObject* second = world.CreateObject("Second");
    AddHealth(second, 2);
    EXPECT_THAT(ids(), ElementsAre(2));
    EXPECT_THAT(armourIds(), ElementsAre());

    // A component added to an object already looked at, one made after, and a template's.
    AddHealth(first, 1);
    AddHealth(world.CreateObject("Third"), 3);
    GameObject* pattern = world.CreateTemplate("Pattern");
    pattern->AddComponent<Armour>()->id = 4;
    // First was created before Second, so its late component lists ahead of 2: the order follows
    // the objects, not the moment a component was added.
    EXPECT_THAT(ids(), ElementsAre(1, 2, 3));
    EXPECT_THAT(armourIds(), ElementsAre());
    GameObject* copy = world.Instantiate(*pattern);
    EXPECT_THAT(ids(), ElementsAre(1, 2, 3, 4));
    EXPECT_THAT(armourIds(), ElementsAre(4));

    // Going, at the end of the frame they were destroyed in.
    world.Destroy(second);
    world.Destroy(first->GetComponent<Health>());
    world.Step(0.02);
    EXPECT_THAT(ids(), ElementsAre(3, 4));
    world.Destroy(copy);
    // One Health leaves and one arrives between two lookups, so the number found stays at two and
    // only the contents show the change.
    AddHealth(world.CreateObject("Fifth"), 5);
    world.Step(0.02);
    EXPECT_THAT(ids(), ElementsAre(3, 5));
    EXPECT_THAT(armourIds(), ElementsAre());
}

TEST(GameObjectTest, LayerIsClampedToTheThirtyTwoLayers) {
    World world;
    GameObject* o = world.CreateObject("O");
    for (auto [given, kept] : {std::pair{-1, 0}, {0, 0}, {17, 17}, {31, 31}, {32, 31}}) {
        o->SetLayer(given);
        EXPECT_EQ(o->Layer(), kept) << given;
    }
}

}  // namespace
}  // namespace platform
