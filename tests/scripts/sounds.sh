#!/usr/bin/env bash
# Sounds end to end: the menus' music is heard once they come up, and expect-sound names what
# did play when a clip did not.
source "$(dirname "$0")/lib.bash"
set -e

run_game 0 --script "$(script 'wait-for HomeWidget 10
expect-sound menu_loop
expect-sound Music/menu_loop')"

run_game 1 --script "$(script 'wait-for HomeWidget 10
expect-sound rifle_shot_1')"
grep -q '^script:2: expected sound rifle_shot_1 to have played since the script began, found only Music/menu_loop' "$ERR" ||
  fail "expect-sound message: $(cat "$ERR")"
