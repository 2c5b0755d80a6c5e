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

    std::function<void()> Record(std::string name) {
        return [this, name] { calls.push_back(name); };
    }
};

TEST_F(ButtonTest, ClickRunsLayoutListenersBeforeCodeAddedOnes) {
    button->onClick.AddListener(Record("code 1"));
    button->AddLayoutListener(Record("layout 1"));
    button->onClick.AddListener(Record("code 2"));
    button->onClick.AddLayoutListener(Record("layout 2"));

    EXPECT_TRUE(button->Click());
    EXPECT_EQ(calls, (std::vector<std::string>{"layout 1", "layout 2", "code 1", "code 2"}));
}

TEST_F(ButtonTest, RemoveAllListenersKeepsTheLayoutOnes) {
    button->AddLayoutListener(Record("layout"));
    button->onClick.AddListener(Record("code"));
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(Record("code again"));

    button->Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"layout", "code again"}));
    EXPECT_EQ(1u, button->onClick.LayoutListenerCount());
    EXPECT_EQ(1u, button->onClick.ListenerCount());
}

TEST_F(ButtonTest, ClickDoesNothingUntilTheButtonCanBePressedAgain) {
    GameObject* panel = world.CreateObject("Panel");
    object->transform().SetParent(&panel->transform());
    button->AddLayoutListener(Record("layout"));
    button->onClick.AddListener(Record("code"));

    struct Case {
        const char* what;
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
    button->onClick.AddListener([this] {
        calls.push_back("swapper");
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(Record("added"));
    });
    button->onClick.AddListener(Record("removed"));

    button->Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"layout", "swapper", "removed"}));
    calls.clear();
    button->Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"layout", "added"}));
}

TEST_F(ButtonTest, ClickInsideAClickDoesNotCallListenersRemovedBeforeIt) {
    int inner = 0;
    bool reentered = false;
    button->onClick.AddListener([&] {
        if (reentered) return;
        reentered = true;
        button->onClick.RemoveAllListeners();
        button->Click();
    });
    button->onClick.AddListener([&] { ++inner; });

    button->Click();
    // Called by the outer click only: the inner click began after the removal.
    EXPECT_EQ(1, inner);
    EXPECT_EQ(0u, button->onClick.ListenerCount());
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
    cardButton->AddLayoutListener([target = Ref<Counter>(counter)] {
        if (target) ++target->clicks;
    });
    int codeClicks = 0;
    cardButton->onClick.AddListener([&] { ++codeClicks; });

    GameObject* copy = world.Instantiate(*original);
    ASSERT_TRUE(copy->GetComponent<Button>()->Click());
    EXPECT_EQ(1, copy->GetComponent<Counter>()->clicks);
    EXPECT_EQ(0, counter->clicks);
    EXPECT_EQ(0, codeClicks);
}

}  // namespace
}  // namespace platform
