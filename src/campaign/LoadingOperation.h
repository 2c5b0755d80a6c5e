#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace campaign {

// A loading screen for a scene's button: loads a scene by name in the background, shows the
// progress once, and lets the new scene in no sooner than 2 seconds after the call.
class LoadingOperation final : public platform::Component {
public:
    std::string sceneToLoad;                      // name of the scene to load
    platform::Ref<platform::Text> percentLoaded;  // progress in percent, e.g. "0%"
    platform::Ref<platform::Slider> ProgressBar;  // progress, 0 to 100

    void LoadScene(std::string SceneName);

private:
    platform::Sequence Loading();
};

}  // namespace campaign
