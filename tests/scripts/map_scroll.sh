#!/usr/bin/env bash
# The campaign map scrolls: the third episode lies below the view at first (a tap there is
# refused with the reason), a drag up brings it and its row into reach, and no drag takes the
# list past its ends.
source "$(dirname "$0")/lib.bash"
set -e

OPEN='wait-for HomeWidget 10
click HomeWidget/CompaignButton
wait-for MapWidget 2'

run_game 1 --script "$(script "$OPEN
drag EpisodeCell3/MapCell 0 0")"
grep -q "^script:4: expected the drag to press EpisodeCell3/MapCell, found its centre outside the view" "$ERR" \
  || fail "a tap below the view: $(cat "$ERR")"

run_game 0 --script "$(script "$OPEN
drag MapWidget/mapScrollView 0 5000
drag EpisodeCell3/MapCell 0 0
expect-active EpisodeCell3/lockedInfoGroup
drag MapWidget/mapScrollView 0 -5000
drag EpisodeCell1/MapCell 0 0
expect-active LevelButton1-1
drag LevelButton1-1 0 0
wait-for TargetHandler 5
expect-scene Mission1")"
