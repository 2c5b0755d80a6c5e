/*
 * Checks ads::PkgManager in a fresh TestWorld for each test. A reward has to reach the subscribers
 * of the static grantReward event before it is logged, and the log switch has to follow the
 * manager that stays.
 */
#include "ads/PkgManager.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "support/TestWorld.h"

namespace {

using ads::PkgManager;

class PkgManagerTest : public testing::Test {
protected:
    testsupport::TestWorld test;
    platform::World& world = test.world();
};

TEST_F(PkgManagerTest, GiveRewardTellsEveryListenerThenLogs) {
    auto* manager = world.CreateObject("PkgManager")->AddComponent<PkgManager>();
    int heard = 0;
    platform::Subscription listener = PkgManager::grantReward.Subscribe([&] {
        ++heard;
        EXPECT_TRUE(platform::Log::History().empty()) << "listeners come before the log line";
    });
    manager->GiveReward();
    EXPECT_EQ(heard, 1);
    ASSERT_FALSE(platform::Log::History().empty());
    EXPECT_EQ(platform::Log::History().back(), "Grant Reward");
}

// Which manager stays is the rule every singleton shares (SingletonsTest); only the one that
// stays sets the log switch.
TEST_F(PkgManagerTest, TheManagerThatStaysSetsTheLogSwitch) {
    // The lambda sets the field while the component is being added, so logging is already off at
    // the first check.
    world.CreateObject("PkgManager")->AddComponent<PkgManager>([](PkgManager& m) {
        m.showLogs = false;
    });
    EXPECT_FALSE(platform::Log::Enabled());
    world.CreateObject("PkgManager2")->AddComponent<PkgManager>();  // showLogs true
    // Had the second manager's showLogs of true been applied, the switch would be on again by now.
    EXPECT_FALSE(platform::Log::Enabled());
}

}  // namespace
