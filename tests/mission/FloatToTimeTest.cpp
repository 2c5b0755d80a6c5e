/*
 * Checks the text that FloatToTime gives for a number of seconds and a named format, through
 * tables of input and expected output. A format is matched as a whole name rather than read as a
 * pattern, so a spelling outside the known set gives "error". The last test holds the mission
 * tracker's function to the same results.
 */
#include <gtest/gtest.h>

#include "campaign/Utilities.h"
#include "mission/TargetHandler.h"

namespace {

using campaign::Utilities;

struct TimeCase {
    float seconds;
    const char* format;
    const char* expected;
};

// 65.25 is exact as a float, so the expected digits do not hang on rounding of the input.
TEST(FloatToTimeTest, EveryFormatPrintsItsFields) {
    // 65.25 s: 1 minute, 5 seconds, 2 tenths, 25 hundredths, 250 thousandths.
    const TimeCase cases[] = {
        {65.25f, "0:00.00", "1:05.25"},
        {65.25f, "0:00.0", "1:05.2"},
        {65.25f, "0:00.000", "1:05.250"},
        {65.25f, "#0:00", "1:05"},
        {65.25f, "#0:00.0", "1:05.2"},
        {65.25f, "#0:00.00", "1:05.25"},
        {65.25f, "#0:00.000", "1:05.250"},
        {65.25f, "#00:00", "01:05"},
        // The seconds-only formats: the seconds within the minute, then a colon.
        {65.25f, "00.0", "05:2"},
        {65.25f, "00.00", "05:25"},
        {65.25f, "00.000", "05:250"},
        {65.25f, "#0.0", "5:2"},
        {65.25f, "#00.000", "05:250"},
    };
    for (const TimeCase& c : cases)
        EXPECT_EQ(Utilities::FloatToTime(c.seconds, c.format), c.expected) << c.format;
}

// Worked through, 125.7 is 2 minutes and 5 seconds with the .7 dropped, and 3725 is 62 minutes and
// 5 seconds with no hours field.
TEST(FloatToTimeTest, CutsFractionsAndDoesNotCapMinutes) {
    const TimeCase cases[] = {
        {125.7f, "#00:00", "02:05"},
        {3725, "#00:00", "62:05"},
        {59.999f, "#00:00", "00:59"},
        {0, "#00:00", "00:00"},
        {7.125f, "00.000", "07:125"},
        {7.125f, "0:00.00", "0:07.12"},
        {600, "#0:00", "10:00"},
        {0.5f, "#0.0", "0:5"},
        // Below zero each field takes its own sign: minutes round down, seconds keep the sign.
        {-5, "#00:00", "-01:-05"},
    };
    for (const TimeCase& c : cases)
        EXPECT_EQ(Utilities::FloatToTime(c.seconds, c.format), c.expected)
            << c.seconds << " as " << c.format;
}

TEST(FloatToTimeTest, AFormatNameOutsideTheTableGivesError) {
    // Near misses count as unknown too: a trailing space is enough, and "#00.00" fails although
    // "00.00" and "#00.000" are both known.
    for (const char* format : {"", "mm:ss", "#00:00 ", "0:00.0000", "00:00", "#00.00"})
        EXPECT_EQ(Utilities::FloatToTime(65.25f, format), "error") << '"' << format << '"';
}

TEST(FloatToTimeTest, TheTrackersConversionIsTheSame) {
    EXPECT_EQ(mission::TargetHandler::FloatToTime(125.7f, "#00:00"), "02:05");
    EXPECT_EQ(mission::TargetHandler::FloatToTime(65.25f, "0:00.00"), "1:05.25");
    EXPECT_EQ(mission::TargetHandler::FloatToTime(1, "nope"), "error");
}

}  // namespace
