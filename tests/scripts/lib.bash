# Shared by the script tests: $GAME is the program, $HERE this folder, $DATA a fresh data folder.
set -u
GAME=$1
HERE=$2
DATA=$(mktemp -d)
trap 'rm -rf "$DATA"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# run_game EXPECTED_STATUS ARGS... : runs the game headless on $DATA; output in $OUT / $ERR.
run_game() {
  local expected=$1; shift
  OUT=$(mktemp -p "$DATA"); ERR=$(mktemp -p "$DATA")
  set +e
  "$GAME" --headless --data-dir "$DATA" "$@" >"$OUT" 2>"$ERR"
  STATUS=$?
  set -e
  if [ "$STATUS" -ne "$expected" ]; then
    echo "--- stdout"; cat "$OUT"; echo "--- stderr"; tail -n 40 "$ERR"
    fail "expected exit status $expected, got $STATUS for: $*"
  fi
}

# script LINES... : writes a script file of the given lines (each argument one or more) and
# prints its path.
script() {
  local path
  path=$(mktemp -p "$DATA" --suffix=.vxs)
  printf '%s\n' "$@" >"$path"
  echo "$path"
}

# Script lines that go from the home screen into the first mission and press its Play button.
START_MISSION='click HomeWidget/CompaignButton
wait-for MapWidget 2
click EpisodeCell1/MapCell
frames 1
click LevelButton1-1
wait-for TargetHandler 5
click LevelTargetHandler/PlayerTargetWidgit/playButton'

# need_window : skips the test where no virtual display can be made; otherwise readies the
# window runs to come. Under the sanitizers the OpenGL driver, D-Bus and the sound drivers
# leave allocations behind at exit from modules already unloaded, which the leak checker
# cannot name or suppress (and unwinding through the driver's JIT deadlocks), so it is off for
# them; the headless tests keep checking our code for leaks.
need_window() {
  if ! command -v xvfb-run >/dev/null; then
    echo "SKIP: xvfb-run is missing (the xvfb package), so the windowed build cannot be shown"
    exit 0
  fi
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
}
