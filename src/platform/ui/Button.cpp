#include "platform/ui/Button.h"

namespace platform {

bool Button::Click() {
    if (!CanBeClicked()) return false;
    onClick.Invoke();
    return true;
}

}  // namespace platform
