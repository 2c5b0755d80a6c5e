#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/WorldValue.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace player {

// The popup over a paused mission: the same switches and sensitivity as the settings screen,
// a button that resumes the mission (through the player's resume routine, OnResumeButtonClicked)
// and one that leaves it for the menus. Game time stands still while it is up. One for the
// whole run: the first one created takes Instance and survives scene loads; a later one removes
// itself.
class PausePopupWidget final : public platform::Component {
public:
    static inline platform::WorldInstance<PausePopupWidget> Instance;
    // Raised after the sensitivity was stored from this popup.
    static inline platform::WorldEvent<> OnSensitivityChanged;
    // Raised by the resume button; the player's resume routine listens.
    static inline platform::WorldEvent<> OnResumeButtonClicked;

    platform::Ref<platform::GameObject> PausePopupWidgetRoot;
    platform::Ref<platform::Button> MusicButton;
    platform::Ref<platform::Text> MusicButtonText;
    platform::Ref<platform::Button> SoundButton;
    platform::Ref<platform::Text> SoundButtonText;
    platform::Ref<platform::Button> TargetAssistButton;
    platform::Ref<platform::Text> TargetAssistButtonText;
    platform::Ref<platform::Button> ReportButton;   // resumes the mission
    platform::Ref<platform::Button> PrivacyButton;  // leaves the mission for the menus
    platform::Ref<platform::Slider> SensitivitySlider;
    platform::Ref<platform::Text> SensitivitySliderText;

    // Asks for an interstitial when the ad manager exists, refreshes the values, shows the
    // popup and stops game time.
    void Show();
    // Hides the popup; game time runs at scale 1 again.
    void Hide();
    bool IsShown() const;

    void InitValues();
    void MusicButtonClicked();
    void SoundButtonClicked();
    void TargetAssistButtonClicked();
    void SensitivtyChangeEventHandler(float value);
    // The resume button: raises OnResumeButtonClicked, nothing else.
    void ReportProblemButtonClicked();
    // The leave button: time scale 1, the loading overlay, the scene "Menu", then Hide.
    void PrivacyButtonClicked();
    void BackButtonClicked();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool duplicate_ = false;
    std::vector<platform::Subscription> clicks_;
    platform::Subscription sliderChange_;
};

}  // namespace player
