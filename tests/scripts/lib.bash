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

# script FILE-CONTENT : writes a script file and prints its path.
script() {
  local path
  path=$(mktemp -p "$DATA" --suffix=.vxs)
  printf '%s\n' "$1" >"$path"
  echo "$path"
}
