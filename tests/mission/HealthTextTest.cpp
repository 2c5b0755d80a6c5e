/*
 * Checks the health label, which works in two steps: a value is written to healthGui, and Update1
 * later turns it into text if it has changed. Make builds the label beside a Text and runs one
 * frame, so tests begin with a label that has started. The last test lets a player write the value
 * instead of the test.
 */
#include "mission/HealthText.h"

#include <gtest/gtest.h>

#include "mission/MissionTestSupport.h"
#include "platform/shooter/PlayerController.h"
#include "platform/ui/Text.h"

namespace {

using mission::HealthText;
using testsupport::TestWorld;

struct LabelCase {
    float health;
    bool showNegativeHP;
    const char* expected;
};

class HealthTextTest : public testing::Test {
protected:
    testsupport::TestWorld test;
    platform::Text* text = nullptr;
    HealthText* label = nullptr;

    void Make(bool showNegativeHP = true) {
        platform::GameObject* object = test.world().CreateObject("HealthText");
        // The text "scene" marks a label that has not been written yet.
        text = object->AddComponent<platform::Text>([](platform::Text& t) { t.text = "scene"; });
        label = object->AddComponent<HealthText>([showNegativeHP](HealthText& h) {
            h.showNegativeHP = showNegativeHP;
            h.textColor = platform::Color::Red();
        });
        // This frame lets the label pick up its Text and apply its colour before a test uses them.
        test.Step(1);
    }
};

TEST_F(HealthTextTest, FormatsTheValueInTheGeneralNumberFormat) {
    const LabelCase cases[] = {
        {-5, true, "Health : -5"},  {-5, false, "Health : 0"},      {75, true, "Health : 75"},
        {75, false, "Health : 75"}, {37.5f, true, "Health : 37.5"}, {0, true, "Health : 0"},
    };
    for (const LabelCase& c : cases) {
        // Each row gets a new label, so its value is a first update and does not depend on the row
        // before.
        Make(c.showNegativeHP);
        label->healthGui = c.health;
        label->Update1();
        EXPECT_EQ(text->GetText(), c.expected) << c.health << (c.showNegativeHP ? "" : " hidden");
    }
}

TEST_F(HealthTextTest, TakesItsTextAndColourAtStartAndRefreshesOnlyOnAChange) {
    Make();
    EXPECT_EQ(label->guiTextComponent.Get(), text);
    EXPECT_EQ(text->color, platform::Color::Red());
    EXPECT_EQ(text->GetText(), "scene") << "nothing shown before Update1";

    label->healthGui = -5;
    label->Update1();
    // The foreign text is a marker: it survives only if the second Update1 writes nothing.
    text->SetText("changed elsewhere");
    label->Update1();  // same value: nothing to do
    EXPECT_EQ(text->GetText(), "changed elsewhere");
    label->healthGui = -4;
    label->Update1();
    EXPECT_EQ(text->GetText(), "Health : -4");
}

TEST_F(HealthTextTest, ThePlayerWritesItsRoundedHitPointsIntoTheLabel) {
    Make();
    platform::PlayerController* player =
        test.world().CreateObject("Player")->AddComponent<platform::PlayerController>(
            [this](platform::PlayerController& p) { p.healthLabels.emplace_back(label); });
    // The damage leaves exactly one half, which tells the rounding rules apart: rounding halves up
    // would give 83.
    player->ApplyDamage(17.5f);  // 82.5 rounds to the even 82
    EXPECT_EQ(label->healthGui, 82);
    EXPECT_EQ(text->GetText(), "scene") << "the label waits for Update1";
    label->Update1();
    EXPECT_EQ(text->GetText(), "Health : 82");
}

}  // namespace
