/*
 * Checks how a bool is kept in the preferences as an int, writing through Utilities and reading
 * the raw value through Prefs, then the other way round.
 */
#include "campaign/Utilities.h"

#include <gtest/gtest.h>

#include "campaign/CampaignTestSupport.h"
#include "platform/prefs/Prefs.h"

namespace campaign {
namespace {

TEST(Utilities, BooleansAreTheInts1And0AndOnly1ReadsAsTrue) {
    testsupport::TestWorld test;
    using platform::Prefs;

    Utilities::SetBool("flag", true);
    // The fallback -1 is neither stored value, so a write that never landed fails here.
    EXPECT_EQ(Prefs::GetInt("flag", -1), 1);
    EXPECT_TRUE(Utilities::GetBool("flag", false));
    Utilities::SetBool("flag", false);
    EXPECT_EQ(Prefs::GetInt("flag", -1), 0);
    EXPECT_FALSE(Utilities::GetBool("flag", true));

    struct Case {
        int stored;
        bool read;
    };
    for (Case c : {Case{2, false}, Case{-1, false}, Case{1, true}}) {
        // GetBool is given true as its default, so a stored 2 that reads as false shows the
        // default is not used for an int that is present.
        Prefs::SetInt("flag", c.stored);
        EXPECT_EQ(Utilities::GetBool("flag", true), c.read) << c.stored;
    }

    // Absent, or holding another kind of value: the default.
    EXPECT_TRUE(Utilities::GetBool("absent", true));
    EXPECT_FALSE(Utilities::GetBool("absent", false));
    Prefs::SetString("text", "1");
    EXPECT_TRUE(Utilities::GetBool("text", true));
    EXPECT_FALSE(Utilities::GetBool("text", false));
    EXPECT_FALSE(Prefs::HasKey("absent"));  // reading never stores the default
}

}  // namespace
}  // namespace campaign
