#pragma once

#include <functional>

#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

namespace menus {

// The binding every menu screen makes when it becomes active: the listeners that code added
// to the button earlier are removed, then the screen's handler is added. Listeners set by the
// scene layout stay. A missing button is skipped.
inline void BindButton(const platform::Ref<platform::Button>& button,
                       std::function<void()> handler) {
    platform::Button* target = button.Get();
    if (!target) return;
    target->onClick.RemoveAllListeners();
    target->onClick.AddListener(std::move(handler));
}

// Removes the code-added listeners of a button; a missing button is skipped.
inline void UnbindButton(const platform::Ref<platform::Button>& button) {
    if (platform::Button* target = button.Get()) target->onClick.RemoveAllListeners();
}

// A handler that calls method on the screen while it lives, so a listener left on a button can
// never reach a destroyed screen.
template <class Screen>
std::function<void()> Handler(Screen& screen, void (Screen::*method)()) {
    return [ref = platform::Ref<Screen>(&screen), method] {
        if (Screen* live = ref.Get()) (live->*method)();
    };
}

}  // namespace menus
