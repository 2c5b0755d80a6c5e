#!/usr/bin/env bash
# The mission's player driven through its named controls: placed, turned, walking along its
# view, sprinting, crouching, the camera's modes, switching guns and throwing a grenade; and a
# wrong expectation failing with the script's line.
source "$(dirname "$0")/lib.bash"
set -e

start_mission="
wait-for HomeWidget 10
$START_MISSION
frames 2"

run_game 0 --script "$(script "$start_mission
place-player 10 0 -20 90
frames 1
expect-player position 10 0 -20
expect-player hp 100
# before the mission's soldiers (a guard stands near) have had time to shoot
damage-player 30
expect-player hp 70
expect-player camera first
expect-player weapon Rifle
# a second of walking along the view (yaw 90: +x) at 4 m/s
axis Vertical 1
wait 1
axis Vertical 0
frames 1
expect-player position 14 0 -20 0.2
# sprinting is faster
look 0 0
player-state sprint 1
axis Vertical 1
wait 1
axis Vertical 0
player-state sprint 0
frames 1
expect-player position 14 0 -13 0.3
player-state crouch 1
frames 1
press ToggleCamera
frames 30
expect-player camera third
press Weapon2
frames 2
expect-player weapon Pistol
expect-player grenades 2
press Grenade
frames 2
expect-player grenades 1
quit")"

run_game 1 --script "$(script "$start_mission
place-player 10 0 -20 0
frames 1
expect-player position 15 0 -20")"
grep -q "script:13: expected the player within 0.1 m of (15, 0, -20), found (10, 0, -20)" "$ERR" ||
  fail "the failing line was not reported: $(cat "$ERR")"
echo "player controls: ok"
