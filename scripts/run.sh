#!/usr/bin/env bash
# Builds the game if needed and runs it: in a window where a display exists, else headless
# with the autoplay bot playing a few missions, the log on screen, ending by itself.
# Any arguments are passed to the game instead (for example: --headless --script FILE).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target vexmoor
game=build/release/vexmoor
if [ $# -gt 0 ]; then
  exec "$game" "$@"
fi
data_dir=${VEXMOOR_DATA_DIR:-build/player-data}
mkdir -p "$data_dir"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$game" --data-dir "$data_dir"
fi
# No display: the autoplay bot plays a few missions headless, with the log on screen.
exec "$game" --headless --autoplay --missions 3 --data-dir "$data_dir"
