#!/usr/bin/env bash
# The command-line options that shape a run: --frames and --fixed-dt decide how far the game
# gets (the menus, and with them the saved campaign, come 5 s after start), and --seed makes
# a run repeat: the same seed and script give the same log and the same saved data, another
# seed does not.
source "$(dirname "$0")/lib.bash"
set -e

long_wait=$(script 'wait 100')
# ARGS | whether the menus were reached: the quit at the end then saves "GState"
while IFS='|' read -r args reached; do
  args=${args//LONG_WAIT/$long_wait}
  rm -rf "$DATA/run"
  # shellcheck disable=SC2086
  "$GAME" --headless --data-dir "$DATA/run" $args >/dev/null 2>&1 || fail "exit status $? for $args"
  saved=$("$GAME" --headless --data-dir "$DATA/run" --dump-prefs)
  if [ "$reached" = yes ]; then
    grep -q '"GState"' <<<"$saved" || fail "$args: expected the menus reached, found $saved"
  else
    [ "$saved" = "{}" ] || fail "$args: expected the start-up scene still showing, found $saved"
  fi
done <<'CASES'
--fixed-dt 0.1 --frames 45|no
--fixed-dt 0.1 --frames 60|yes
--frames 60|no
--frames 400|yes
--fixed-dt 0.1 --frames 45 --script LONG_WAIT|no
--fixed-dt 0.1 --frames 60 --script LONG_WAIT|yes
CASES

# Without a user data folder (no home) and no --data-dir the store goes to the current folder,
# and the log says so.
mkdir -p "$DATA/cwd"
(cd "$DATA/cwd" && env -u HOME -u XDG_DATA_HOME "$GAME" --headless --frames 2 >/dev/null 2>"$DATA/cwd.log") ||
  fail "exit status $? without a home folder"
grep -q "^No user data folder (.*): the preferences are kept in the current folder" "$DATA/cwd.log" ||
  fail "no word of where the preferences went: $(cat "$DATA/cwd.log")"
[ -f "$DATA/cwd/prefs.sqlite" ] || fail "no store in the current folder"

# A relative XDG_DATA_HOME names no folder (the XDG rule is to ignore it): the store goes to the
# home folder's default, wherever the game is started from, not under the current folder.
mkdir -p "$DATA/home" "$DATA/cwd2"
(cd "$DATA/cwd2" && HOME="$DATA/home" XDG_DATA_HOME=rel/data "$GAME" --headless --frames 2 \
  >/dev/null 2>"$DATA/rel.log") || fail "exit status $? with a relative XDG_DATA_HOME"
[ -f "$DATA/home/.local/share/Vexmoor/Vexmoor/prefs.sqlite" ] ||
  fail "a relative XDG_DATA_HOME: no store in the home folder's default: $(find "$DATA/home" "$DATA/cwd2")"
[ ! -e "$DATA/cwd2/rel" ] || fail "a relative XDG_DATA_HOME made $(find "$DATA/cwd2/rel")"

# A won mission: enemy placement, the bonus and the log depend on the random generator.
win=$(script 'wait-for HomeWidget 10' "$START_MISSION" 'wait 4
kill-enemies all
wait 2.5
expect-active PlayerWonHandler/PlayerWonWidgit
quit')
play_seed() {  # SEED NAME: plays the win on a fresh data folder; log and saved data in $DATA/NAME.*
  rm -rf "$DATA/$2"
  "$GAME" --headless --data-dir "$DATA/$2" --seed "$1" --script "$win" >"$DATA/$2.out" 2>"$DATA/$2.log" ||
    fail "seed $1: exit status $?: $(tail -5 "$DATA/$2.log")"
  "$GAME" --headless --data-dir "$DATA/$2" --dump-prefs >"$DATA/$2.saved"
}
play_seed 11 first
play_seed 11 again
play_seed 12 other
cmp -s "$DATA/first.log" "$DATA/again.log" || fail "the same seed gave another log: $(diff "$DATA/first.log" "$DATA/again.log" | head)"
cmp -s "$DATA/first.saved" "$DATA/again.saved" || fail "the same seed saved other data: $(cat "$DATA/first.saved" "$DATA/again.saved")"
grep -q "Level Complete Ads Here" "$DATA/first.log" || fail "the mission was not won: $(cat "$DATA/first.log")"
if cmp -s "$DATA/first.log" "$DATA/other.log" && cmp -s "$DATA/first.saved" "$DATA/other.saved"; then
  fail "another seed gave the same log and saved data"
fi
echo "options hold"
