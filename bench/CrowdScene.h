#pragma once

// The seeded street grid of boxes the navigation and crowd benchmarks share: a 200 x 200 m
// ground with N boxes in the blocks between streets every 20 m (3 m either side of each centre
// line kept clear), drawn from a fixed linear congruential generator so every run and every
// engine sees the same scene.

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/math/Vector3.h"

namespace crowd {

inline constexpr std::uint32_t kSeed = 12345;

// s = s * 1664525 + 1013904223 (mod 2^32); u = (s >> 8) / 2^24.
class Lcg {
public:
    explicit Lcg(std::uint32_t seed) : s_(seed) {}
    float Unit() {
        s_ = s_ * 1664525u + 1013904223u;
        return static_cast<float>(s_ >> 8) / 16777216.0f;
    }
    float Range(float a, float b) { return a + (b - a) * Unit(); }
    int Below(int n) { return static_cast<int>(std::floor(Unit() * static_cast<float>(n))); }

private:
    std::uint32_t s_;
};

struct Box {
    platform::Vector3 center;
    platform::Vector3 halfExtents;
};

// The ground (200 x 1 x 200, top at y = 0) first, then the N boxes in drawing order.
inline std::vector<Box> SceneBoxes(int boxCount) {
    std::vector<Box> boxes;
    boxes.reserve(static_cast<std::size_t>(boxCount) + 1);
    boxes.push_back({{0, -0.5f, 0}, {100, 0.5f, 100}});
    Lcg rng(kSeed);
    for (int i = 0; i < boxCount; ++i) {
        const int b = rng.Below(100);
        const float sx = rng.Range(1, 8), sy = rng.Range(1, 8), sz = rng.Range(1, 8);
        const float bx0 = -97.0f + 20.0f * static_cast<float>(b % 10);
        const float bz0 = -97.0f + 20.0f * static_cast<float>(b / 10);
        const float x = rng.Range(bx0 + sx / 2, bx0 + 14 - sx / 2);
        const float z = rng.Range(bz0 + sz / 2, bz0 + 14 - sz / 2);
        boxes.push_back({{x, sy / 2, z}, {sx / 2, sy / 2, sz / 2}});
    }
    return boxes;
}

}  // namespace crowd
