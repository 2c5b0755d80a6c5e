/*
 * Drives a slider through its setters and checks both the stored value and what listeners hear.
 * Values are clamped to the range, and rounded when whole numbers are on, before being compared
 * with the old value, so a listener is called only if the final result differs. The fixture
 * records each notification in order in a list that the tests compare as a whole.
 */
#include "platform/ui/Slider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/World.h"

namespace platform {
namespace {

class SliderTest : public testing::Test {
protected:
    World world;
    Slider* slider = world.CreateObject("Volume")->AddComponent<Slider>();
    std::vector<float> heard;
    Subscription listens;

    void SetUp() override {
        listens = slider->onValueChanged.AddListener([this](float v) { heard.push_back(v); });
    }
};

TEST_F(SliderTest, StartsAtTheMinimumOfZeroToOne) {
    EXPECT_EQ(0.0f, slider->MinValue());
    EXPECT_EQ(1.0f, slider->MaxValue());
    EXPECT_EQ(0.0f, slider->Value());
}

TEST_F(SliderTest, SetValueClampsIntoTheRange) {
    slider->SetMinValue(-2);
    slider->SetMaxValue(3);
    const struct {
        float in, out;
    } cases[] = {{-5, -2}, {-2, -2}, {0.25f, 0.25f}, {3, 3}, {100, 3}, {-INFINITY, -2}};
    for (const auto& c : cases) {
        slider->SetValue(c.in);
        EXPECT_EQ(c.out, slider->Value()) << "set " << c.in;
    }
}

TEST_F(SliderTest, ListenersHearOnlyActualChanges) {
    slider->SetValue(0.5f);
    slider->SetValue(0.5f);
    slider->SetValue(5);  // clamps to 1
    slider->SetValue(7);  // still 1
    // NaN is dropped: the value stays 1 and nothing is heard.
    slider->SetValue(std::nanf(""));
    // The silent set still stores 0.2, so the next call finds no change and is not heard either.
    slider->SetValueWithoutNotify(0.2f);
    slider->SetValue(0.2f);

    EXPECT_EQ(heard, (std::vector<float>{0.5f, 1}));
    EXPECT_EQ(0.2f, slider->Value());
}

TEST_F(SliderTest, WholeNumbersRoundsHalvesToEven) {
    slider->SetMaxValue(10);
    slider->SetValue(2.6f);
    heard.clear();
    slider->SetWholeNumbers(true);  // re-rounds what is there
    EXPECT_EQ(3.0f, slider->Value());

    // The value is already 3 here. 2.4 gives 2, then 2.5 also rounds to 2 and is not heard, so
    // five inputs add four entries after the 3 from switching rounding on.
    const struct {
        float in, out;
    } cases[] = {{2.4f, 2}, {2.5f, 2}, {3.5f, 4}, {9.7f, 10}, {-0.4f, 0}};
    for (const auto& c : cases) {
        slider->SetValue(c.in);
        EXPECT_EQ(c.out, slider->Value()) << "set " << c.in;
    }
    EXPECT_EQ(heard, (std::vector<float>{3, 2, 4, 10, 0}));
}

TEST_F(SliderTest, ChangingTheRangeReclampsTheValueAndNotifies) {
    slider->SetMaxValue(10);
    slider->SetValue(8);
    slider->SetMaxValue(5);
    EXPECT_EQ(5.0f, slider->Value());
    slider->SetMinValue(-3);  // value inside: no change
    // Moves the value to -1 unheard, so that raising the minimum to 2 has something to push up; -1
    // is therefore absent from the list.
    slider->SetValueWithoutNotify(-1);
    slider->SetMinValue(2);
    EXPECT_EQ(2.0f, slider->Value());
    EXPECT_EQ(heard, (std::vector<float>{8, 5, 2}));
}

TEST_F(SliderTest, RemoveAllListenersKeepsTheLayoutOnes) {
    std::vector<float> layout;
    slider->AddLayoutListener([&](float v) { layout.push_back(v); });
    slider->onValueChanged.RemoveAllListeners();
    slider->SetValue(0.75f);
    EXPECT_EQ(layout, (std::vector<float>{0.75f}));
    EXPECT_TRUE(heard.empty());
}

TEST_F(SliderTest, NormalizedValueIsTheFractionOfTheRange) {
    slider->SetMinValue(10);
    slider->SetMaxValue(20);
    slider->SetValue(12.5f);
    // (12.5 - 10) / (20 - 10) = 0.25. Setting a fraction of 2 would land on 30, but the value
    // stops at the maximum, 20.
    EXPECT_FLOAT_EQ(0.25f, slider->NormalizedValue());
    slider->SetNormalizedValue(2);
    EXPECT_EQ(20.0f, slider->Value());
}

}  // namespace
}  // namespace platform
