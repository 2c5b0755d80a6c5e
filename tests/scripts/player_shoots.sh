#!/usr/bin/env bash
# The player's shots with its named controls: placed facing an enemy, the "Fire" button kills it
# through its damage component and the mission counts the kill; a head hit counts as a
# headshot; three kills win the first mission.
source "$(dirname "$0")/lib.bash"
set -e

run_game 0 --seed 3 --script "$(script 'wait-for HomeWidget 10' "$START_MISSION" 'wait 2
expect-text TargetHandler/PlayerKillsText "0/3"
# one shot to the head
place-player-at-enemy 6
frames 2
hold Aim
look-at-enemy head
press Fire
wait 0.5
expect-text TargetHandler/PlayerKillsText "1/3"
expect-log "headshots:1"
expect-player ammo 29
# three to the body of the next
place-player-at-enemy 6
wait 0.6
look-at-enemy body
hold Fire
wait 0.3
release Fire
wait 0.5
expect-text TargetHandler/PlayerKillsText "2/3"
# and the last
place-player-at-enemy 8
wait 0.6
look-at-enemy body
hold Fire
wait 0.5
release Fire
wait-for PlayerWonHandler/PlayerWonWidgit 5
expect-text PlayerWonHandler/PlayerWonWidgit/PlayerKillsCountText "3"
expect-text PlayerWonHandler/PlayerWonWidgit/PlayerHeadshotKillsCountText "1"
quit')"
grep -q "headshots:2" "$ERR" && fail "a body shot was counted as a headshot: $(grep headshots "$ERR")"
echo "player shoots: ok"
