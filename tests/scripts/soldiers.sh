#!/usr/bin/env bash
# Soldiers headless and seeded. On the proving ground: a patrol walks its route; a guard notices
# a player who steps into view and not one behind a wall; a shot fired nearby brings it; a
# companion follows and stays at the player's use orders, runs where it is sent, and a move
# trigger sends it to its post. In the first mission: the soldiers
# shoot a player who stands still until the mission is lost.
source "$(dirname "$0")/lib.bash"
set -e

range='
load-scene Range
wait-for Patrol 2
frames 2'

# The patrol walks its rectangle (22,10) -> (22,25) -> (28,25) -> (28,10) and back at walking
# pace: where it is each second shows it passing the corners in that order.
steps=""
for i in $(seq 1 45); do steps="$steps
wait 1
npc-state Patrol"; done
run_game 0 --seed 3 --script "$(script "$range
wait 1
expect-npc Patrol AnimState 1
$steps
expect-npc Patrol target none
quit")"
corners=$(grep 'npc-state: Patrol' "$OUT" | sed -E 's/.*at \(([^,]+), [^,]+, ([^)]+)\).*/\1 \2/' | awk '
  BEGIN { split("22 25 28 25 28 10 28 25 22 25", c, " ") }
  { for (k = 1; k <= 9; k += 2) if (($1 - c[k]) ^ 2 + ($2 - c[k + 1]) ^ 2 < 9) {
      name = c[k] "," c[k + 1]; if (name != last) { printf "%s ", name; last = name } } }')
[ "$corners" = "22,25 28,25 28,10 28,25 22,25 " ] || fail "the patrol's corners: $corners"

# Behind the wall the guard has the player as its target but does not see it; stepping out to
# the side brings it into view.
run_game 0 --seed 3 --script "$(script "$range
kill-allies all
wait 2
expect-npc Guard target player
expect-npc Guard targetVisible false
expect-npc Guard position 0 0 10
place-player 12 0 -1 0
wait 1
expect-npc Guard targetVisible true
quit")"

# A shot behind the wall is heard: the guard comes round the wall after the player.
run_game 0 --seed 3 --script "$(script "$range
kill-allies all
wait 2
expect-npc Guard heardPlayer false
hold Fire
frames 3
release Fire
wait 0.5
expect-npc Guard heardPlayer true
wait 3
npc-state Guard
quit")"
line=$(grep 'npc-state: Guard' "$OUT")
z=$(echo "$line" | sed -E 's/.*at \(([^,]+), ([^,]+), ([^)]+)\).*/\3/')
awk -v z="$z" 'BEGIN { exit !(z < 8) }' || fail "the guard did not come after the shot: $line"
# The companion: a use order while the player looks at it, and it follows; another, and it
# keeps its new post when the player goes.
run_game 0 --seed 3 --script "$(script "$range
wait 1.5
place-player -2 0 -17.5 180
look 180 -15
frames 2
expect-npc Ally followPlayer false
press Use
frames 2
expect-npc Ally followPlayer true
place-player -20 0 -25 0
wait 8
expect-npc Ally position -20 0 -25 3.5
place-npc Ally -20 0 -22.5 180
place-player -20 0 -25 0
look 0 -15
wait 1
press Use
frames 2
expect-npc Ally followPlayer false
place-player 10 0 -30 0
wait 6
expect-npc Ally position -20 0 -22.5 1
quit")"

# A use order with no one near, the view on the ground 11 m ahead: the following companion runs
# there, saying so, and stops following.
run_game 0 --seed 3 --script "$(script "$range
wait 1.5
place-player -2 0 -17.5 180
look 180 -15
frames 2
press Use
frames 2
expect-npc Ally followPlayer true
place-player -20 0 -25 90
look 90 -8
wait 2
press Use
frames 3
expect-npc Ally followPlayer false
expect-npc Ally orderedMove true
expect-sound voice_move_to
wait 6
expect-npc Ally position -8.6 0 -25 2.5
quit")"

# The move trigger: the player walks into it and the companion runs to its post, then faces the
# player.
run_game 0 --seed 3 --script "$(script "$range
wait 1.5
place-player -10 0 -15 0
frames 3
expect-npc Ally orderedMove true
wait 5
expect-npc Ally position -10 0 -4 2.5
quit")"

# A fallen soldier's state reads as dead; its body is not put back on the mesh (it went anywhere,
# off the mesh too, with no word).
run_game 1 --seed 3 --script "$(script "$range
kill-enemies all
expect-npc Guard alive false
expect-npc Guard target none
place-npc Guard 5 0 5 0
quit")"
grep -q 'script:8: expected a live soldier at Guard, found it dead' "$ERR" ||
  fail "a dead soldier was placed: $(tail -3 "$ERR")"

# A player who stands still at the start of the first mission, without the companion who would
# fight for them, is shot down well before the mission's two minutes are up: the result is a
# failure, offering Retry.
run_game 0 --seed 3 --script "$(script 'wait-for HomeWidget 10' "$START_MISSION" 'kill-allies all
wait 5
expect-player hp 100
wait-for PlayerWonHandler/PlayerWonWidgit 105
expect-text PlayerWonHandler/PlayerWonWidgit/PopupTitle "MISSION FAILED"
expect-text PlayerWonHandler/PlayerWonWidgit/NextButton/NextButtonText "Retry"
quit')"
echo "soldiers hold"
