#!/usr/bin/env bash
# A mission played by touch alone: a finger on the right half turns the player a quarter turn
# (as far as the sensitivity setting says), a thumb on the left half walks it forward, and a
# finger held on the fire button kills the soldier ahead. A touch layout changed in the
# settings screen's editor is kept over a restart and the next mission's fire button is where
# the player put it.
source "$(dirname "$0")/lib.bash"
set -e

start_mission='
click HomeWidget/CompaignButton
wait-for MapWidget 2
click EpisodeCell1/MapCell
frames 1
click LevelButton1-1
wait-for TargetHandler 5
click LevelTargetHandler/PlayerTargetWidgit/playButton
frames 2'

# The headless screen is 1920 x 1080: a quarter turn at the default sensitivity (4 x 0.75) is
# 90 / (0.06 x 3) = 500 canvas units of drag, 0.2604 of the screen's width. The fire button
# sits 250 units from the right edge and 260 from the bottom.
run_game 0 --script "$(script "wait-for HomeWidget 10
$start_mission
place-player 0 0 -45 90
frames 2
touch-down 2 0.8 0.5
touch-move 2 0.6 0.5
touch-move 2 0.5396 0.5
touch-up 2
frames 2
touch-down 1 0.15 0.7
touch-move 1 0.15 0.5
wait 1
touch-up 1
frames 2
expect-player position 0 0 -41 0.3
place-npc Guard1 0 0 -31 180
frames 1
touch-down 3 0.8698 0.7593
wait 2
touch-up 3
frames 2
expect-npc Guard1 alive false
expect-text TargetHandler/PlayerKillsText 1/3
quit")"

# The look follows the sensitivity setting: at 1.5 (twice the default) half the drag makes
# the same quarter turn, and the walk ahead ends where it did.
run_game 0 --script "$(script "set-pref Sensitivity float 1.5
wait-for HomeWidget 10
$start_mission
place-player 0 0 -45 90
frames 2
touch-down 2 0.8 0.5
touch-move 2 0.7 0.5
touch-move 2 0.6698 0.5
touch-up 2
frames 2
touch-down 1 0.15 0.7
touch-move 1 0.15 0.5
wait 1
touch-up 1
frames 2
expect-player position 0 0 -41 0.3
delete-pref Sensitivity
quit")"

# The editor: the fire button dragged up and to the left, the jump button made larger.
run_game 0 --script "$(script "wait-for HomeWidget 10
click HomeWidget/SettingsButton
click SettingsWidget/TouchLayoutButton
expect-active TouchLayoutEditor
drag TouchLayoutEditor/FireHandle -300 200
click TouchLayoutEditor/JumpHandle
slider TouchLayoutEditor/SizeSlider 200
expect-text TouchLayoutEditor/SizeText \"Jump: 200\"
press Pause
frames 2
expect-inactive TouchLayoutEditor
expect-active SettingsWidget
quit")"

# After a restart the layout is as it was left, and a finger where the fire button now is
# fires (the old place does not).
run_game 0 --script "$(script "wait-for HomeWidget 10
expect-pref TouchLayout.Fire.X -550
expect-pref TouchLayout.Fire.Y 460
expect-pref TouchLayout.Jump.Size 200
$start_mission
place-player 0 0 -45 0
frames 2
touch-down 3 0.8698 0.7593
wait 0.5
touch-up 3
expect-player ammo 30
touch-down 4 0.7135 0.5741
wait 0.5
touch-up 4
frames 2
print TargetHandler/PlayerKillsText
quit")"
run_game 1 --script "$(script "wait-for HomeWidget 10
$start_mission
touch-down 4 0.7135 0.5741
wait 0.5
touch-up 4
expect-player ammo 30")"
grep -q "expected 30 rounds in the clip, found" "$ERR" ||
  fail "a finger on the moved fire button did not fire: $(cat "$ERR")"

# Held upright (a 720 x 1280 screen, the controls' canvas 1080 x 1920 units) the fire button
# is where the upright layout puts it, 190 units from the right edge and 230 from the bottom,
# untouched by the layout changed across.
run_game 1 --window 720x1280 --script "$(script "wait-for HomeWidget 10
$start_mission
touch-down 5 0.8241 0.8802
wait 0.5
touch-up 5
expect-player ammo 30")"
grep -q "expected 30 rounds in the clip, found" "$ERR" ||
  fail "a finger on the upright fire button did not fire: $(cat "$ERR")"

# A touch command's form is checked before the script runs.
run_game 2 --script "$(script "touch-down 1 1.5 0.5")"
grep -q "expected a screen fraction from 0 to 1, found '1.5'" "$ERR" ||
  fail "a touch outside the screen was not refused: $(cat "$ERR")"
echo "touch play: ok"
