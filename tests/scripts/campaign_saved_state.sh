#!/usr/bin/env bash
# The saved campaign across a run: a saved "GState" is restored when the menus come up and
# written back at quit with this build's design values and the saved progress flags; a
# "GState" that is not JSON leaves the built-in campaign, which replaces it at quit.
source "$(dirname "$0")/lib.bash"
set -e

# Saved by an older build: other Ids, hint numbers, targets, scenes and times; level 0 won.
run_game 0 --script "$(script 'set-pref GState text "[{\"Id\":5,\"unlockEpisode\":9,\"unlockLevel\":9,\"isUnlocked\":true,\"currentLevel\":1,\"levels\":[{\"Id\":3,\"levelTarget\":99,\"levelSceneIndex\":9,\"isUnlocked\":true,\"isCompleted\":true,\"time\":1},{\"Id\":3,\"levelTarget\":99,\"levelSceneIndex\":9,\"isUnlocked\":true,\"isCompleted\":false,\"time\":1}],\"UnLockInfoString\":\"x\",\"PercentageCompleted\":0.5}]"
wait-for GameManager 10
expect-scene Menu
wait 0.5
quit')"
run_game 0 --dump-prefs
expected='"GState":"[{\"Id\":0,\"unlockEpisode\":0,\"unlockLevel\":0,\"isUnlocked\":true,\"currentLevel\":1,\"levels\":[{\"Id\":0,\"levelTarget\":3,\"levelSceneIndex\":2,\"isUnlocked\":true,\"isCompleted\":true,\"time\":120},{\"Id\":1,\"levelTarget\":3,\"levelSceneIndex\":3,\"isUnlocked\":true,\"isCompleted\":false,\"time\":120}],\"UnLockInfoString\":\"Complete Episode 0 Level 0\",\"PercentageCompleted\":0.5}]"'
grep -qF "$expected" "$OUT" || fail "GState not rewritten as expected: $(cat "$OUT")"

# Not JSON: the built-in campaign is used, the log says why, and quitting replaces the text.
run_game 0 --script "$(script 'set-pref GState text "{not json"
wait-for GameManager 10
expect-log "GState could not be restored"
quit')"
run_game 0 --dump-prefs
grep -qF '"GState":"[{\"Id\":0,\"unlockEpisode\":0,\"unlockLevel\":0,\"isUnlocked\":true,\"currentLevel\":0,' "$OUT" ||
  fail "GState not replaced by the built-in campaign: $(cat "$OUT")"
episodes=$(grep -o 'UnLockInfoString' "$OUT" | wc -l)
[ "$episodes" -ge 3 ] || fail "expected the whole built-in campaign, found $episodes episodes: $(cat "$OUT")"
grep -qF '\"PercentageCompleted\":0.0}]"' "$OUT" || fail "last episode's completion: $(cat "$OUT")"
echo "saved campaign holds across runs"
