#!/usr/bin/env bash
# Soldiers on the proving ground, headless and seeded: a patrol walks its route; a guard notices
# a player who steps into view and not one behind a wall; a shot fired nearby brings it.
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
echo "soldiers hold"
