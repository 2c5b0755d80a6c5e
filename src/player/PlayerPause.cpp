#include "player/PlayerPause.h"

#include "platform/core/Time.h"
#include "player/PausePopupWidget.h"

namespace player {
namespace {
bool PopupShown() {
    const PausePopupWidget* popup = PausePopupWidget::Instance.Get();
    return popup && popup->IsShown();
}
}  // namespace

void PlayerPause::Awake() {
    if (!controller) controller = GetComponent<platform::PlayerController>();
}

void PlayerPause::OnEnable() {
    platform::PlayerController* player = controller.Get();
    if (!player) return;
    pauseRequested_ = player->PauseRequested.Subscribe([this] { PausePressed(); });
    resumed_ = player->Resumed.Subscribe([] {
        if (PausePopupWidget* popup = PausePopupWidget::Instance.Get()) popup->Hide();
    });
    resumeClicked_ = PausePopupWidget::OnResumeButtonClicked.Subscribe([this] {
        if (platform::PlayerController* p = controller.Get()) p->Resume();
    });
    focus_ = platform::Application::OnFocusChanged.Subscribe(
        [this](bool focused) { FocusChanged(focused); });
}

void PlayerPause::OnDisable() {
    pauseRequested_.Reset();
    resumed_.Reset();
    resumeClicked_.Reset();
    focus_.Reset();
}

void PlayerPause::PausePressed() {
    platform::PlayerController* player = controller.Get();
    if (!player) return;
    // A second press resumes rather than opening the popup again over itself.
    if (player->paused || PopupShown()) {
        ResumeFromPopup();
        return;
    }
    Pause();
}

void PlayerPause::FocusChanged(bool focused) {
    platform::PlayerController* player = controller.Get();
    // Coming back changes nothing: the game holds until the player resumes.
    if (focused || !player || player->paused || PopupShown()) return;
    Pause();
}

void PlayerPause::Pause() {
    platform::PlayerController* player = controller.Get();
    if (pauseAllowed && !pauseAllowed()) return;
    // A dead player's mission is decided: its way out is the result screen that follows.
    if (player->IsDead()) return;
    // Something else froze the game (the result screen): that is not a pause to resume from.
    if (platform::Time::Scale() <= 0) return;
    player->TogglePause();
    if (PausePopupWidget* popup = PausePopupWidget::Instance.Get()) popup->Show();
}

void PlayerPause::ResumeFromPopup() {
    platform::PlayerController* player = controller.Get();
    // The popup up means the game stands still; the resume routine pauses a running game, so
    // make sure it finds it stopped and resumes.
    if (platform::Time::Scale() > 0) platform::Time::SetScale(0);
    player->Resume();
}

}  // namespace player
