/*
 * Sets fill amounts on an image and reads them back, checking that what is stored stays within 0
 * to 1.
 */
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/World.h"

namespace platform {
namespace {

TEST(ImageTest, FillAmountIsClampedToZeroToOne) {
    World world;
    Image* image = world.CreateObject("Health")->AddComponent<Image>();
    EXPECT_EQ(1.0f, image->FillAmount());

    // NaN fails every ordered comparison, so it has its own row: it must read back as 0.
    const struct {
        float in, out;
    } cases[] = {{-0.5f, 0}, {0, 0}, {0.3f, 0.3f}, {1, 1}, {7, 1}, {INFINITY, 1}, {NAN, 0}};
    for (const auto& c : cases) {
        image->SetFillAmount(c.in);
        EXPECT_EQ(c.out, image->FillAmount()) << "set " << c.in;
    }
}

}  // namespace
}  // namespace platform
