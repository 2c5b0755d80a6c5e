#pragma once

#include <cstdint>

namespace platform {

// The one seedable random generator of the current world (xoshiro256**, seeded through
// splitmix64); each world starts from the default seed.
// Ranges are mapped by our own arithmetic, so a seed gives the same draws on every platform and
// standard library. Not thread-safe: the game draws from the main thread only.
class Random {
public:
    // Restarts the sequence; the same seed always gives the same draws. Until the first call
    // the generator runs from a fixed seed, so even an unseeded run is reproducible.
    static void Seed(uint64_t seed);
    // A whole number in [minInclusive, maxExclusive), uniformly; minInclusive when the range is
    // empty.
    static int Range(int minInclusive, int maxExclusive);
    // A float between the two bounds, both of them included.
    static float Range(float minInclusive, float maxInclusive);
    // A value in [0, 1], both ends included.
    static float Value();

    static constexpr uint64_t kDefaultSeed = 0x5eed;
};

}  // namespace platform
