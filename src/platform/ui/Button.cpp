/*
 * Passes a permitted click to OnAnyClick and then to onClick, and lets a screen swap a button's
 * code-added listeners for its own.
 */
#include "platform/ui/Button.h"

namespace platform {

bool Button::Click() {
    if (!CanBeClicked()) return false;
    OnAnyClick.Raise(*this);
    onClick.Invoke();
    return true;
}

Subscription BindClick(const Ref<Button>& button, std::function<void()> listener) {
    Button* target = button.Get();
    if (!target) return {};
    target->onClick.RemoveAllListeners();
    return target->onClick.AddListener(std::move(listener));
}

}  // namespace platform
