#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Component.h"

namespace menus {

// The menu screens by class name ("ShopWidget", "SettingsWidget"), so that one screen can open
// or close another without knowing its type, and a screen that is not in the loaded scene is
// simply absent. Each screen registers itself when it becomes its class's live Instance; an
// entry whose component has been destroyed reads as absent, so no call can reach a dead screen.
class MenuNavigation {
public:
    // Registers owner's Show and Hide under name. A live screen already registered under the
    // name keeps its place (the same rule as each screen's Instance); returns whether owner
    // took the place.
    static bool Register(std::string name, platform::Component& owner, std::function<void()> show,
                         std::function<void()> hide);
    // A live screen is registered under name.
    static bool Has(std::string_view name);
    // Calls the screen's Show or Hide; returns false and does nothing for an absent one (an
    // absent screen asked to show is logged).
    static bool Show(std::string_view name);
    static bool Hide(std::string_view name);
};

}  // namespace menus
