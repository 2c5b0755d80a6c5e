/*
 * Copies the stored sensitivity, scaled, into the mouse-look at Start and on either screen's
 * event.
 */
#include "player/LookSensitivity.h"

#include "player/PausePopupWidget.h"
#include "player/PlayerSettings.h"
#include "player/SettingsWidget.h"

namespace player {

void LookSensitivity::Awake() {
    if (!look) look = GetComponent<platform::MouseLook>();
}

void LookSensitivity::OnEnable() {
    // The handlers capture this object, so OnDisable has to drop both subscriptions.
    settingsChanged_ = SettingsWidget::OnSensitivityChanged.Subscribe([this] { Read(); });
    pauseChanged_ = PausePopupWidget::OnSensitivityChanged.Subscribe([this] { Read(); });
}

void LookSensitivity::Start() {
    Read();
}

void LookSensitivity::OnDisable() {
    settingsChanged_.Reset();
    pauseChanged_.Reset();
}

// Replaces the look's value instead of multiplying it, so repeated reads do not compound.
void LookSensitivity::Read() {
    if (platform::MouseLook* mouseLook = look.Get())
        mouseLook->sensitivity =
            PlayerSettings::kLookPerSensitivity * PlayerSettings::Sensitivity();
}

}  // namespace player
