/*
 * Checks the plain form of rich text: known, well-formed tags vanish, while other angle brackets
 * stay as typed. The tag stripping is tested directly as a static function, then through a text
 * component whose flag turns it off.
 */
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include "platform/core/World.h"

namespace platform {
namespace {

TEST(TextTest, PlainTextDropsRichTextTagsAndKeepsOtherBrackets) {
    const struct {
        const char* rich;
        const char* plain;
    } cases[] = {
        {"<b>Mission</b> complete", "Mission complete"},
        {"<color=#ffcc00>+50</color> coins", "+50 coins"},
        {"<size=20><i>Wave 3</i></size>", "Wave 3"},
        {"<B>Loud</B>", "Loud"},
        {"1 < 2 and 3 > 2", "1 < 2 and 3 > 2"},
        {"<unknown>tag</unknown>", "<unknown>tag</unknown>"},
        {"<color>needs a value", "<color>needs a value"},
        {"<b=1>bold takes none", "<b=1>bold takes none"},
        {"open <b", "open <b"},
        {"", ""},
    };
    // Tag names match in either case; a color tag without a value, or a bold tag with one, is kept
    // as text.
    for (const auto& c : cases) EXPECT_EQ(c.plain, Text::StripRichText(c.rich)) << c.rich;
}

TEST(TextTest, PlainTextLeavesTagsAloneWhenRichTextIsOff) {
    World world;
    Text* text = world.CreateObject("Label")->AddComponent<Text>();
    text->SetText("<b>Hi</b>");
    EXPECT_EQ("Hi", text->PlainText());
    text->richText = false;
    EXPECT_EQ("<b>Hi</b>", text->PlainText());
    EXPECT_EQ("<b>Hi</b>", text->GetText());
}

}  // namespace
}  // namespace platform
