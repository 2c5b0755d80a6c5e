#!/usr/bin/env bash
# The autoplay bot plays missions headless to their end, and the progress it made is kept.
source "$(dirname "$0")/lib.bash"
set -e
run_game 0 --autoplay --missions 2 --seed 7
grep -q 'Autoplay: result "MISSION COMPLETED"' "$ERR" || fail "no mission completed: $(tail -20 "$ERR")"
[ "$(grep -c 'Autoplay: result' "$ERR")" -eq 2 ] || fail "expected two results: $(grep Autoplay "$ERR")"
grep -q 'Autoplay: done' "$ERR" || fail "the bot did not finish: $(tail -20 "$ERR")"
run_game 0 --dump-prefs
grep -qE '"Coins":[1-9][0-9]*' "$OUT" || fail "no coins earned: $(cat "$OUT")"
grep -q '"TotalKills":6' "$OUT" || fail "expected the 3 + 3 kills of the first two levels: $(cat "$OUT")"
echo "autoplay holds"
