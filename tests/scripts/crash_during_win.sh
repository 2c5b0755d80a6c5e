#!/usr/bin/env bash
# Killing the game with SIGKILL anywhere while a won mission's result is being written never
# leaves progress and payout out of step: after each kill "GState", "Coins", "TotalKills" and
# "HeadshotKills" are all as they were before the win or all as the win left them.
#
# The kill points are the game's own writes to the preference store's files: strace stops the
# process with SIGKILL on entry to the Nth pwrite64 or fdatasync call, for every N from the
# first call after the deciding kill to one past the last call of the run (that one lets the
# run finish). Runs are seeded: each draws its kill point and the game's --seed from $SEED.
source "$(dirname "$0")/lib.bash"
set -e
command -v strace >/dev/null || fail "strace is needed (scripts/setup.sh installs it)"
RUNS=${CRASH_RUNS:-120}
RANDOM=${SEED:-20261224}
# LeakSanitizer cannot run under ptrace; the other script tests check for leaks.
traced_asan="${ASAN_OPTIONS:-}:detect_leaks=0"

# The state before the win: the first level won and paid, no headshots yet.
run_game 0 --script "$(script 'wait-for HomeWidget 10' "$START_MISSION" 'wait 4
kill-enemies 3
wait 2.5
quit')"
mv "$DATA/prefs.sqlite" "$DATA/base.sqlite"
rm -f "$DATA"/prefs.sqlite-*
WIN=$(script '
wait-for HomeWidget 10
click HomeWidget/CompaignButton
wait-for MapWidget 2
click EpisodeCell1/MapCell
frames 1
click LevelButton1-2
wait-for TargetHandler 5
click LevelTargetHandler/PlayerTargetWidgit/playButton
wait 4
kill-enemies 3 headshot
wait 2.5
expect-active PlayerWonHandler/PlayerWonWidgit
quit')

# The four values, one per line, as --dump-prefs shows them in a data folder.
values() {
  "$GAME" --headless --data-dir "$1" --dump-prefs >"$1/dump" 2>/dev/null || fail "cannot read $1"
  for key in GState Coins TotalKills HeadshotKills; do
    grep -o "\"$key\":\(\"\([^\"\\\\]\|\\\\.\)*\"\|[0-9-]*\)" "$1/dump" || echo "\"$key\" absent"
  done
}
fresh() {  # a data folder holding the state before the win
  rm -rf "$1"; mkdir -p "$1"; cp "$DATA/base.sqlite" "$1/prefs.sqlite"
}
fresh "$DATA/before"
before=$(values "$DATA/before")

# Where the writes of the win begin: count each call before the deciding kill's output line.
fresh "$DATA/trace"
ASAN_OPTIONS=$traced_asan strace -f -qq -o "$DATA/trace.txt" -e trace=pwrite64,fdatasync,write -s 40 \
  "$GAME" --headless --data-dir "$DATA/trace" --seed 1 --script "$WIN" >/dev/null 2>&1 ||
  fail "the winning run failed under strace (is ptrace allowed?): $(tail -3 "$DATA/trace.txt")"
marker=$(grep -n 'write(1, "kill-enemies: killed 3' "$DATA/trace.txt" | cut -d: -f1)
[ -n "$marker" ] || fail "the winning run did not kill the three enemies"
declare -A first last
for call in pwrite64 fdatasync; do
  first[$call]=$(( $(head -n "$marker" "$DATA/trace.txt" | grep -c " $call(" || true) + 1 ))
  last[$call]=$(( $(grep -c " $call(" "$DATA/trace.txt") + 1 ))
  [ "${last[$call]}" -gt "${first[$call]}" ] || fail "no $call after the deciding kill: the win wrote nothing"
done
after_seed_1=$(values "$DATA/trace")
[ "$after_seed_1" != "$before" ] || fail "the win changed nothing"

# One run: killed on entry to the POINTth CALL; leaves its exit status and the four values in
# its folder.
one_run() {  # RUN CALL POINT SEED
  local dir="$DATA/run$1" status=0
  fresh "$dir"
  ASAN_OPTIONS=$traced_asan strace -f -qq -o /dev/null -e trace="$2" \
    -e inject="$2:signal=SIGKILL:when=$3" \
    "$GAME" --headless --data-dir "$dir" --seed "$4" --script "$WIN" >/dev/null 2>&1 || status=$?
  echo "$status" >"$dir/status"
  values "$dir" >"$dir/values"
}

declare -a plan
for ((run = 1; run <= RUNS; run++)); do
  call=pwrite64; [ $((RANDOM % 3)) -eq 0 ] && call=fdatasync
  span=$(( last[$call] - first[$call] + 1 ))
  plan[run]="$call $(( first[$call] + RANDOM % span )) $(( RANDOM % 1000 ))"
  # shellcheck disable=SC2086
  one_run "$run" ${plan[run]} 2>"$DATA/run$run.log" &  # the log takes the shell's "Killed"
  [ $((run % ${CRASH_JOBS:-4})) -eq 0 ] && wait
done
wait

killed=0; kept_before=0; kept_after=0
for ((run = 1; run <= RUNS; run++)); do
  dir="$DATA/run$run"
  [ "$(cat "$dir/status")" -eq 137 ] && killed=$((killed + 1))
  now=$(cat "$dir/values")
  if [ "$now" = "$before" ]; then
    kept_before=$((kept_before + 1))
    continue
  fi
  # Every value must have moved on: one left behind means the win was written in part.
  summary=""; partial=no
  while IFS= read -r old && IFS= read -r new <&3; do
    key=${old%%\":*}; key=${key#\"}
    if [ "$old" = "$new" ]; then summary+=" $key=before"; partial=yes; else summary+=" $key=after"; fi
  done <<<"$before" 3<<<"$now"
  [ "$partial" = no ] ||
    fail "run $run (killed on call, point, seed: ${plan[run]}; exit $(cat "$dir/status")): only part of the win was kept:$summary"
  kept_after=$((kept_after + 1))
done
echo "$RUNS runs ($killed killed): $kept_before kept the state before the win, $kept_after the state after it"
[ "$kept_before" -gt 0 ] && [ "$kept_after" -gt 0 ] || fail "the kill points did not straddle the win"
