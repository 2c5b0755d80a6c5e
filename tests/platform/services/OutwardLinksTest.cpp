/*
 * Checks that opening an address logs it, records it and passes it to the hand-off function if one
 * is set. The record and the log history are static, so the exact counts here hold only when each
 * test starts with both empty.
 */
#include "platform/services/OutwardLinks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "support/TestWorld.h"

namespace platform {
namespace {

class OutwardLinksTest : public ::testing::Test, public testsupport::TestWorld {};

TEST_F(OutwardLinksTest, EveryAddressIsLoggedRecordedAndHandedOffInOrder) {
    std::vector<std::string> handedOff;
    OutwardLinks::SetHandOff([&handedOff](const std::string& url) { handedOff.push_back(url); });
    OutwardLinks::OpenUrl("https://example.com/a");
    OutwardLinks::OpenUrl("mailto:someone@example.com?subject=Hi");
    const std::vector<std::string> expected = {"https://example.com/a",
                                               "mailto:someone@example.com?subject=Hi"};
    EXPECT_EQ(OutwardLinks::Opened(), expected);
    EXPECT_EQ(handedOff, expected);
    // One log line for each address and nothing else, so handing off adds no line of its own.
    ASSERT_EQ(Log::History().size(), 2u);
    EXPECT_EQ(Log::History()[0], "Open URL: https://example.com/a");
}

TEST_F(OutwardLinksTest, WithoutAHandOffTheAddressIsOnlyRecorded) {
    OutwardLinks::OpenUrl("https://example.com/b");
    EXPECT_EQ(OutwardLinks::Opened().size(), 1u);
    OutwardLinks::Clear();
    EXPECT_TRUE(OutwardLinks::Opened().empty());
}

}  // namespace
}  // namespace platform
