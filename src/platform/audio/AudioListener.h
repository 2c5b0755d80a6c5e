#pragma once

#include "platform/core/Component.h"

namespace platform {

// The ears of the scene, usually on the main camera: 3D sounds are attenuated by their distance
// from its object and panned by which side of it they are on. The first active listener is
// used; without one, sounds are heard from the world origin facing forward.
class AudioListener final : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace platform
