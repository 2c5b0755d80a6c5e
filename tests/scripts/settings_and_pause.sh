#!/usr/bin/env bash
# The settings screen from the home screen: every setting changed there is stored, kept over a
# restart and shown by the pause popup, which changes them back, kept over the next restart;
# music and sound switched off are not heard, switched on again they are. A mission paused by
# Escape stops its timer until it resumes (a second Escape, the resume button, or after the
# window lost focus), and the pause popup's leave button goes back to the menus. In the menus
# Escape goes back one screen.
source "$(dirname "$0")/lib.bash"
set -e

start_mission="
$START_MISSION
frames 2"

run_game 0 --script "$(script "wait-for HomeWidget 10
click HomeWidget/SettingsButton
expect-active SettingsWidget
expect-text SettingsWidget/MusicButton/MusicButtonText \"MUSIC: On\"
click SettingsWidget/MusicButton
click SettingsWidget/SoundButton
click SettingsWidget/TargetAssistButton
slider SettingsWidget/SensitivitySlider 1.5
expect-text SettingsWidget/SensitivitySliderText X1.50
click SettingsWidget/ReportButton
expect-log \"Open URL: mailto:support@vexmoor.com?subject=Vexmoor%20%7C%20Issue%20Report&body=Describe%20your%20issue%20here%0A\"
click SettingsWidget/BackButton
expect-inactive SettingsWidget
quit")"

# A new run on the same data folder finds every setting as it was left.
run_game 0 --script "$(script "wait-for HomeWidget 10
expect-pref Music off
expect-pref Sound off
expect-pref TargetAssit off
expect-pref Sensitivity 1.5
click HomeWidget/SettingsButton
expect-text SettingsWidget/MusicButton/MusicButtonText \"MUSIC: Off\"
expect-text SettingsWidget/SoundButton/SoundButtonText \"Sound: Off\"
expect-text SettingsWidget/TargetAssistButton/TargetAssistButtonText \"TargetAssit: Off\"
expect-text SettingsWidget/SensitivitySliderText X1.50
# Escape closes the settings screen, then asks whether to quit, then takes that back.
press Pause
frames 2
expect-inactive SettingsWidget
press Pause
frames 2
expect-active HomeWidget/ExitPopup
press Pause
frames 2
expect-inactive HomeWidget/ExitPopup
expect-sound menu_loop silent
$start_mission
expect-sound mission_loop silent
press Fire
frames 3
expect-sound rifle_shot silent
press Pause
frames 2
expect-active PausePopupWidget
expect-text PausePopupWidget/PauseBox/MusicButton/MusicButtonText \"MUSIC: Off\"
expect-text PausePopupWidget/PauseBox/SoundButton/SoundButtonText \"Sound: Off\"
expect-text PausePopupWidget/PauseBox/TargetAssistButton/TargetAssistButtonText \"TargetAssit: Off\"
expect-text PausePopupWidget/PauseBox/SensitivitySliderText X1.50
click PausePopupWidget/PauseBox/MusicButton
click PausePopupWidget/PauseBox/SoundButton
click PausePopupWidget/PauseBox/TargetAssistButton
slider PausePopupWidget/PauseBox/SensitivitySlider 0.5
expect-text PausePopupWidget/PauseBox/SoundButton/SoundButtonText \"Sound: On\"
click PausePopupWidget/PauseBox/ReportButton
wait 1
press Fire
frames 3
expect-sound rifle_shot heard
quit")"

# What the pause popup changed is kept over a restart too, and shown by the settings screen.
run_game 0 --script "$(script "wait-for HomeWidget 10
expect-pref Music on
expect-pref Sound on
expect-pref TargetAssit on
expect-pref Sensitivity 0.5
expect-sound menu_loop heard
click HomeWidget/SettingsButton
expect-text SettingsWidget/MusicButton/MusicButtonText \"MUSIC: On\"
expect-text SettingsWidget/SoundButton/SoundButtonText \"Sound: On\"
expect-text SettingsWidget/TargetAssistButton/TargetAssistButtonText \"TargetAssit: On\"
expect-text SettingsWidget/SensitivitySliderText X0.50
quit")"

# Pausing stops the mission's timer; each way of resuming lets it run on.
run_game 0 --script "$(script "wait-for HomeWidget 10
$start_mission
wait 3
press Pause
frames 2
expect-active PausePopupWidget
print TargetHandler/TimmerText
wait 5
print TargetHandler/TimmerText
press Pause
frames 2
expect-inactive PausePopupWidget
wait 3
print TargetHandler/TimmerText
focus lost
frames 1
expect-active PausePopupWidget
focus gained
wait 3
expect-active PausePopupWidget
print TargetHandler/TimmerText
click PausePopupWidget/PauseBox/ReportButton
expect-inactive PausePopupWidget
wait 3
print TargetHandler/TimmerText
press Pause
frames 2
click PausePopupWidget/PauseBox/PrivacyButton
wait-for HomeWidget 10
expect-scene Menu
expect-inactive PausePopupWidget
quit")"
mapfile -t timer < <(grep '^TargetHandler/TimmerText' "$OUT" | sed 's/.*active //')
[ "${#timer[@]}" -eq 5 ] || fail "expected five timer readings, found: ${timer[*]}"
[ "${timer[0]}" = "${timer[1]}" ] || fail "the timer ran while paused: ${timer[0]} then ${timer[1]}"
[ "${timer[1]}" != "${timer[2]}" ] || fail "the timer did not go on after Escape: ${timer[*]}"
[ "${timer[2]}" = "${timer[3]}" ] || fail "the timer ran after the window lost focus: ${timer[*]}"
[ "${timer[3]}" != "${timer[4]}" ] || fail "the timer did not go on after resume: ${timer[*]}"
echo "settings and pause: ok"
