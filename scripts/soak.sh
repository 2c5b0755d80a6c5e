#!/usr/bin/env bash
# Soak: the autoplay bot plays 100 and then 1,000 missions headless (release build, fresh data
# folders) and each run reports its time per mission and the program's peak memory. Flat
# figures from 100 to 1,000 mean nothing grows with the missions played. Not a test: it only
# reports. SOAK_MISSIONS="100 1000" sets the runs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "${VEX_JOBS:-$(nproc)}" --target vexmoor
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
printf '%10s %12s %16s %16s\n' missions seconds "ms per mission" "peak memory MB"
for missions in ${SOAK_MISSIONS:-100 1000}; do
  rm -rf "$data/run"
  /usr/bin/time -f '%e %M' -o "$data/usage" build/release/vexmoor --headless --autoplay \
    --missions "$missions" --data-dir "$data/run" 2>"$data/log" >/dev/null ||
    { echo "the run of $missions missions failed:"; tail -5 "$data/log"; exit 1; }
  [ "$(grep -c 'Autoplay: result' "$data/log")" -eq "$missions" ] ||
    { echo "expected $missions results:"; tail -5 "$data/log"; exit 1; }
  read -r seconds kilobytes <"$data/usage"
  awk -v m="$missions" -v s="$seconds" -v k="$kilobytes" \
    'BEGIN { printf "%10d %12.1f %16.2f %16.1f\n", m, s, 1000 * s / m, k / 1024 }'
  grep 'Autoplay: .* mission(s) played' "$data/log" | tail -1
done
