#pragma once

#include "platform/core/Component.h"
#include "platform/core/WorldValue.h"

namespace campaign {

// The coin bar over the screens (the menus' TopBarWidget) as the code below the menus reaches
// it: the campaign manager hides it for a scene change, the result screen refreshes and shows
// it. Declared here so that neither the campaign nor the mission includes the menus.
class TopBar : public platform::Component {
public:
    // The live bar, set by the bar that takes its place.
    static inline platform::WorldInstance<TopBar> Instance;

    virtual void Show() = 0;
    virtual void Hide() = 0;
    // Shows the current "Coins" value.
    virtual void Refresh() = 0;
};

}  // namespace campaign
