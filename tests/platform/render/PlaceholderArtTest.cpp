#include "platform/render/PlaceholderArt.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(PlaceholderArt, EachPathGetsItsOwnOpaqueLandscapeTheSameEveryTime) {
    const auto first = PlaceholderPixels("Episodes/0", 32, 16);
    ASSERT_EQ(32u * 16 * 4, first.size());
    EXPECT_EQ(first, PlaceholderPixels("Episodes/0", 32, 16));
    EXPECT_NE(first, PlaceholderPixels("Episodes/1", 32, 16));
    for (std::size_t i = 3; i < first.size(); i += 4) ASSERT_EQ(255, first[i]);
    // Sky at the top, ground at the bottom: the two rows differ.
    EXPECT_NE(first[0], first[(15 * 32) * 4]);
    EXPECT_EQ(4u, PlaceholderPixels("x", 0, -3).size()) << "sizes below 1 count as 1";
}

}  // namespace
}  // namespace platform
