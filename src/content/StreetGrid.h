#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Vector3.h"

namespace platform {
class GameObject;
class World;
}  // namespace platform

namespace content {

// The seeded streets the crowd and soldier scenes are played on, and the benchmarks measure: a
// 200 x 200 m ground with boxes in the blocks between streets every 20 m (3 m either side of each
// centre line kept clear), and start spots on the streets. All of it comes from a fixed linear
// congruential generator, so every run, and every engine the crowd scene is compared with, sees
// the same scene.
class StreetGrid {
public:
    static constexpr std::uint32_t kSeed = 12345;

    // s = s * 1664525 + 1013904223 (mod 2^32); u = (s >> 8) / 2^24.
    class Random {
    public:
        explicit Random(std::uint32_t seed) : s_(seed) {}
        float Unit() {
            s_ = s_ * 1664525u + 1013904223u;
            return static_cast<float>(s_ >> 8) / 16777216.0f;
        }
        float Range(float a, float b) { return a + (b - a) * Unit(); }
        int Below(int n);

    private:
        std::uint32_t s_;
    };

    struct Box {
        platform::Vector3 center;
        platform::Vector3 halfExtents;
    };

    // The ground (200 x 1 x 200, top at y = 0) first, then boxCount boxes in drawing order.
    static std::vector<Box> Boxes(int boxCount);
    // The same boxes as static colliders (layer 0), children of a new "Scenery" object.
    static platform::GameObject* BuildScenery(platform::World& world, int boxCount);
    // Within 2.5 m of a street's centre line (every 20 m from -100).
    static bool OnStreet(float v);

    // Start spots drawn from kSeed + 1 by rejection: on a street, 10 to 90 m from a start point,
    // at least 1.5 m from every spot drawn before. Needs room for them: the streets hold a few
    // thousand.
    class Spots {
    public:
        explicit Spots(platform::Vector3 start) : start_(start) {}
        platform::Vector3 Next();

    private:
        Random random_{kSeed + 1};
        platform::Vector3 start_;
        std::vector<platform::Vector3> drawn_;
    };
};

}  // namespace content
