/*
 * Checks that Log keeps a bounded history of the newest lines while its counter covers all that
 * were written while it was enabled.
 */
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include "support/TestWorld.h"

namespace platform {
namespace {

TEST(LogTest, KeepsOnlyTheNewestLinesButCountsEveryOne) {
    testsupport::TestWorld test;
    const std::size_t total = Log::kHistoryLimit + 5;
    for (std::size_t i = 0; i < total; ++i) Log::Write("line " + std::to_string(i));
    EXPECT_EQ(Log::History().size(), Log::kHistoryLimit);
    EXPECT_EQ(Log::LinesWritten(), total);
    EXPECT_EQ(Log::History().front(), "line 5");
    EXPECT_EQ(Log::History().back(), "line " + std::to_string(total - 1));

    // Switched off, nothing is printed, kept or counted.
    Log::SetEnabled(false);
    Log::Write("hidden");
    Log::SetEnabled(true);
    EXPECT_EQ(Log::LinesWritten(), total);
    EXPECT_EQ(Log::History().back(), "line " + std::to_string(total - 1));

    // Clearing resets the counter too.
    Log::ClearHistory();
    EXPECT_EQ(Log::LinesWritten(), 0u);
}

}  // namespace
}  // namespace platform
