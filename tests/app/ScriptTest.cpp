/*
 * Tests how script text is read, with no world and no driver. TokenizeScriptLine splits a line
 * into words and quoted tokens, and QuoteScriptToken does the reverse. ParseScript turns a whole
 * text into commands that remember their line, or refuses all of it with a message that names the
 * first bad line. Argument counts and forms are checked at this stage, so a malformed script is
 * turned down before its first command could run.
 */
#include "app/Script.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(ScriptTokenizer, SplitsWordsAndReadsQuotedTokensWithEscapes) {
    struct Case {
        std::string line;
        std::vector<std::string> tokens;
    };
    // Runs of spaces separate words without producing empty tokens; only a pair of quotes does
    // that. The lines are raw strings, so their backslashes belong to the script: \n is two
    // characters there and becomes one line feed in the token.
    const Case cases[] = {
        {"click HomeWidget/playButton", {"click", "HomeWidget/playButton"}},
        {"  wait   0.5  ", {"wait", "0.5"}},
        {R"(expect-text A "MISSION COMPLETED")", {"expect-text", "A", "MISSION COMPLETED"}},
        {R"(expect-text A "say \"hi\"")", {"expect-text", "A", "say \"hi\""}},
        {R"(expect-text A "back\\slash")", {"expect-text", "A", "back\\slash"}},
        {R"(expect-text A "two\nlines")", {"expect-text", "A", "two\nlines"}},
        {R"(expect-text A "")", {"expect-text", "A", ""}},
    };
    for (const Case& c : cases) {
        std::string error;
        auto tokens = TokenizeScriptLine(c.line, error);
        ASSERT_TRUE(tokens) << c.line << ": " << error;
        EXPECT_EQ(*tokens, c.tokens) << c.line;
        // Quoting a token and reading it back gives it unchanged.
        for (const std::string& t : c.tokens) {
            // The quoted text must come back as exactly one token, even if it holds spaces, quotes
            // or a line feed. The empty token needs its quotes most: without them nothing would be
            // left to read.
            auto back = TokenizeScriptLine(QuoteScriptToken(t), error);
            ASSERT_TRUE(back);
            EXPECT_EQ(*back, std::vector<std::string>{t});
        }
    }
}

TEST(ScriptTokenizer, RejectsMalformedQuotes) {
    // In order: a quote that is never closed, text directly after a closing quote, a quote that
    // opens inside a word, and an escape that is not known.
    for (std::string line : {R"(a "open)", R"(a "x"y)", R"(a b"c)", R"(a "bad \q")"}) {
        std::string error;
        EXPECT_FALSE(TokenizeScriptLine(line, error)) << line;
        // The wording is left open here; there just has to be some message.
        EXPECT_FALSE(error.empty());
    }
}

TEST(ScriptParser, SkipsCommentsAndBlanksAndKeepsLineNumbers) {
    std::string error;
    auto commands = ParseScript("# start\n\nwait 1\n   # indented comment\nquit\n", error);
    ASSERT_TRUE(commands) << error;
    // Has to stop the test on a wrong size, since the lines below index into the list.
    ASSERT_EQ(commands->size(), 2u);
    // Lines count from 1, and blank lines and comments count as well: the wait is on the third
    // line and the quit on the fifth. Messages about failing lines depend on these numbers.
    EXPECT_EQ((*commands)[0].line, 3);
    EXPECT_EQ((*commands)[0].name, "wait");
    EXPECT_EQ((*commands)[1].line, 5);
}

// Editors on other systems save with a byte-order mark and CR LF line ends; the mark is no
// part of the first command.
TEST(ScriptParser, ReadsATextWithAByteOrderMarkAndCarriageReturns) {
    std::string error;
    // A hex escape in a literal takes in every hex digit that follows. The text can go straight on
    // after \xBF only because 'w' is not one; a command starting with a to f would need the
    // literal to be split.
    auto commands = ParseScript("\xEF\xBB\xBFwait 1\r\n# note\r\nexpect-text A \"b c\"\r\n", error);
    ASSERT_TRUE(commands) << error;
    ASSERT_EQ(commands->size(), 2u);
    EXPECT_EQ((*commands)[0].name, "wait");
    // A carriage return left on the line would show here as "1\r".
    EXPECT_EQ((*commands)[0].args, std::vector<std::string>{"1"});
    EXPECT_EQ((*commands)[1].line, 3);
    EXPECT_EQ((*commands)[1].args, (std::vector<std::string>{"A", "b c"}));
    // Only a mark at the very start is one.
    EXPECT_FALSE(ParseScript("wait 1\n\xEF\xBB\xBFquit\n", error));
}

