#!/usr/bin/env bash
# The player's sounds in a mission: the rifle's shot, the hit landing in a soldier with the hit
# marker, footsteps, the reload, a grunt when hurt, and a grenade's throw and blast.
source "$(dirname "$0")/lib.bash"
set -e

run_game 0 --seed 3 --script "$(script 'wait-for HomeWidget 10' "$START_MISSION" 'wait 2
expect-sound mission_loop
place-player-at-enemy 6
frames 2
look-at-enemy body
press Fire
wait 0.3
expect-sound rifle_shot
expect-sound impact_flesh
expect-sound hit_marker
press Reload
frames 2
expect-sound reload_rifle
axis Vertical 1
wait 1
axis Vertical 0
expect-sound footstep_walk
damage-player 10
frames 1
expect-sound player_hurt
press Grenade
wait 3.5
expect-sound grenade_throw
expect-sound explosion
quit')"
echo "player sounds: ok"
