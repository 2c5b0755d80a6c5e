#pragma once

#include "platform/core/Component.h"
#include "platform/core/Sequence.h"

namespace ads {

// The start-up scene's hand-over: 5 seconds of game time after it is created, the menu scene
// starts loading.
class Splash final : public platform::Component {
public:
    static constexpr double kDelaySeconds = 5;

    // Starts an asynchronous load of the scene "Menu".
    void MoveToMenu();

    void Awake() override;

private:
    platform::Sequence MoveToMenuLater();
};

}  // namespace ads
