#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/WorldValue.h"

namespace campaign {

// The loading overlay that covers a scene change. One lives in every scene a transition starts
// from; the first one created while no live overlay is held becomes Instance, so the overlay
// of a newly loaded scene takes over once the previous scene's is gone.
class LoadingWidget final : public platform::Component {
public:
    static inline platform::WorldInstance<LoadingWidget> Instance;

    // The overlay's root object, wired in the scene; shown and hidden as a whole.
    platform::Ref<platform::GameObject> overlayRoot;

    void Show();
    void Hide();

    void Awake() override;
};

}  // namespace campaign
