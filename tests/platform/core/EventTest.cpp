/*
 * Pins down the order in which Event calls its subscribers, what a raise does when subscribers
 * come and go during it, and how long a membership lasts. Subscribe hands back a Subscription that
 * owns the membership, so the tests keep it in a variable for as long as calls are wanted.
 * Destroying, resetting or overwriting that object ends the membership.
 */
#include "platform/core/Event.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/CoreTestSupport.h"

namespace platform {
namespace {

using ::testing::ElementsAre;
using namespace coretest;

TEST(EventTest, SubscribersAreCalledInSubscriptionOrderWithTheArguments) {
    Event<int, const std::string&> hit;
    CallLog log;
    Subscription first = hit.Subscribe([&](int n, const std::string& s) {
        log.push_back("first " + std::to_string(n) + " " + s);
    });
    Subscription second = hit.Subscribe(
        [&](int n, const std::string&) { log.push_back("second " + std::to_string(n)); });
    hit.Raise(3, "head");
    hit.Raise(4, "leg");
    EXPECT_THAT(log, ElementsAre("first 3 head", "second 3", "first 4 leg", "second 4"));
    EXPECT_EQ(hit.SubscriberCount(), 2u);
}

TEST(EventTest, RaisingWithNoSubscribersDoesNothing) {
    Event<> nobody;
    nobody.Raise();
    {
        // The inner scope destroys the subscription at its closing brace, before the next raise.
        Subscription gone = nobody.Subscribe([] { FAIL() << "left before the raise"; });
    }
    nobody.Raise();
    EXPECT_EQ(nobody.SubscriberCount(), 0u);
}

TEST(EventTest, ChangesMadeDuringARaiseTakeEffectForTheNextRaise) {
    Event<> tick;
    CallLog log;
    std::optional<Subscription> late;
    // Declared empty ahead of the adder so that its lambda can refer to it, and filled in
    // afterwards so that it comes second in the order.
    Subscription removed;
    Subscription adder = tick.Subscribe([&] {
        log.push_back("adder");
        if (!late) late = tick.Subscribe([&] { log.push_back("late"); });
        // Reset ends the membership for later raises, but the raise under way still makes its
        // call, hence "removed" in the first log.
        removed.Reset();
    });
    removed = tick.Subscribe([&] { log.push_back("removed"); });

    tick.Raise();
    EXPECT_THAT(log, ElementsAre("adder", "removed"));
    log.clear();
    tick.Raise();
    EXPECT_THAT(log, ElementsAre("adder", "late"));
    EXPECT_FALSE(removed.Subscribed());
}

TEST(EventTest, ARaiseInsideARaiseSeesTheChangesMadeBeforeItBegan) {
    Event<int> tick;
    CallLog log;
    std::optional<Subscription> late;
    Subscription removed;
    Subscription outer = tick.Subscribe([&](int depth) {
        log.push_back("outer " + std::to_string(depth));
        // Stops the recursion: the inner raise passes 1 and returns here.
        if (depth > 0) return;
        removed.Reset();
        late = tick.Subscribe([&](int d) { log.push_back("late " + std::to_string(d)); });
        tick.Raise(1);
    });
    removed = tick.Subscribe([&](int d) { log.push_back("removed " + std::to_string(d)); });

    tick.Raise(0);
    // The inner raise sees the new list, outer and late. The outer raise then carries on with the
    // list it began with, so it calls removed and never logs "late 0".
    EXPECT_THAT(log, ElementsAre("outer 0", "outer 1", "late 1", "removed 0"));
}

TEST(EventTest, ADestroyedSubscriptionIsNeverCalledEvenInARaiseUnderWay) {
    Event<> tick;
    CallLog log;
    std::optional<Subscription> victim;
    Subscription killer = tick.Subscribe([&] {
        log.push_back("killer");
        // This resets the optional and so destroys the Subscription itself, unlike
        // Subscription::Reset, after which a raise under way still calls.
        victim.reset();
    });
    victim = tick.Subscribe([&] { log.push_back("victim"); });
    tick.Raise();
    tick.Raise();
    EXPECT_THAT(log, ElementsAre("killer", "killer"));
}

TEST(EventTest, CopiedSubscriptionsStartUnsubscribed) {
    Event<> tick;
    int calls = 0;
    Subscription original = tick.Subscribe([&] { ++calls; });
    // A copy gets no membership of its own, otherwise the raise below would count 2. A move does
    // hand the membership over.
    Subscription copy(original);
    EXPECT_FALSE(copy.Subscribed());
    Subscription moved(std::move(original));
    tick.Raise();
    EXPECT_EQ(calls, 1);
    moved = Subscription();
    tick.Raise();
    EXPECT_EQ(calls, 1);
}

// A listener that forgets to unsubscribe: its membership goes with it all the same.
Event<int>& Explosions() {
    static Event<int> explosions;
    return explosions;
}

struct Listener : Component {
    std::vector<int>* heard = nullptr;
    // Copied empty from the template, which is never awoken. Each copy then fills its own in
    // Awake.
    Subscription subscription;
    void Awake() override {
        subscription = Explosions().Subscribe([this](int n) { heard->push_back(n); });
    }
};

TEST(EventTest, AComponentsSubscriptionGoesWithTheComponent) {
    std::vector<int> heard;
    World world;
    GameObject* templateObject = world.CreateTemplate("Ear");
    templateObject->AddComponent<Listener>([&](Listener& l) { l.heard = &heard; });
    GameObject* ear = world.Instantiate(*templateObject);
    GameObject* other = world.Instantiate(*templateObject);
    Explosions().Raise(1);
    EXPECT_THAT(heard, ElementsAre(1, 1));

    world.Destroy(ear);
    Explosions().Raise(2);  // still there until the frame ends
    world.Step(kFrame);
    Explosions().Raise(3);
    world.Destroy(other->GetComponent<Listener>());
    world.Step(kFrame);
    Explosions().Raise(4);
    // Both copies hear 1 and 2, only the second hears 3, and nobody hears 4.
    EXPECT_THAT(heard, ElementsAre(1, 1, 2, 2, 3));
    EXPECT_EQ(Explosions().SubscriberCount(), 0u);
}

}  // namespace
}  // namespace platform
