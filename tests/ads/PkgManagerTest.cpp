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

TEST_F(PkgManagerTest, TheFirstManagerStaysAndSetsTheLogSwitch) {
    auto* first = world.CreateObject("PkgManager")->AddComponent<PkgManager>([](PkgManager& m) {
        m.showLogs = false;
    });
    EXPECT_EQ(PkgManager::Instance.Get(), first);
    EXPECT_TRUE(first->gameObject().Persistent());
    EXPECT_FALSE(platform::Log::Enabled());

    platform::GameObject* later = world.CreateObject("PkgManager2");
    later->AddComponent<PkgManager>();  // showLogs true, but a duplicate changes nothing
    EXPECT_FALSE(platform::Log::Enabled());
    world.Step(1.0 / 60);
    EXPECT_EQ(PkgManager::Instance.Get(), first);
    EXPECT_EQ(world.FindObject("PkgManager2", true), nullptr) << "the duplicate removed itself";
}

}  // namespace
