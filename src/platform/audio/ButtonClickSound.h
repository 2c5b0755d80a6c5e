#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace platform {

class Button;

// Sounds a click for every button pressed in the world (by the pointer, a script or the bot),
// through the emitter on its own object, while it is active.
class ButtonClickSound final : public Component {
public:
    std::shared_ptr<const AudioClip> clip;
    float volume = 1;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Clicked(Button& button);
    Subscription clicks_;
};

}  // namespace platform
