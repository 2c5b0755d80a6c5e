/*
 * Draws a repeatable street scene from a seeded generator: boxes confined to the blocks of a 10 x
 * 10 grid, colliders built from those same boxes, and start spots found by retrying random points
 * until one passes. Each draw advances the generator, so the order and number of draws are part of
 * the result.
 */
#include "content/StreetGrid.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"

namespace content {

using platform::Vector3;

int StreetGrid::Random::Below(int n) {
    return static_cast<int>(std::floor(Unit() * static_cast<float>(n)));
}

std::vector<StreetGrid::Box> StreetGrid::Boxes(int boxCount) {
    std::vector<Box> boxes;
    boxes.reserve(static_cast<std::size_t>(std::max(0, boxCount)) + 1);
    boxes.push_back({{0, -0.5f, 0}, {100, 0.5f, 100}});
    Random random(kSeed);
    for (int i = 0; i < boxCount; ++i) {
        // Picks one of 100 blocks, column b % 10 and row b / 10: b = 37 gives bx0 = 43 and bz0 =
        // -37.
        const int b = random.Below(100);
        const float sx = random.Range(1, 8), sy = random.Range(1, 8), sz = random.Range(1, 8);
        const float bx0 = -97.0f + 20.0f * static_cast<float>(b % 10);
        const float bz0 = -97.0f + 20.0f * static_cast<float>(b / 10);
        const float x = random.Range(bx0 + sx / 2, bx0 + 14 - sx / 2);
        const float z = random.Range(bz0 + sz / 2, bz0 + 14 - sz / 2);
        boxes.push_back({{x, sy / 2, z}, {sx / 2, sy / 2, sz / 2}});
    }
    return boxes;
}

platform::GameObject* StreetGrid::BuildScenery(platform::World& world, int boxCount) {
    platform::GameObject* scenery = world.CreateObject("Scenery");
    for (const Box& box : Boxes(boxCount)) {
        platform::GameObject* object = world.CreateObject("Box", scenery);
        object->transform().SetPosition(box.center);
        const Vector3 size = box.halfExtents * 2;
        object->AddComponent<platform::BoxCollider>(
            [size](platform::BoxCollider& c) { c.size = size; });
    }
    return scenery;
}

bool StreetGrid::OnStreet(float v) {
    // Snaps v to the nearest centre line: 38 gives 6.9, rounds to 7 and yields 40, 2 m away, so it
    // is on the street; 37 is 3 m away and is not.
    const float line = std::round((v + 100) / 20) * 20 - 100;
    return std::fabs(v - line) <= 2.5f;
}

Vector3 StreetGrid::Spots::Next() {
    for (;;) {
        // Both coordinates are drawn before any test, so a rejected try still uses up two draws.
        const float x = random_.Range(-98, 98), z = random_.Range(-98, 98);
        if (!OnStreet(x) && !OnStreet(z)) continue;
        const float fromStart = std::hypot(x - start_.x, z - start_.z);
        if (fromStart < 10 || fromStart > 90) continue;
        bool crowded = false;
        for (const Vector3& other : drawn_) crowded |= std::hypot(other.x - x, other.z - z) < 1.5f;
        if (crowded) continue;
        drawn_.push_back({x, 0, z});
        return drawn_.back();
    }
}

}  // namespace content
