/*
 * Puts the stored player settings on the pause popup's switches and slider, writes changes back
 * through PlayerSettings, and stops game time while the popup is up. Awake decides whether this
 * copy is the one kept, and OnEnable wires the widgets for that one only. Show and Hide go
 * together, setting the time scale to 0 and back to 1. Resuming is left to the subscribers of
 * OnResumeButtonClicked, while leaving for the menus is done here.
 */
#include "player/PausePopupWidget.h"

#include "ads/PkgManager.h"
#include "campaign/LoadingWidget.h"
#include "campaign/PrefKeys.h"
#include "platform/core/Time.h"
#include "player/PlayerSettings.h"

namespace player {
using campaign::PrefKeys;

void PausePopupWidget::Awake() {
    duplicate_ = !Instance.KeepFirstPersistent(*this);
    if (!duplicate_) PlayerSettings::ApplyAudio();
}

void PausePopupWidget::OnEnable() {
    if (duplicate_) return;
    using platform::BindClick;
    // Starts from an empty list, so a second enable still holds one subscription per button; two
    // on music would toggle it twice and leave it as it was.
    clicks_.clear();
    clicks_.push_back(BindClick(MusicButton, [this] { MusicButtonClicked(); }));
    clicks_.push_back(BindClick(SoundButton, [this] { SoundButtonClicked(); }));
    clicks_.push_back(BindClick(TargetAssistButton, [this] { TargetAssistButtonClicked(); }));
    clicks_.push_back(BindClick(ReportButton, [this] { ReportProblemButtonClicked(); }));
    clicks_.push_back(BindClick(PrivacyButton, [this] { PrivacyButtonClicked(); }));
    if (platform::Slider* slider = SensitivitySlider.Get()) {
        slider->onValueChanged.RemoveAllListeners();
        sliderChange_ = slider->onValueChanged.AddListener(
            [this](float value) { SensitivtyChangeEventHandler(value); });
    }
    InitValues();
}

void PausePopupWidget::OnDisable() {
    clicks_.clear();
}

void PausePopupWidget::Show() {
    if (ads::PkgManager* manager = ads::PkgManager::Instance.Get()) manager->ShowIntrstitial();
    // The popup lives for the whole run: what the settings screen changed since it was last up
    // shows now.
    InitValues();
    if (platform::GameObject* root = PausePopupWidgetRoot.Get()) root->SetActive(true);
    platform::Time::SetScale(0);
}

void PausePopupWidget::Hide() {
    if (platform::GameObject* root = PausePopupWidgetRoot.Get()) root->SetActive(false);
    platform::Time::SetScale(1);
}

bool PausePopupWidget::IsShown() const {
    // A root that is switched on beneath an inactive parent counts as not shown, and so does a
    // missing root.
    const platform::GameObject* root = PausePopupWidgetRoot.Get();
    return root && root->ActiveInHierarchy();
}

void PausePopupWidget::InitValues() {
    PlayerSettings::ShowStored(MusicButtonText, SoundButtonText, TargetAssistButtonText,
                               SensitivitySlider, SensitivitySliderText);
}

void PausePopupWidget::MusicButtonClicked() {
    // Toggle runs first, as an argument, so the label is given the state after the change.
    PlayerSettings::ShowSwitch(MusicButtonText, PrefKeys::kMusic,
                               PlayerSettings::Toggle(PrefKeys::kMusic));
}

void PausePopupWidget::SoundButtonClicked() {
    PlayerSettings::ShowSwitch(SoundButtonText, PrefKeys::kSound,
                               PlayerSettings::Toggle(PrefKeys::kSound));
}

void PausePopupWidget::TargetAssistButtonClicked() {
    PlayerSettings::ShowSwitch(TargetAssistButtonText, PrefKeys::kTargetAssit,
                               PlayerSettings::Toggle(PrefKeys::kTargetAssit));
}

void PausePopupWidget::SensitivtyChangeEventHandler(float value) {
    PlayerSettings::StoreSensitivity(value, SensitivitySliderText);
    // Raised after the store, so a listener that reads the setting back gets the new value.
    if (OnSensitivityChanged.SubscriberCount() > 0) OnSensitivityChanged.Raise();
}

void PausePopupWidget::ReportProblemButtonClicked() {
    if (OnResumeButtonClicked.SubscriberCount() > 0) OnResumeButtonClicked.Raise();
}

void PausePopupWidget::PrivacyButtonClicked() {
    platform::Time::SetScale(1);
    if (campaign::LoadingWidget* overlay = campaign::LoadingWidget::Instance.Get()) overlay->Show();
    platform::SceneManager::LoadScene("Menu");
    // The popup outlives the scene, so without this its root would stay up over the menu.
    Hide();
}

void PausePopupWidget::BackButtonClicked() {
    Hide();
}

}  // namespace player
