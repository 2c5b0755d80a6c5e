/*
 * Checks which listeners a click runs, in what order, and when changes to them take effect. A
 * button has two kinds: layout listeners, which survive RemoveAllListeners and are copied with the
 * object, and code-added ones, which last only while their Subscription does. Tests add listeners
 * that write their names into a shared list, click, and compare the whole list, so order, extra
 * calls and missing calls are all checked together.
 */
#include "platform/ui/Button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/World.h"

namespace platform {
namespace {

class ButtonTest : public testing::Test {
protected:
    World world;
    GameObject* object = world.CreateObject("Play");
    Button* button = object->AddComponent<Button>();
    std::vector<std::string> calls;
    std::vector<Subscription> kept;  // the code-added listeners last while these do

    // A code listener ends with its subscription, so a result that was simply ignored would remove
    // the listener at once. Tests that don't study this lifetime park it here.
    void Keep(Subscription subscription) { kept.push_back(std::move(subscription)); }
    std::function<void()> Record(std::string name) {
        // The name is captured by value because the listener runs long after Record has returned.
        return [this, name] { calls.push_back(name); };
    }
};

TEST_F(ButtonTest, ClickRunsLayoutListenersBeforeCodeAddedOnes) {
    Keep(button->onClick.AddListener(Record("code 1")));
    button->AddLayoutListener(Record("layout 1"));
    Keep(button->onClick.AddListener(Record("code 2")));
    // Goes through onClick instead of the button; both ways feed the same list, as the order below
    // shows.
    button->onClick.AddLayoutListener(Record("layout 2"));

    EXPECT_TRUE(button->Click());
    EXPECT_EQ(calls, (std::vector<std::string>{"layout 1", "layout 2", "code 1", "code 2"}));
}

TEST_F(ButtonTest, RemoveAllListenersKeepsTheLayoutOnes) {
    button->AddLayoutListener(Record("layout"));
    Keep(button->onClick.AddListener(Record("code")));
    button->onClick.RemoveAllListeners();
    // Adding after the removal shows that the list can still be used and was not merely switched
    // off.
    Keep(button->onClick.AddListener(Record("code again")));

    button->Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"layout", "code again"}));
    EXPECT_EQ(1u, button->onClick.LayoutListenerCount());
    EXPECT_EQ(1u, button->onClick.ListenerCount());
}

TEST_F(ButtonTest, ClickDoesNothingUntilTheButtonCanBePressedAgain) {
    GameObject* panel = world.CreateObject("Panel");
    object->transform().SetParent(&panel->transform());
    button->AddLayoutListener(Record("layout"));
    Keep(button->onClick.AddListener(Record("code")));

    struct Case {
        const char* what;
        // Called with true to block the button and with false to undo it, so each case hands a
        // working button to the next.
        std::function<void(bool blocked)> set;
    };
    const std::vector<Case> cases{
        {"not interactable", [&](bool blocked) { button->interactable = !blocked; }},
        {"object inactive", [&](bool blocked) { object->SetActive(!blocked); }},
        {"parent inactive", [&](bool blocked) { panel->SetActive(!blocked); }},
        {"component disabled", [&](bool blocked) { button->SetEnabled(!blocked); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        calls.clear();
        c.set(true);
        EXPECT_FALSE(button->Click());
        EXPECT_TRUE(calls.empty());
        c.set(false);
        EXPECT_TRUE(button->Click());
        EXPECT_EQ(calls, (std::vector<std::string>{"layout", "code"}));
    }
}

TEST_F(ButtonTest, ListenerChangesDuringAClickTakeEffectOnTheNextClick) {
    button->AddLayoutListener(Record("layout"));
    // A click goes through the listeners it started with: "removed" still runs although it has
    // just been taken out, and "added" has to wait for the second click.
    Keep(button->onClick.AddListener([this] {
        calls.push_back("swapper");
        button->onClick.RemoveAllListeners();
        Keep(button->onClick.AddListener(Record("added")));
    }));
    Keep(button->onClick.AddListener(Record("removed")));

    button->Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"layout", "swapper", "removed"}));
    calls.clear();
    button->Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"layout", "added"}));
}

