#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/shooter/PlayerController.h"

namespace player {

// The player's side of the pause popup, on the player object beside its PlayerController: the
// pause input (Escape, the gamepad's start button, the touch pause button) pauses the game and
// opens the popup, and a second press while it is up resumes; the window losing focus or being
// minimised pauses by itself and holds until the player resumes; the popup's resume button runs
// the controller's resume routine, whose end closes the popup.
class PlayerPause final : public platform::Component {
public:
    // Found on the same object when not set.
    platform::Ref<platform::PlayerController> controller;
    // The scene's rule for when a pause may start (a mission whose end is decided is not
    // paused, so that its way out stays the result screen); unset: always.
    std::function<bool()> pauseAllowed;

    // What a press of the pause input does.
    void PausePressed();
    void FocusChanged(bool focused);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Pause();
    void ResumeFromPopup();

    platform::Subscription pauseRequested_;
    platform::Subscription resumed_;
    platform::Subscription resumeClicked_;
    platform::Subscription focus_;
};

}  // namespace player
