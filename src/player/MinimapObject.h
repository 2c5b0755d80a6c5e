#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/ui/Color.h"
#include "platform/ui/Picture.h"

namespace player {

// Marks a scene object the minimap shows as an icon while it is active: it registers with the
// scene's MinimapSystem when it becomes active and unregisters when it becomes inactive, and
// also when the character it belongs to dies (a body on the ground is no longer on the map).
class MinimapObject : public platform::Component {
public:
    // How its icon looks.
    struct Config {
        // The icon's picture; none keeps the icon template's own.
        std::shared_ptr<const platform::Picture> icon;
        platform::Color color = platform::Color::White();
    };

    Config m_config;
    const Config& config() const { return m_config; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class MinimapSystem;
    void Leave();

    bool left_ = false;  // it has unregistered (at its death) while still active
    platform::Subscription died_;
};

}  // namespace player
