#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ (clang, address and undefined-behaviour sanitizers, in
# build/fuzz) and runs each for FUZZ_SECONDS (default 30) from its seeds in fuzz/corpus/.
# Fails on any crash, leak, sanitizer report or hang; a finding is kept in
# build/fuzz/findings/ and replays with `build/fuzz/fuzz/TARGET FILE`. New inputs the fuzzer
# finds go to build/fuzz/corpus/TARGET (kept between runs), never into the seeds.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
seconds=${FUZZ_SECONDS:-30}
jobs=${VEX_JOBS:-$(nproc)}
targets=(SavedCampaignFuzz ScriptParserFuzz PrefValueFuzz)

echo "== fuzz build"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs" --target "${targets[@]}"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p build/fuzz/findings
failed=0
for target in "${targets[@]}"; do
  work=build/fuzz/corpus/$target
  log=build/fuzz/$target.log
  mkdir -p "$work"
  echo "== fuzz $target for ${seconds} s"
  if build/fuzz/fuzz/"$target" "$work" "fuzz/corpus/$target" -max_total_time="$seconds" \
       -timeout=10 -print_final_stats=1 -artifact_prefix="build/fuzz/findings/$target-" \
       >"$log" 2>&1; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$')
    speed=$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$log" | grep -o '[0-9]*$')
    echo "$target: $runs runs, $speed per second, no crash"
  else
    failed=1
    echo "$target FAILED (log: $log):"
    grep -E 'ERROR|broken|SUMMARY|Test unit written' "$log" | head -20
  fi
done
exit $failed
