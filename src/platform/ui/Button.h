#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/WorldValue.h"
#include "platform/ui/WidgetEvent.h"

namespace platform {

// A pressable widget. A click runs the layout's listeners, then the code-added ones; it does
// nothing while the button is not interactable, disabled, or its object is inactive.
class Button final : public Component {
public:
    bool interactable = true;
    // The renderer draws the button's frame (rounded corners, a shadow, a gloss); off for a
    // button whose picture is its whole look (a round touch button).
    bool drawFrame = true;
    WidgetEvent<> onClick;
    // Every click of every button of the current world, raised before the button's own
    // listeners (so that a click that leaves the screen is still heard).
    static inline WorldEvent<Button&> OnAnyClick;

    // Shorthand for onClick.AddLayoutListener, for scene code.
    void AddLayoutListener(std::function<void()> listener) {
        onClick.AddLayoutListener(std::move(listener));
    }

    // Clicks the button (a tap, the script driver, the bot). Returns whether the click ran.
    bool Click();
    bool CanBeClicked() const { return interactable && IsActiveAndEnabled(); }
};

// The binding a screen makes for one of its buttons: the listeners code added to the button
// earlier are removed (the layout's stay), then listener is added, for as long as the returned
// subscription lives (the screen keeps it, so the listener goes with the screen). A missing
// button is skipped: the subscription is empty.
[[nodiscard]] Subscription BindClick(const Ref<Button>& button, std::function<void()> listener);

}  // namespace platform
