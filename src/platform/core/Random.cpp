#include "platform/core/Random.h"

#include <algorithm>

#include "platform/core/World.h"

namespace platform {
namespace {
struct Generator {
    uint64_t state[4];

    explicit Generator(uint64_t seed) { Reseed(seed); }

    // splitmix64 spreads any seed, zero included, over the whole state.
    void Reseed(uint64_t seed) {
        for (uint64_t& word : state) {
            seed += 0x9e3779b97f4a7c15ull;
            uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
            z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
            word = z ^ (z >> 31);
        }
    }

    static uint64_t RotateLeft(uint64_t value, int bits) {
        return (value << bits) | (value >> (64 - bits));
    }

    // xoshiro256**.
    uint64_t Next() {
        uint64_t result = RotateLeft(state[1] * 5, 7) * 9;
        uint64_t t = state[1] << 17;
        state[2] ^= state[0];
        state[3] ^= state[1];
        state[1] ^= state[2];
        state[0] ^= state[3];
        state[2] ^= t;
        state[3] = RotateLeft(state[3], 45);
        return result;
    }
};

struct RandomState {
    Generator generator{Random::kDefaultSeed};
};

Generator& Engine() {
    return World::Current().Service<RandomState>().generator;
}
}  // namespace

void Random::Seed(uint64_t seed) {
    Engine().Reseed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Draws in the incomplete last block of `span` values are rejected so every value is
    // equally likely.
    uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t draw;
    do {
        draw = Engine().Next();
    } while (draw >= limit);
    return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(draw % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
    double t = Value();
    double value = minInclusive + (double(maxInclusive) - double(minInclusive)) * t;
    // The double result rounds to a float that could fall just outside; keep it within.
    auto [low, high] = std::minmax(minInclusive, maxInclusive);
    return std::clamp(static_cast<float>(value), low, high);
}

float Random::Value() {
    // 24 bits, the precision of a float, spread over k / (2^24 - 1): 0 and 1 both reachable.
    constexpr double kSteps = double((1u << 24) - 1);
    return static_cast<float>(double(Engine().Next() >> 40) / kSteps);
}

}  // namespace platform
