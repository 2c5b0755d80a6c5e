#!/usr/bin/env bash
# --soldier-scene SOLDIERS,BOXES[,bare] runs the soldier stress scene headless and prints its
# report: frame times, and soldiers that shot (at the player and at each other).
source "$(dirname "$0")/lib.bash"
set -e
export TMPDIR=$DATA

run_game 0 --soldier-scene 16,100 --frames 240
grep -q '^soldier scene: 16 soldiers with figures, 100 boxes' "$OUT" || fail "no heading: $(cat "$OUT")"
grep -qE '^frames: 240 measured, median [0-9.]+ ms' "$OUT" || fail "frames: $(cat "$OUT")"
grep -qE '^shots: [1-9][0-9]*, [0-9]+ on the player, [0-9]+ on soldiers' "$OUT" ||
  fail "no shots: $(cat "$OUT")"
run_game 0 --soldier-scene 16,100,bare --frames 60
grep -q '^soldier scene: 16 soldiers without figures' "$OUT" || fail "bare: $(cat "$OUT")"
run_game 2 --soldier-scene 16
grep -q -- '--soldier-scene needs SOLDIERS,BOXES' "$ERR" || fail "no reason given: $(cat "$ERR")"
echo "soldier scene runs"
