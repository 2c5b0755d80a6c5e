#pragma once

#include <string>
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

// The settings screen, opened from the home screen over it: the music, sound and target-assist
// switches, the look sensitivity, the issue report by e-mail and the privacy page, and the way
// to the touch layout editor. One for the whole run: the first one created takes Instance and
// survives scene loads; a later one removes itself.
class SettingsWidget final : public platform::Component {
public:
    static inline platform::WorldInstance<SettingsWidget> Instance;
    // Raised after the sensitivity was stored from this screen.
    static inline platform::WorldEvent<> OnSensitivityChanged;

    platform::Ref<platform::GameObject> SettingsScreenWidgetRoot;
    platform::Ref<platform::Button> MusicButton;
    platform::Ref<platform::Text> MusicButtonText;
    platform::Ref<platform::Button> SoundButton;
    platform::Ref<platform::Text> SoundButtonText;
    platform::Ref<platform::Button> TargetAssistButton;
    platform::Ref<platform::Text> TargetAssistButtonText;
    platform::Ref<platform::Button> BackButton;
    platform::Ref<platform::Button> LanguageButton;  // nothing is bound to it
    platform::Ref<platform::Button> ReportButton;
    platform::Ref<platform::Button> PrivacyButton;
    platform::Ref<platform::Slider> SensitivitySlider;
    platform::Ref<platform::Text> SensitivitySliderText;

    // Where issue reports go (a setting of the build).
    std::string supportEmail = "support@vexmoor.com";

    // Refreshes the values, shows the top bar, then the screen.
    void Show();
    void Hide();
    bool IsShown() const;

    void InitValues();
    void MusicButtonClicked();
    void SoundButtonClicked();
    void TargetAssistButtonClicked();
    void SensitivtyChangeEventHandler(float value);
    void ReportProblemButtonClicked();
    // Hands the issue report's mail address to the system.
    void SendEmail();
    // Opens the privacy page when the build has one; otherwise nothing happens.
    void PrivacyButtonClicked();
    void BackButtonClicked();
    static std::string MyEscapeURL(std::string url);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool duplicate_ = false;  // a later copy that is going away
    // The buttons' bindings, dropped when the screen becomes inactive; the back button's and
    // the slider's stay until the next activation replaces them.
    std::vector<platform::Subscription> clicks_;
    platform::Subscription backClick_;
    platform::Subscription sliderChange_;
};

}  // namespace player
