#include "platform/core/JsonText.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

namespace platform {
namespace {

std::string Quoted(std::string_view text) {
    std::string out;
    AppendJsonString(out, text);
    return out;
}

// Whatever bytes a stored text holds, the literal is valid UTF-8 that a strict reader parses;
// well-formed text comes back unchanged, and each stray byte as the character of its value.
TEST(JsonText, EveryTextGivesALiteralAStrictReaderTakes) {
    const struct {
        std::string text;
        std::string literal;
        bool wellFormed = false;  // reads back as it was
    } cases[] = {
        {"plain", "\"plain\"", true},
        {"say \"hi\"\\\n\t\x01\x1f", "\"say \\\"hi\\\"\\\\\\n\\t\\u0001\\u001f\"", true},
        {"caf\xc3\xa9 \xe2\x9c\x93 \xf0\x9f\x98\x80",
         "\"caf\xc3\xa9 \xe2\x9c\x93 \xf0\x9f\x98\x80\"", true},
        {"\xef\xbf\xbf\xf4\x8f\xbf\xbf", "\"\xef\xbf\xbf\xf4\x8f\xbf\xbf\"",
         true},  // U+FFFF, U+10FFFF
        {"\xff\xfe", "\"\\u00ff\\u00fe\""},
        {"a\x80z", "\"a\\u0080z\""},                               // a lone continuation byte
        {"\xc3", "\"\\u00c3\""},                                   // cut short at the end
        {"\xc3z", "\"\\u00c3z\""},                                 // cut short by a plain byte
        {"\xc0\xaf", "\"\\u00c0\\u00af\""},                        // an overlong '/'
        {"\xe0\x80\xaf", "\"\\u00e0\\u0080\\u00af\""},             // overlong in three bytes
        {"\xed\xa0\x80", "\"\\u00ed\\u00a0\\u0080\""},             // an encoded surrogate
        {"\xf4\x90\x80\x80", "\"\\u00f4\\u0090\\u0080\\u0080\""},  // past U+10FFFF
        {"\xf8\x88\x80\x80\x80", "\"\\u00f8\\u0088\\u0080\\u0080\\u0080\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.literal);
        const std::string literal = Quoted(c.text);
        EXPECT_EQ(c.literal, literal);
        nlohmann::json parsed = nlohmann::json::parse(literal, nullptr, false);
        ASSERT_TRUE(parsed.is_string());
        if (c.wellFormed) {
            EXPECT_EQ(c.text, parsed.get<std::string>());
        }
    }
}

}  // namespace
}  // namespace platform
