#include "platform/core/Check.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "support/TestWorld.h"

namespace platform {
namespace {

int Halve(int value) {
    VEX_CHECK_RETURN(value % 2 == 0, "Halve needs an even number", -1);
    return value / 2;
}

void Count(bool allowed, int& count) {
    VEX_CHECK(allowed, "Count is not allowed now");
    ++count;
}

TEST(CheckTest, APassingCheckLetsTheCallerGoOnSilently) {
    testsupport::TestWorld test;
    int count = 0;
    EXPECT_EQ(Halve(8), 4);
    Count(true, count);
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(Log::History().empty());
}

#ifdef NDEBUG
// A release build must never crash a player's game: the check says where and returns.
TEST(CheckTest, AFailedCheckLogsWhereAndReturnsFromTheCaller) {
    testsupport::TestWorld test;
    int count = 0;
    EXPECT_EQ(Halve(3), -1);
    Count(false, count);
    EXPECT_EQ(count, 0);
    ASSERT_EQ(Log::History().size(), 2u);
    EXPECT_EQ(Log::History()[0].rfind("check failed: Halve needs an even number (", 0), 0u);
    EXPECT_NE(Log::History()[0].find("CheckTest.cpp:"), std::string::npos);
    EXPECT_TRUE(test.LogMentions("check failed: Count is not allowed now"));
}
#else
// A debug build stops where the mistake was made, after saying what and where.
TEST(CheckDeathTest, AFailedCheckTrapsAfterSayingWhere) {
    EXPECT_DEATH(
        {
            testsupport::TestWorld test;
            Halve(3);
        },
        "check failed: Halve needs an even number \\(.*CheckTest\\.cpp:[0-9]+\\)");
    EXPECT_DEATH(
        {
            testsupport::TestWorld test;
            int count = 0;
            Count(false, count);
        },
        "check failed: Count is not allowed now");
}
#endif

}  // namespace
}  // namespace platform
