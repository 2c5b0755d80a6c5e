#!/usr/bin/env bash
# The script driver: a passing script, a failing expectation, a malformed script.
source "$(dirname "$0")/lib.bash"
set -e

run_game 0 --script "$(script '# the menus come up after the start-up scene
wait-for GameManager 10
expect-scene Menu
expect-scene 0
wait 0.5
quit')"

run_game 1 --script "$(script 'wait-for GameManager 10
expect-scene 3')"
grep -q '^script:2: expected scene 3, found Menu' "$ERR" || fail "no line-numbered failure: $(cat "$ERR")"

run_game 1 --script "$(script 'frames 2
expect-active NoSuchObject')"
grep -q '^script:2: expected an object at NoSuchObject, found none' "$ERR" || fail "missing-object message: $(cat "$ERR")"

run_game 2 --script "$(script 'frames 1
jump high')"
grep -q "^script:2: unknown command 'jump'" "$ERR" || fail "malformed script message: $(cat "$ERR")"

run_game 2 --script "$(script 'expect-text A "unclosed')"
grep -q '^script:1: a quoted token is not closed' "$ERR" || fail "unclosed quote message: $(cat "$ERR")"

# A value in the wrong form is a malformed script too, found before anything runs.
run_game 2 --script "$(script 'wait-for GameManager 10
wait soon')"
grep -q "^script:2: expected a non-negative number for wait, found 'soon'" "$ERR" || fail "bad value message: $(cat "$ERR")"

run_game 2 --no-such-option

# A script path that names a folder is no script: the run says so instead of playing nothing.
run_game 2 --script "$DATA"
grep -q "^cannot read script $DATA: it is a folder" "$ERR" || fail "folder as a script: $(cat "$ERR")"

# Preferences written by a script are kept, and --dump-prefs prints them as JSON.
run_game 0 --script "$(script 'set-pref Coins int 250
set-pref Volume float 0.5
set-pref Name text "say \"hi\""
expect-pref Coins 250
expect-pref Name "say \"hi\""
quit')"
run_game 0 --dump-prefs
grep -q '"Coins":250' "$OUT" || fail "dump lacks Coins: $(cat "$OUT")"
grep -q '"Volume":0.5' "$OUT" || fail "dump lacks Volume: $(cat "$OUT")"
grep -q '"Name":"say \\"hi\\""' "$OUT" || fail "dump lacks Name: $(cat "$OUT")"
# A dump only reads: a folder without a store (a mistyped one) shows an empty store, says so,
# and is left as it was, not made.
"$GAME" --headless --data-dir "$DATA/none/deeper" --dump-prefs >"$DATA/none.out" 2>"$DATA/none.err" ||
  fail "dump of a folder without a store failed: $(cat "$DATA/none.err")"
[ "$(cat "$DATA/none.out")" = "{}" ] || fail "dump of a folder without a store: $(cat "$DATA/none.out")"
grep -q "no preference store" "$DATA/none.err" || fail "the dump did not say the store is missing: $(cat "$DATA/none.err")"
[ ! -e "$DATA/none" ] || fail "the dump made $(find "$DATA/none")"
echo "driver basics hold"
