/*
 * Checks the random generator in two ways: that a seed fixes the whole sequence, down to pinned
 * values, and that draws respect their bounds. The integer Range excludes its max, while the float
 * Range and Value may return both ends. Tests seed first wherever the outcome depends on the
 * draws, so each run sees the same numbers.
 */
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>
#include <vector>

#include "support/TestWorld.h"

namespace platform {
namespace {

// Every test has its own world, and so its own generator.
class RandomTest : public testing::Test, public testsupport::TestWorld {
protected:
    // Mixes the three kinds of draw from one seed, so two equal results mean that all of them
    // advance the generator alike.
    static std::vector<float> Draws(uint64_t seed) {
        Random::Seed(seed);
        std::vector<float> draws;
        for (int i = 0; i < 50; ++i) {
            draws.push_back(Random::Value());
            draws.push_back(static_cast<float>(Random::Range(-1000, 1000)));
            draws.push_back(Random::Range(-5.0f, 5.0f));
        }
        return draws;
    }
};

TEST_F(RandomTest, SameSeedGivesTheSameSequence) {
    EXPECT_EQ(Draws(42), Draws(42));
    EXPECT_EQ(Draws(0), Draws(0));
    EXPECT_NE(Draws(42), Draws(43));
}

TEST_F(RandomTest, SequenceIsPinnedAcrossPlatforms) {
    // These values are what a replay recorded anywhere expects; a change here breaks saved
    // seeds, so it must be deliberate.
    Random::Seed(12345);
    std::vector<int> draws;
    for (int i = 0; i < 8; ++i) draws.push_back(Random::Range(0, 1000));
    EXPECT_EQ(draws, (std::vector<int>{483, 998, 256, 395, 344, 396, 809, 710}));
    Random::Seed(12345);
    EXPECT_FLOAT_EQ(0.7438082f, Random::Value());
    EXPECT_FLOAT_EQ(0.1300455f, Random::Value());
    EXPECT_FLOAT_EQ(0.9633345f, Random::Value());
}

TEST_F(RandomTest, RangeIntStaysBelowItsMaxAndReachesEveryValue) {
    Random::Seed(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int value = Random::Range(-3, 4);
        ASSERT_GE(value, -3);
        ASSERT_LT(value, 4);
        seen.insert(value);
    }
    // The range from -3 up to but not including 4 holds seven values, -3 to 3.
    EXPECT_EQ(7u, seen.size());
    for (int i = 0; i < 100; ++i) ASSERT_EQ(5, Random::Range(5, 6));
}

TEST_F(RandomTest, RangeIntOfAnEmptyRangeIsItsMin) {
    EXPECT_EQ(5, Random::Range(5, 5));
    // A max below the min counts as empty too and gives the min, whereas the float version accepts
    // reversed bounds.
    EXPECT_EQ(5, Random::Range(5, -10));
}

TEST_F(RandomTest, RangeIntCoversTheWholeIntSpan) {
    Random::Seed(99);
    bool sawNegative = false, sawPositive = false;
    for (int i = 0; i < 200; ++i) {
        // The width of this range does not fit in an int, so a plain signed max - min would
        // overflow.
        int value = Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        ASSERT_LT(value, std::numeric_limits<int>::max());
        (value < 0 ? sawNegative : sawPositive) = true;
    }
    EXPECT_TRUE(sawNegative && sawPositive);
}

TEST_F(RandomTest, FloatDrawsStayWithinBothBoundsIncluded) {
    Random::Seed(3);
    float lowest = 1, highest = 0;
    for (int i = 0; i < 200000; ++i) {
        float value = Random::Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
        float ranged = Random::Range(0.1f, 0.7f);
        ASSERT_GE(ranged, 0.1f);
        ASSERT_LE(ranged, 0.7f);
    }
    // Staying in bounds is not enough: the draws must also come close to both ends.
    EXPECT_LT(lowest, 1e-4f);
    EXPECT_GT(highest, 1 - 1e-4f);
    EXPECT_EQ(2.5f, Random::Range(2.5f, 2.5f));
    float reversed = Random::Range(3.0f, -3.0f);
    EXPECT_GE(reversed, -3.0f);
    EXPECT_LE(reversed, 3.0f);
}

}  // namespace
}  // namespace platform
