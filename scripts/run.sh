#!/usr/bin/env bash
# Builds the game if needed and runs it. With no display it plays headless: by default the
# demo script, which walks through the game with the log on screen and ends by itself.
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
data_dir=${VEXMOOR_DATA_DIR:-build/demo-data}
mkdir -p "$data_dir"
exec "$game" --headless --data-dir "$data_dir" --script scripts/demo.vxs
