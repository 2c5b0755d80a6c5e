#pragma once

namespace player {

class PausePopupWidget;
class SettingsWidget;
class TouchLayoutEditor;

// Builders of the player's screens, called by the scene builder; each creates its screen in the
// current world. Objects a component keeps in a field are named after the field, a screen's root
// after its class; both roots start hidden.

// "SettingsScreen" (canvas, SettingsWidget) > "SettingsWidget" (root) > "BackButton",
// "MusicButton/MusicButtonText", "SoundButton/SoundButtonText",
// "TargetAssistButton/TargetAssistButtonText", "SensitivitySlider", "SensitivitySliderText",
// "ReportButton", "PrivacyButton", "LanguageButton" and "TouchLayoutButton". Built with the menu
// scene; the first one lives for the whole run.
SettingsWidget* BuildSettingsScreen();

// "TouchLayoutScreen" (canvas, TouchLayoutEditor) > "TouchLayoutEditor" (root) > a stand-in
// "<name>Handle" for each button of the touch controls (drag it to move it, press it to pick
// it), "SizeSlider" and "SizeText" for the picked one, "ResetButton" and "DoneButton". Built
// with the settings screen, whose "TouchLayoutButton" opens it.
TouchLayoutEditor* BuildTouchLayoutEditor();

// "PausePopup" (canvas, PausePopupWidget) > "PausePopupWidget" (root) > "PauseBox" > the same
// switches and slider, "ReportButton" (RESUME) and "PrivacyButton" (LEAVE). Built with each
// mission scene; the first one lives for the whole run.
PausePopupWidget* BuildPausePopup();

}  // namespace player
