#pragma once

#include <functional>
#include <vector>

#include "platform/core/Component.h"

namespace menus {

// The back key of the menus: Escape, a gamepad's start button and a phone's back key (all the
// "Pause" button) close the topmost open screen, one a press; over the bare home screen a
// press opens the exit popup. The screens are layers, topmost first: the first one that is
// open is the one a press goes back from.
class MenuBackKey final : public platform::Component {
public:
    struct Layer {
        std::function<bool()> isOpen;
        std::function<void()> back;
    };
    std::vector<Layer> layers;  // topmost first, set by the scene

    // What a press does; false when no layer was open.
    bool Back();

    void Update() override;
};

// The menu scene's back key ("MenuBackKey"), with the layers of every menu screen, for the
// scene builder: the loading overlay (a press then does nothing), the message popup (its no
// button, else its yes button), the touch layout editor (done) and the settings screen (back),
// the exit popup (no), the campaign map (its back button), the home screen (exit).
MenuBackKey* BuildMenuBackKey();

}  // namespace menus
