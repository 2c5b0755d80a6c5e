/*
 * Pins down the text form of a saved campaign, from writing through number format to reading and
 * refusing. The exact text matters because other tests compare campaigns by it and because saves
 * already in the store must stay readable. Write stores derived values beside the fields, and Read
 * skips those, matches the other members by name and either returns the whole list or nothing with
 * a reason. No world or manager is needed, as both work on plain lists and strings.
 */
#include "campaign/SavedCampaign.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "campaign/CampaignTestSupport.h"

namespace campaign {
namespace {

using campaigntest::SmallCampaign;

TEST(SavedCampaign, WritesTheCompactFormWithFieldsThenPropertiesInDeclarationOrder) {
    // Two episodes; the first of five levels of episode 0 is won and level 1 is selected.
    std::vector<Episode> episodes = SmallCampaign({5, 2});
    episodes[0].currentLevel = 1;
    episodes[0].levels[0].isCompleted = true;
    episodes[0].levels[1].isUnlocked = true;

    // The figures can be followed from the setup: one of five levels completed gives 0.2, and the
    // scene index is 2 + level % 3, so level 3 comes back to 2. Changing the order of the members
    // or adding a space would fail here.
    EXPECT_EQ(
        SavedCampaign::Write(episodes),
        R"([{"Id":0,"unlockEpisode":0,"unlockLevel":4,"isUnlocked":true,"currentLevel":1,"levels":[)"
        R"({"Id":0,"levelTarget":3,"levelSceneIndex":2,"isUnlocked":true,"isCompleted":true,"time":100},)"
        R"({"Id":1,"levelTarget":4,"levelSceneIndex":3,"isUnlocked":true,"isCompleted":false,"time":101},)"
        R"({"Id":2,"levelTarget":5,"levelSceneIndex":4,"isUnlocked":false,"isCompleted":false,"time":102},)"
        R"({"Id":3,"levelTarget":6,"levelSceneIndex":2,"isUnlocked":false,"isCompleted":false,"time":103},)"
        R"({"Id":4,"levelTarget":7,"levelSceneIndex":3,"isUnlocked":false,"isCompleted":false,"time":104}],)"
        R"("UnLockInfoString":"Complete Episode 0 Level 4","PercentageCompleted":0.2},)"
        R"({"Id":1,"unlockEpisode":1,"unlockLevel":5,"isUnlocked":false,"currentLevel":0,"levels":[)"
        R"({"Id":0,"levelTarget":13,"levelSceneIndex":2,"isUnlocked":false,"isCompleted":false,"time":110},)"
        R"({"Id":1,"levelTarget":14,"levelSceneIndex":3,"isUnlocked":false,"isCompleted":false,"time":111}],)"
        R"("UnLockInfoString":"Complete Episode 1 Level 5","PercentageCompleted":0.0}])");
    EXPECT_EQ(SavedCampaign::Write({}), "[]");
}

TEST(SavedCampaign, WritesEachEpisodesCompletionInTheStoredNumberForm) {
    struct Case {
        int levels;
        int completed;
        std::string written;
    };
    // An episode without levels gives 0/0, which is written as a quoted "NaN" because JSON has no
    // such number. Whole values keep a ".0".
    const Case cases[] = {
        {1, 0, "0.0"},         {1, 1, "1.0"},         {5, 1, "0.2"},
        {3, 1, "0.333333343"}, {3, 2, "0.6666667"},   {0, 0, "\"NaN\""},
        {5, 2, "0.4"},         {7, 1, "0.142857149"}, {8, 1, "0.125"},
    };
    for (const Case& c : cases) {
        std::vector<Episode> episodes = SmallCampaign({c.levels});
        for (int l = 0; l < c.completed; ++l) episodes[0].levels[l].isCompleted = true;
        std::string text = SavedCampaign::Write(episodes);
        // The closing brackets are part of the search, so a longer number that merely begins with
        // the expected digits, such as 0.25 for 0.2, does not match.
        EXPECT_NE(text.find("\"PercentageCompleted\":" + c.written + "}]"), std::string::npos)
            << c.completed << " of " << c.levels << ": " << text;
    }
}

TEST(SavedCampaign, NumberFormTakesSevenDigitsWhenTheyReadBackElseNine) {
    struct Case {
        float value;
        const char* text;
    };
    // One third cut to seven digits, 0.3333333, reads back as a different float, so nine are
    // written. Two thirds as 0.6666667 reads back exactly and stays short. 12345678 has eight
    // digits, so seven would turn it into 12345680.
    const Case cases[] = {
        {0.0f, "0.0"},
        {1.0f, "1.0"},
        {0.2f, "0.2"},
        {1.0f / 3, "0.333333343"},
        {2.0f / 3, "0.6666667"},
        {0.4f / 3, "0.13333334"},  // nine digits whose last is a trimmed zero
        {0.75f, "0.75"},
        {3.0f, "3.0"},
        {1e-5f, "1E-05"},  // an exponent form gets no ".0"
        {12345678.0f, "12345678.0"},
    };
    for (const Case& c : cases) EXPECT_EQ(SavedCampaign::Number(c.value), c.text) << c.value;
}

TEST(SavedCampaign, ReadsBackWhatItWrites) {
    // The middle episode has no levels, so the text contains the quoted "NaN" and reading has to
    // get past it.
    std::vector<Episode> episodes = SmallCampaign({3, 0, 2});
    episodes[0].currentLevel = 2;
    episodes[0].levels[1].isCompleted = true;
    episodes[2].isUnlocked = true;
    episodes[2].levels[1].isUnlocked = true;
    episodes[2].levels[1].time = 5'000'000'000;  // past 32 bits
    std::string text = SavedCampaign::Write(episodes);

    std::string error;
    std::optional<std::vector<Episode>> read = SavedCampaign::Read(text, error);
    ASSERT_TRUE(read) << error;
    ASSERT_EQ(read->size(), 3u);
    EXPECT_EQ((*read)[2].levels[1].time, 5'000'000'000);
    // The texts are compared and not the lists, which covers every written field and avoids
    // comparing NaN, which never equals itself.
    EXPECT_EQ(SavedCampaign::Write(*read), text);
}

TEST(SavedCampaign, MatchesMembersByNameIgnoresUnknownOnesAndKeepsDefaultsForMissingOnes) {
    // Levels come first and Id last, so the order of members does not matter. The derived
    // UnLockInfoString is a number here and still causes no error, because its value is not read
    // at all.
    const std::string text =
        R"([{"levels":[{"isCompleted":true,"extra":[1,{"a":null}]},{}],"foo":{"bar":1},)"
        R"("UnLockInfoString":5,"PercentageCompleted":"NaN","currentLevel":3,"Id":7},{}])";
    std::string error;
    std::optional<std::vector<Episode>> read = SavedCampaign::Read(text, error);
    ASSERT_TRUE(read) << error;
    ASSERT_EQ(read->size(), 2u);
    const Episode& first = (*read)[0];
    EXPECT_EQ(first.Id, 7);
    EXPECT_EQ(first.currentLevel, 3);
    // Members that are absent leave the defaults of a new Episode or Level: zero, false or an
    // empty list.
    EXPECT_EQ(first.unlockEpisode, 0);
    EXPECT_FALSE(first.isUnlocked);
    ASSERT_EQ(first.levels.size(), 2u);
    EXPECT_TRUE(first.levels[0].isCompleted);
    EXPECT_FALSE(first.levels[0].isUnlocked);
    EXPECT_EQ(first.levels[0].levelTarget, 0);
    EXPECT_EQ(first.levels[1].time, 0);
    EXPECT_TRUE((*read)[1].levels.empty());
}

TEST(SavedCampaign, RefusesTextThatIsNotTheSavedFormAndSaysWhy) {
    struct Case {
        std::string text;
        std::string reason;  // a part of the error message
    };
    // A null is not treated as a missing member but refused, and 1.5 is refused rather than cut to
    // 1. 4294967296 is 2 to the power 32, too large for 32 bits, and 18446744073709551615 is 2 to
    // the power 64 less 1, above the largest signed 64-bit value. Errors below the top name their
    // place, as in "episode 0: level 1:".
    const Case cases[] = {
        {"", "not JSON"},
        {"Complete Episode 1", "not JSON"},
        {R"([{"Id":0},])", "not JSON"},
        {R"([{"Id":0}] trailing)", "not JSON"},
        {"null", "not a JSON array"},
        {R"({"Id":0})", "not a JSON array"},
        {"[1]", "episode 0: is not an object"},
        {R"([{},{"Id":"1"}])", "episode 1: \"Id\" is not an integer"},
        {R"([{"isUnlocked":1}])", "\"isUnlocked\" is not true or false"},
        {R"([{"isUnlocked":null}])", "\"isUnlocked\" is not true or false"},
        {R"([{"currentLevel":1.5}])", "\"currentLevel\" is not an integer"},
        {R"([{"unlockLevel":4294967296}])", "\"unlockLevel\" does not fit a 32-bit integer"},
        {R"([{"levels":{}}])", "\"levels\" is not an array"},
        {R"([{"levels":null}])", "\"levels\" is not an array"},
        {R"([{"levels":[{},[]]}])", "episode 0: level 1: is not an object"},
        {R"([{"levels":[{"time":"long"}]}])", "\"time\" is not an integer"},
        {R"([{"levels":[{"time":18446744073709551615}]}])", "does not fit a 64-bit integer"},
        {R"([{"levels":[{"isCompleted":"true"}]}])", "\"isCompleted\" is not true or false"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(SavedCampaign::Read(c.text, error)) << c.text;
        // Only a part of the message is compared, so most cases need not spell out the place in
        // front of the reason.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " gave: " << error;
    }
}

}  // namespace
}  // namespace campaign
