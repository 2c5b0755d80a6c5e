#!/usr/bin/env bash
# Two copies of the game on one data folder: the second is refused while the first plays (the
# first's campaign, saved at its quit, would otherwise overwrite the second's wins while the
# coins of those wins stayed); reading the store with --dump-prefs still works meanwhile, and
# once the first has quit the folder is free again.
source "$(dirname "$0")/lib.bash"
set -e

# The first copy sits on the home screen until it is killed.
"$GAME" --headless --data-dir "$DATA" --script "$(script 'wait-for HomeWidget 10
set-pref Held int 1
wait 100000000
quit')" >"$DATA/first.out" 2>"$DATA/first.err" &
first=$!
for _ in $(seq 100); do
  "$GAME" --headless --data-dir "$DATA" --dump-prefs 2>/dev/null | grep -q '"Held":1' && break
  sleep 0.1
done
"$GAME" --headless --data-dir "$DATA" --dump-prefs | grep -q '"Held":1' ||
  { kill "$first"; fail "the first copy did not come up: $(tail -3 "$DATA/first.err")"; }

set +e
"$GAME" --headless --data-dir "$DATA" --autoplay --missions 1 >"$DATA/second.out" 2>"$DATA/second.err"
status=$?
set -e
kill "$first"; wait "$first" 2>/dev/null || true
[ "$status" -eq 2 ] || fail "the second copy ended with status $status: $(tail -3 "$DATA/second.err")"
grep -q "is in use by another copy of the game (process $first)" "$DATA/second.err" ||
  fail "the second copy did not say why: $(tail -3 "$DATA/second.err")"
grep -q "Autoplay: result" "$DATA/second.err" && fail "the second copy played"

# Free again once the first has gone (killed, so its lock went with the process).
run_game 0 --autoplay --missions 1
grep -q "Autoplay: 1 mission(s) played" "$ERR" || fail "the folder stayed taken: $(tail -3 "$ERR")"
echo "one copy of the game at a time on a data folder"