TEST_F(ButtonTest, ClickInsideAClickDoesNotCallListenersRemovedBeforeIt) {
    int inner = 0;
    bool reentered = false;
    Keep(button->onClick.AddListener([&] {
        // Keeps a repeated call from clicking again, so the test cannot recurse without end if the
        // removal fails to hold.
        if (reentered) return;
        reentered = true;
        button->onClick.RemoveAllListeners();
        button->Click();
    }));
    // The outer click began with both listeners and still reaches this one. The inner click finds
    // an empty list, so the count ends at 1, not 2.
    Keep(button->onClick.AddListener([&] { ++inner; }));

    button->Click();
    // Called by the outer click only: the inner click began after the removal.
    EXPECT_EQ(1, inner);
    EXPECT_EQ(0u, button->onClick.ListenerCount());
}

TEST_F(ButtonTest, ACodeListenerLastsAsLongAsItsSubscription) {
    Subscription first = button->onClick.AddListener(Record("first"));
    Subscription second = button->onClick.AddListener(Record("second"));
    first.Reset();
    button->Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"second"}));

    // During a click, a listener whose subscription is destroyed is not called again (its owner
    // may be gone); one merely reset is, as any removal takes effect for the next click.
    calls.clear();
    // Left empty here so the dropper can capture them by reference. They are filled only after it
    // is added, which makes the dropper run before the two listeners it drops.
    Subscription destroyed, reset;
    Keep(button->onClick.AddListener([&] {
        calls.push_back("dropper");
        { Subscription gone = std::move(destroyed); }
        reset.Reset();
    }));
    destroyed = button->onClick.AddListener(Record("destroyed"));
    reset = button->onClick.AddListener(Record("reset"));
    button->Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "dropper", "reset"}));
    // "second" and the dropper itself are left.
    EXPECT_EQ(2u, button->onClick.ListenerCount());
}

TEST_F(ButtonTest, BindClickReplacesCodeListenersAndSkipsAMissingButton) {
    button->AddLayoutListener(Record("layout"));
    Keep(button->onClick.AddListener(Record("earlier")));
    Subscription bound = BindClick(button, Record("bound"));
    button->Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"layout", "bound"}));

    // Without a button there is nothing to listen to, and the result is an empty subscription, not
    // a failure.
    EXPECT_FALSE(BindClick(nullptr, Record("never")).Subscribed());
    // The subscription may outlive the button it was made on.
    world.Destroy(object);
    // The frame lets the destruction finish, so the reset below acts on a subscription whose
    // button is gone.
    world.Step(1.0 / 60);
    bound.Reset();
}

// A counter the layout wires a button to, to check where a copy's click lands.
class Counter final : public Component {
public:
    int clicks = 0;
};

TEST_F(ButtonTest, CopyKeepsLayoutListenersPointingAtTheCopyAndDropsCodeAddedOnes) {
    GameObject* original = world.CreateTemplate("Card");
    auto* counter = original->AddComponent<Counter>();
    auto* cardButton = original->AddComponent<Button>();
    // Held through a Ref so that copying the template can redirect it to the copy's own counter. A
    // raw pointer in the capture would go on counting clicks on the original.
    cardButton->AddLayoutListener([target = Ref<Counter>(counter)] {
        if (target) ++target->clicks;
    });
    int codeClicks = 0;
    Keep(cardButton->onClick.AddListener([&] { ++codeClicks; }));

    GameObject* copy = world.Instantiate(*original);
    ASSERT_TRUE(copy->GetComponent<Button>()->Click());
    EXPECT_EQ(1, copy->GetComponent<Counter>()->clicks);
    EXPECT_EQ(0, counter->clicks);
    EXPECT_EQ(0, codeClicks);
}

}  // namespace
}  // namespace platform
