#!/usr/bin/env bash
# The mission maps as the player walks them, headless: up the headquarters' outside stairs and
# through the upper door; in at a doorway and out again; and never through the wall round the
# map, however long the player runs at it.
source "$(dirname "$0")/lib.bash"
set -e

mission='
wait-for HomeWidget 10
load-scene Mission1
wait 0.5
click LevelTargetHandler/PlayerTargetWidgit/playButton
frames 2'

# The stairs run north along the headquarters' east wall (x = 10.5) from z = 3.2 to the
# landing at z = 9.5 .. 12.5, 3.3 m up; the upper door faces west at z = 11.
run_game 0 --seed 3 --script "$(script "$mission
place-player 10.5 0 1 0
axis Vertical 1
wait 3
axis Vertical 0
frames 2
expect-player position 10.5 3.3 11 0.6
look 270 0
axis Vertical 1
wait 1
axis Vertical 0
frames 2
expect-player position 6.5 3.3 11 1
quit")"

# The barracks' south door (x = -34, z = 0): in, along the room, and back out.
run_game 0 --seed 3 --script "$(script "$mission
place-player -34 0 -4 0
axis Vertical 1
wait 2
axis Vertical 0
frames 2
expect-player position -34 0.1 4 0.6
look 180 0
axis Vertical 1
wait 2
axis Vertical 0
frames 2
expect-player position -34 0 -4 0.6
quit")"

# Sprinting at the west wall for six seconds ends against it, inside the map.
run_game 0 --seed 3 --script "$(script "$mission
place-player -50 0 -30 270
player-state sprint 1
axis Vertical 1
wait 6
axis Vertical 0
frames 2
expect-player position -59 0 -30 0.2
quit")"
echo "mission maps: ok"
