#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/WorldValue.h"
#include "platform/ui/Picture.h"

namespace player {

// The mission screen's auto-fire button: a stored on/off choice ("AF", 1 or 0) that makes the
// weapon in hand fire by itself whenever the view rests on a body. On the button's object,
// beside the Image that shows On or Off; the button's click calls AutoFireButton. The player's
// weapons ask IsOn, so a mission without the button never fires by itself.
class AutoFire final : public platform::Component {
public:
    // The first live one; a later one while it lives is not registered.
    static inline platform::WorldInstance<AutoFire> instance;

    std::shared_ptr<const platform::Picture> On;
    std::shared_ptr<const platform::Picture> Off;
    bool AutoFireOn = false;

    void AutoFireButton();
    // The image on this object shows On while auto-fire is on, else Off.
    void SpriteSet();
    // Whether the live button has auto-fire on; none reads as off.
    static bool IsOn();

    void Awake() override;
    void Start() override;
};

}  // namespace player
