#include "platform/physics/DynamicTree.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>
#include <vector>

namespace platform {
namespace {

// A crowd of bodies that wander about a small square (so their grown boxes keep leaving and
// overlapping), with some leaving and new ones arriving: the tree must find every one a box
// meets, once, and stay shallow however long they wander.
TEST(DynamicTreeTest, AWanderingCrowdIsFoundByEveryQueryAndTheTreeStaysShallow) {
    std::mt19937 rng(17);
    auto uniform = [&rng](float a, float b) {
        return std::uniform_real_distribution<float>(a, b)(rng);
    };
    struct Body {
        Vector3 at;
        std::uint32_t leaf = DynamicTree::kNone;
    };
    auto bounds = [](const Body& b) {
        return Aabb{b.at - Vector3(0.4f, 0.9f, 0.4f), b.at + Vector3(0.4f, 0.9f, 0.4f)};
    };
    DynamicTree tree;
    std::vector<Body> bodies(300);
    for (std::uint32_t i = 0; i < bodies.size(); ++i) {
        bodies[i].at = {uniform(-30, 30), 0.9f, uniform(-30, 30)};
        bodies[i].leaf = tree.Insert(bounds(bodies[i]), i);
    }

    int worstHeight = 0;
    for (int frame = 0; frame < 400; ++frame) {
        for (std::uint32_t i = 0; i < bodies.size(); ++i) {
            Body& b = bodies[i];
            if (b.leaf == DynamicTree::kNone) {
                if (uniform(0, 1) < 0.05f) b.leaf = tree.Insert(bounds(b), i);
                continue;
            }
            if (uniform(0, 1) < 0.002f) {
                tree.Remove(b.leaf);
                b.leaf = DynamicTree::kNone;
                continue;
            }
            // Everyone drifts towards the middle, as a crowd closing on a player does.
            b.at += Vector3(uniform(-0.1f, 0.1f) - b.at.x * 0.004f, 0,
                            uniform(-0.1f, 0.1f) - b.at.z * 0.004f);
            tree.Update(b.leaf, bounds(b));
        }
        worstHeight = std::max(worstHeight, tree.Height());

        const Vector3 centre(uniform(-20, 20), 0.9f, uniform(-20, 20));
        const Aabb query{centre - Vector3(1.5f, 1, 1.5f), centre + Vector3(1.5f, 1, 1.5f)};
        std::multiset<std::uint32_t> found;
        tree.VisitBox(query, [&](std::uint32_t item) { found.insert(item); });
        for (std::uint32_t i = 0; i < bodies.size(); ++i) {
            const bool inTree = bodies[i].leaf != DynamicTree::kNone;
            if (inTree && bounds(bodies[i]).Overlaps(query)) {
                ASSERT_EQ(1u, found.count(i)) << "body " << i << " in frame " << frame;
            }
            if (!inTree) {
                ASSERT_EQ(0u, found.count(i)) << "removed body " << i;
            }
            ASSERT_LE(found.count(i), 1u);
        }
    }
    // A balanced tree of 300 leaves is 9 to 12 high; one left to grow as it likes passes 20.
    EXPECT_LE(worstHeight, 14);
}

}  // namespace
}  // namespace platform
