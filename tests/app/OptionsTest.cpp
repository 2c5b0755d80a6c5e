/*
 * Checks the command-line parser with tables of argument lists. One test feeds ParseOptions lists
 * it must take and inspects the Options that come back; another feeds lists it must refuse and
 * compares the message word for word. The last test reads README.md from the source tree and holds
 * its option table, the usage text and the parser to one set of option names. Cases share no
 * state: each call gets a fresh error string and yields its own Options.
 */
#include "app/Options.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace app {
namespace {

// Every option lands in its field; what each does to a run is tested end to end
// (tests/scripts/options.sh and the other script tests).
TEST(Options, EachOptionSetsItsField) {
    // Several rows sit on the edge of what is accepted: 18446744073709551615 is 2^64 - 1, the
    // largest value of a 64-bit seed, and 1 is the inclusive top of the --fixed-dt range.
    const struct {
        std::vector<std::string> args;
        // A predicate per row lets rows check fields of different types. A failure names the row's
        // arguments but not which part of a joined condition was false.
        std::function<bool(const Options&)> holds;
    } cases[] = {
        {{},
         [](const Options& o) {
             // The defaults of a run without arguments. The two scene counts start at -1 because 0
             // is a count a caller may ask for, as the "0,0" row shows, so 0 could not mean "no
             // scene wanted". The step is compared exactly: it has to be the double nearest 1/60,
             // not a shortened decimal.
             return !o.headless && !o.autoplay && o.missions == 3 && o.dataDir.empty() &&
                    o.seed == 0x5eed && o.fixedDt == 1.0 / 60.0 && o.scriptPath.empty() &&
                    !o.dumpPrefs && !o.frames && !o.help && !o.windowSizeGiven &&
                    o.windowWidth == 1280 && o.windowHeight == 720 && o.crowdAgents == -1 &&
                    o.soldierCount == -1;
         }},
        {{"--crowd-scene", "256,10000"},
         [](const Options& o) { return o.crowdAgents == 256 && o.crowdBoxes == 10000; }},
        {{"--crowd-scene", "0,0"},
         [](const Options& o) { return o.crowdAgents == 0 && o.crowdBoxes == 0; }},
        {{"--soldier-scene", "64,1000"},
         [](const Options& o) {
             // Leaving out the third part keeps the figures on; only a trailing ",bare" turns them
             // off.
             return o.soldierCount == 64 && o.soldierBoxes == 1000 && o.soldierFigures;
         }},
        {{"--soldier-scene", "0,100000"},
         [](const Options& o) { return o.soldierCount == 0 && o.soldierBoxes == 100000; }},
        {{"--soldier-scene", "256,10000,bare"},
         [](const Options& o) {
             return o.soldierCount == 256 && o.soldierBoxes == 10000 && !o.soldierFigures;
         }},
        {{"--headless"}, [](const Options& o) { return o.headless; }},
        {{"--autoplay", "--missions", "7"},
         [](const Options& o) { return o.autoplay && o.missions == 7; }},
        {{"--data-dir", "/tmp/x y"}, [](const Options& o) { return o.dataDir == "/tmp/x y"; }},
        {{"--seed", "18446744073709551615"},
         [](const Options& o) { return o.seed == 18446744073709551615u; }},
        {{"--fixed-dt", "0.05"}, [](const Options& o) { return o.fixedDt == 0.05; }},
        {{"--fixed-dt", "1"}, [](const Options& o) { return o.fixedDt == 1; }},
        {{"--script", "a.vxs"}, [](const Options& o) { return o.scriptPath == "a.vxs"; }},
        {{"--frames", "0"}, [](const Options& o) { return o.frames == 0u; }},
        {{"--dump-prefs"}, [](const Options& o) { return o.dumpPrefs; }},
        {{"-h"}, [](const Options& o) { return o.help; }},
        {{"--help"}, [](const Options& o) { return o.help; }},
        {{"--window", "720x1280"},
         [](const Options& o) {
             // Width comes first. The numbers are the default 1280 and 720 the other way round, so
             // a parser that swapped them, or kept the defaults, would fail here.
             return o.windowSizeGiven && o.windowWidth == 720 && o.windowHeight == 1280;
         }},
    };
    for (const auto& c : cases) {
        std::string error;
        auto options = ParseOptions(c.args, error);
        // The result is empty on a refusal, so this must stop the test before the next line
        // dereferences it. Rows after a refused one are then not run.
        ASSERT_TRUE(options) << testing::PrintToString(c.args) << ": " << error;
        EXPECT_TRUE(c.holds(*options)) << testing::PrintToString(c.args);
    }
}

TEST(Options, RefusesValuesOutOfFormAndSaysWhy) {
    // The large frame count is 2^32 + 1, which would turn into a harmless-looking 1 if it were cut
    // to 32 bits before the check; the limit of 2147483647 is 2^31 - 1. The box rows stand on both
    // sides of the limit: 100000 is taken in the test above, 100001 is refused here.
    const struct {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"--fly"}, "unknown option '--fly'"},
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "-1"}, "--seed needs a whole number, got '-1'"},
        // An empty value (an unset variable in a caller's command) would quietly mean the
        // player's own data folder, or no script and a run that never ends.
        {{"--data-dir", ""}, "--data-dir needs a folder, got ''"},
        {{"--script", ""}, "--script needs a file, got ''"},
        {{"--frames", "2.5"}, "--frames needs a whole number, got '2.5'"},
        {{"--fixed-dt", "0"}, "--fixed-dt needs seconds in (0, 1], got '0'"},
        {{"--fixed-dt", "1.5"}, "--fixed-dt needs seconds in (0, 1], got '1.5'"},
        {{"--missions", "0"}, "--missions needs a whole number of at least 1, got '0'"},
        {{"--autoplay", "--script", "a.vxs"}, "--autoplay and --script cannot be used together"},
        // Without the bot the count did nothing, and the run looked as if it had been heard.
        {{"--headless", "--missions", "5"},
         "--missions counts the autoplay bot's missions: give it with --autoplay"},
        {{"--window", "720"}, "--window needs WIDTHxHEIGHT in pixels from 1 to 16384, got '720'"},
        {{"--window", "0x720"},
         "--window needs WIDTHxHEIGHT in pixels from 1 to 16384, got '0x720'"},
        {{"--window", "720x-5"},
         "--window needs WIDTHxHEIGHT in pixels from 1 to 16384, got '720x-5'"},
        {{"--window", "99999x720"},
         "--window needs WIDTHxHEIGHT in pixels from 1 to 16384, got '99999x720'"},
        {{"--window", "720x1280x3"},
         "--window needs WIDTHxHEIGHT in pixels from 1 to 16384, got '720x1280x3'"},
        {{"--crowd-scene", "64"},
         "--crowd-scene needs AGENTS,BOXES (whole numbers, 0 or more), got '64'"},
        {{"--crowd-scene", "64,x"},
         "--crowd-scene needs AGENTS,BOXES (whole numbers, 0 or more), got '64,x'"},
        {{"--crowd-scene", "-1,10"},
         "--crowd-scene needs AGENTS,BOXES (whole numbers, 0 or more), got '-1,10'"},
        {{"--crowd-scene", "8,10", "--frames", "4294967297"},
         "--crowd-scene measures at most 2147483647 frames, got 4294967297"},
        {{"--crowd-scene", "1001,10"}, "--crowd-scene places at most 1000 agents, got 1001"},
        {{"--soldier-scene", "5000,10,bare"},
         "--soldier-scene places at most 1000 soldiers, got 5000"},
        // A box count the machine cannot hold ran out of memory or threw from the allocator.
        {{"--crowd-scene", "8,2000000000"},
         "--crowd-scene places at most 100000 boxes, got 2000000000"},
        {{"--soldier-scene", "8,100001,bare"},
         "--soldier-scene places at most 100000 boxes, got 100001"},
        {{"--soldier-scene", "8,10", "--frames", "4294967297"},
         "--soldier-scene measures at most 2147483647 frames, got 4294967297"},
        {{"--crowd-scene", "8,10", "--script", "a.vxs"},
         "--crowd-scene runs on its own: not with --script or --autoplay"},
        {{"--soldier-scene", "8,bare"},
         "--soldier-scene needs SOLDIERS,BOXES (whole numbers, 0 or more), optionally followed by "
         ",bare, got '8,bare'"},
        {{"--soldier-scene", "8,10", "--autoplay"},
         "--soldier-scene runs on its own: not with --script, --autoplay or --crowd-scene"},
    };
    for (const auto& c : cases) {
        std::string error;
        // Nothing is dereferenced here, so a row that is wrongly accepted is reported and the
        // remaining rows still run.
        EXPECT_FALSE(ParseOptions(c.args, error)) << testing::PrintToString(c.args);
        EXPECT_EQ(c.error, error);
    }
}

