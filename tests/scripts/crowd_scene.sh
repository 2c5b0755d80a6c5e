#!/usr/bin/env bash
# --crowd-scene AGENTS,BOXES runs the crowd stress scene headless and prints its report: the
# work it did, the same checksum of where the agents ended on every run, and on a second run
# the navigation mesh taken from the cache (kept in the temporary folder, here $DATA).
source "$(dirname "$0")/lib.bash"
set -e
export TMPDIR=$DATA

run_game 0 --crowd-scene 8,100 --frames 240
first=$(cat "$OUT")
grep -q '^crowd scene: 8 agents, 100 boxes$' <<<"$first" || fail "no heading in: $first"
grep -q '^navigation mesh: [1-9][0-9]* polygons, .* (built)$' <<<"$first" || fail "mesh: $first"
grep -q '^frames: 240 measured: mean ' <<<"$first" || fail "frames: $first"
grep -qE '^paths planned [1-9][0-9]* \(full searches [0-9]+\); rays cast [1-9]' <<<"$first" ||
  fail "no paths or rays: $first"
grep -qE '^sight rays [1-9][0-9]*: seen [1-9]' <<<"$first" || fail "nothing seen: $first"

run_game 0 --crowd-scene 8,100 --frames 240
second=$(cat "$OUT")
grep -q '(from the cache)$' <<<"$second" || fail "second run did not use the cache: $second"
[ "$(grep checksum <<<"$first")" = "$(grep checksum <<<"$second")" ] ||
  fail "checksums differ: $(grep checksum <<<"$first") / $(grep checksum <<<"$second")"

run_game 2 --crowd-scene 8
grep -q -- '--crowd-scene needs AGENTS,BOXES' "$ERR" || fail "no reason given: $(cat "$ERR")"
echo "crowd scene runs, repeats and caches its mesh"