TEST(ScriptParser, ReportsUnknownCommandsAndWrongArgumentCountsWithTheLine) {
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"wait 1\nfly away", "script:2: unknown command 'fly'"},
        {"wait", "script:1: 'wait' takes 1 argument(s), got 0"},
        {"\nwait-for A 1 2", "script:2: 'wait-for' takes 1 to 2 argument(s), got 3"},
        {"quit now", "script:1: 'quit' takes 0 argument(s), got 1"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseScript(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}

TEST(ScriptParser, TakesArgumentsOnlyInTheFormTheirCommandReads) {
    // A value in the wrong form makes the script malformed before it runs, not a failing line.
    struct Case {
        std::string text;
        std::string error;  // empty: the line is well formed
    };
    // Most forms appear as a value that is taken beside a close one that is not, which pins the
    // boundary: 0 and 2.5 for frames, -0.5 and 1.5 for lean. "inf" is refused although common
    // number parsers read it. A slider takes -1.5 here because its range is the slider's own
    // matter. For load-scene, "Range" is a name, but what reads as a number must be whole.
    const Case cases[] = {
        {"wait 0.5", ""},
        {"wait soon", "script:1: expected a non-negative number for wait, found 'soon'"},
        {"wait -1", "script:1: expected a non-negative number for wait, found '-1'"},
        {"frames 0", ""},
        {"frames 2.5", "script:1: expected a whole number of 0 or more for frames, found '2.5'"},
        {"wait-for A/B", ""},
        {"\nwait-for A never", "script:2: expected a timeout in seconds, found 'never'"},
        {"slider A -1.5", ""},
        {"slider A half", "script:1: expected a slider value, found 'half'"},
        {"drag A 3 x", "script:1: expected drag distances, found '3' 'x'"},
        {"axis Horizontal inf", "script:1: expected an axis value, found 'inf'"},
        {"set-pref K text \"any thing\"", ""},
        {"set-pref K float 0.25", ""},
        {"set-pref K bool 1", "script:1: expected int, float or text, found 'bool'"},
        {"set-pref K int 1.5", "script:1: expected an int value, found '1.5'"},
        {"kill-enemies all headshot", ""},
        {"kill-allies 2", ""},
        {"kill-enemies many", "script:1: expected a count or all, found 'many'"},
        {"kill-enemies 2 head",
         "script:1: expected headshot or nothing after the count, found 'head'"},
        {"damage-player -5", "script:1: expected a damage amount, found '-5'"},
        // A scene index that is not whole loaded the scene below it.
        {"load-scene 2", ""},
        {"load-scene Range", ""},
        {"load-scene 1.5", "script:1: expected a scene name or a whole index, found '1.5'"},
        // Stances are on or off, the lean axis reaches from -1 to 1: any other value was taken.
        {"player-state crouch 0", ""},
        {"player-state prone 2", "script:1: expected 0 or 1 after prone, found '2'"},
        {"player-state sprint 0.5", "script:1: expected 0 or 1 after sprint, found '0.5'"},
        {"player-state lean -0.5", ""},
        {"player-state lean 1.5", "script:1: expected a lean from -1 to 1, found '1.5'"},
        // Counts are whole: 2.5 grenades passed against 2.
        {"expect-player grenades 2", ""},
        {"expect-player grenades 2.5",
         "script:1: expected a whole number of 0 or more after grenades, found '2.5'"},
        {"expect-player ammo -1",
         "script:1: expected a whole number of 0 or more after ammo, found '-1'"},
        // A negative tolerance can never be met.
        {"expect-player position 1 2 3 0", ""},
        {"expect-player position 1 2 3 -1",
         "script:1: expected a tolerance of 0 or more, found '-1'"},
        {"expect-npc A position 1 2 3 -0.5",
         "script:1: expected a tolerance of 0 or more, found '-0.5'"},
    };
    for (const Case& c : cases) {
        std::string error;
        const bool parsed = ParseScript(c.text, error).has_value();
        // The expected message doubles as the expected outcome: an empty one means that the text
        // must parse.
        EXPECT_EQ(parsed, c.error.empty()) << c.text;
        // Checked for accepted rows too, so a successful parse must leave the error string empty.
        EXPECT_EQ(error, c.error) << c.text;
    }
}

}  // namespace
}  // namespace app