// The options the usage text names and those README's option table has a row for are the same,
// and each is one the parser takes.
TEST(Options, ReadmeTableHasARowForEachOptionOfTheUsage) {
    // Group 2 is the option name. Group 1 asks for the start of the text or a character other than
    // a lower-case letter or hyphen before it, so a hyphenated word such as "end-to-end" does not
    // yield "-to-end".
    const std::regex option("(^|[^a-z-])(--?[a-z][a-z-]*)");
    // Returning a set drops repeats and order, so the usage text may name an option several times
    // and in another order than the README. The iterators refer to both the text and the regex,
    // which have to outlive the loop.
    auto optionsIn = [&](const std::string& text) {
        std::set<std::string> found;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), option);
             it != std::sregex_iterator(); ++it)
            found.insert((*it)[2]);
        return found;
    };
    std::ifstream in(std::string(VEX_SOURCE_DIR) + "/README.md");
    ASSERT_TRUE(in) << "cannot read README.md";
    std::string line;
    std::set<std::string> rows;
    bool inTable = false;
    while (std::getline(in, line)) {
        // The header must match to the letter. If it is reworded, no rows are collected and the
        // comparison below fails. The header and its separator line pass the '|' check but add
        // nothing, as neither starts with "| `-".
        if (line == "| option | meaning |") inTable = true;
        if (inTable && !line.starts_with('|')) break;
        if (inTable && line.starts_with("| `-")) {
            // Only the first cell is searched, so an option mentioned in another option's meaning
            // is not taken for a row. The search for " | " starts at index 2, just past the
            // opening "| ". A cell with both `-h` and `--help` gives two names.
            const std::set<std::string> named = optionsIn(line.substr(0, line.find(" | ", 2)));
            rows.insert(named.begin(), named.end());
        }
    }
    EXPECT_EQ(optionsIn(UsageText()), rows);
    for (const std::string& name : rows) {
        std::string error;
        // The name goes in alone, so an option that takes a value is refused with "needs a value".
        // That is fine here: the result is dropped, and only a message calling the option unknown
        // counts as a failure.
        ParseOptions({name}, error);
        EXPECT_EQ(error.find("unknown"), std::string::npos) << name << ": " << error;
    }
}

}  // namespace
}  // namespace app
