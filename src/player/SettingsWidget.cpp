/*
 * Connects the settings screen's widgets to the stored preferences. Awake decides whether this
 * copy is the one that stays, and OnEnable binds the handlers only for that one. Each switch
 * handler toggles the store and captions the result; the slider handler stores the value and then
 * tells the subscribers. Show and Hide switch only the root object below this component, so
 * opening the screen does not by itself run OnEnable.
 */
#include "player/SettingsWidget.h"

#include "ads/MyGlobalValues.h"
#include "campaign/PrefKeys.h"
#include "campaign/TopBar.h"
#include "platform/services/OutwardLinks.h"
#include "player/PlayerSettings.h"

namespace player {
using campaign::PrefKeys;

void SettingsWidget::Awake() {
    // OnEnable relies on this flag to leave a later copy unbound.
    duplicate_ = !Instance.KeepFirstPersistent(*this);
    // Brings the mute states in line with the stored switches before any of them is pressed.
    if (!duplicate_) PlayerSettings::ApplyAudio();
}

void SettingsWidget::OnEnable() {
    if (duplicate_) return;
    using platform::BindClick;
    // Old bindings go first: a switch bound twice would toggle twice on one press and end where it
    // began.
    clicks_.clear();
    clicks_.push_back(BindClick(MusicButton, [this] { MusicButtonClicked(); }));
    clicks_.push_back(BindClick(SoundButton, [this] { SoundButtonClicked(); }));
    clicks_.push_back(BindClick(TargetAssistButton, [this] { TargetAssistButtonClicked(); }));
    clicks_.push_back(BindClick(ReportButton, [this] { ReportProblemButtonClicked(); }));
    clicks_.push_back(BindClick(PrivacyButton, [this] { PrivacyButtonClicked(); }));
    backClick_ = BindClick(BackButton, [this] { BackButtonClicked(); });
    if (platform::Slider* slider = SensitivitySlider.Get()) {
        // Drops every listener on this slider, so one added elsewhere is lost at the next
        // activation.
        slider->onValueChanged.RemoveAllListeners();
        sliderChange_ = slider->onValueChanged.AddListener(
            [this](float value) { SensitivtyChangeEventHandler(value); });
    }
    // Comes after the slider is bound, so a corrected value is written back: a stored 5 reads as
    // 2, and a slider standing elsewhere moves to 2 and stores it.
    InitValues();
}

void SettingsWidget::OnDisable() {
    clicks_.clear();
}

void SettingsWidget::Show() {
    // The pause popup changes the same preferences, so the captions and slider may be out of date
    // by now.
    InitValues();
    if (campaign::TopBar* bar = campaign::TopBar::Instance.Get()) bar->Show();
    if (platform::GameObject* root = SettingsScreenWidgetRoot.Get()) root->SetActive(true);
}

void SettingsWidget::Hide() {
    if (platform::GameObject* root = SettingsScreenWidgetRoot.Get()) root->SetActive(false);
}

bool SettingsWidget::IsShown() const {
    const platform::GameObject* root = SettingsScreenWidgetRoot.Get();
    // An inactive parent also counts as not shown, even when the root itself is switched on.
    return root && root->ActiveInHierarchy();
}

void SettingsWidget::InitValues() {
    PlayerSettings::ShowStored(MusicButtonText, SoundButtonText, TargetAssistButtonText,
                               SensitivitySlider, SensitivitySliderText);
}

void SettingsWidget::MusicButtonClicked() {
    // Toggle runs first and its result makes the caption, so the label follows what was stored.
    PlayerSettings::ShowSwitch(MusicButtonText, PrefKeys::kMusic,
                               PlayerSettings::Toggle(PrefKeys::kMusic));
}

void SettingsWidget::SoundButtonClicked() {
    PlayerSettings::ShowSwitch(SoundButtonText, PrefKeys::kSound,
                               PlayerSettings::Toggle(PrefKeys::kSound));
}

void SettingsWidget::TargetAssistButtonClicked() {
    PlayerSettings::ShowSwitch(TargetAssistButtonText, PrefKeys::kTargetAssit,
                               PlayerSettings::Toggle(PrefKeys::kTargetAssit));
}

void SettingsWidget::SensitivtyChangeEventHandler(float value) {
    PlayerSettings::StoreSensitivity(value, SensitivitySliderText);
    // Comes after the store, so a subscriber that reads the sensitivity gets the new value.
    if (OnSensitivityChanged.SubscriberCount() > 0) OnSensitivityChanged.Raise();
}

void SettingsWidget::ReportProblemButtonClicked() {
    SendEmail();
}

void SettingsWidget::SendEmail() {
    // Subject and body are escaped one by one, before joining, so that the "&" and "=" between the
    // fields keep their meaning. The line break in the body becomes "%0A".
    const std::string subject = MyEscapeURL("Vexmoor | Issue Report");
    const std::string body = MyEscapeURL("Describe your issue here\n");
    platform::OutwardLinks::OpenUrl("mailto:" + supportEmail + "?subject=" + subject +
                                    "&body=" + body);
}

void SettingsWidget::PrivacyButtonClicked() {
    const std::string& page = ads::MyGlobalValues::ppLink.Get();
    if (!page.empty()) platform::OutwardLinks::OpenUrl(page);
}

void SettingsWidget::BackButtonClicked() {
    Hide();
}

std::string SettingsWidget::MyEscapeURL(std::string url) {
    return PlayerSettings::EscapeUrl(url);
}

}  // namespace player
