#include "platform/core/WorldValue.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "support/TestWorld.h"

namespace platform {
namespace {

class Screen final : public Component {};

const WorldValue<std::string> kRewardType{"doublecoins"};
const WorldInstance<Screen> kScreen;
const WorldEvent<int> kRaised;

// Each world starts from the initial values and keeps its own while another lives beside it.
TEST(WorldValueTest, EachWorldHasItsOwnValueInstanceAndSubscribers) {
    auto first = std::make_unique<testsupport::TestWorld>();
    kRewardType = "2xnow";
    Screen* screen = first->world().CreateObject("Screen")->AddComponent<Screen>();
    kScreen = screen;
    int heardByFirst = 0;
    Subscription firstListens = kRaised.Subscribe([&](int n) { heardByFirst += n; });

    {
        testsupport::TestWorld second;
        EXPECT_EQ(kRewardType.Get(), "doublecoins");
        EXPECT_FALSE(kScreen);
        EXPECT_EQ(kRaised.SubscriberCount(), 0u);
        kRaised.Raise(5);
        kRewardType = "givemed";
    }

    // The second world is gone; the first never saw its changes.
    EXPECT_EQ(heardByFirst, 0);
    EXPECT_TRUE(kRewardType == "2xnow");
    EXPECT_EQ(kScreen.Get(), screen);
    kRaised.Raise(2);
    EXPECT_EQ(heardByFirst, 2);

    // A subscription may outlive its world; leaving afterwards is harmless.
    first.reset();
    firstListens.Reset();
    testsupport::TestWorld third;
    EXPECT_EQ(kRewardType.Get(), "doublecoins");
    EXPECT_EQ(kScreen.Get(), nullptr);
}

}  // namespace
}  // namespace platform
