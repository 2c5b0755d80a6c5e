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
# Crafted saves once aborted the start (numbers beyond a double) or left nothing to play: each
# now leaves the game starting with the built-in campaign, the first level playable, and the
# bad text replaced at quit.
digits=$(printf '7%.0s' $(seq 400))
for doc in '[{\"Id\":1e400}]' '[{\"isUnlocked\":true,\"x\":[1e309]}]' \
           "[{\\\"currentLevel\\\":$digits}]" '[{}]' '[{\"isUnlocked\":true,\"levels\":[{}]}]'; do
  run_game 0 --script "$(script "set-pref GState text \"$doc\"
wait-for HomeWidget 10
click HomeWidget/CompaignButton
wait-for MapWidget 2
click EpisodeCell1/MapCell
frames 1
click LevelButton1-1
wait-for TargetHandler 5
quit")"
  grep -qE "GState (could not be restored|leaves no unlocked level)" "$ERR" || fail "$doc: no reason logged: $(tail -5 "$ERR")"
  run_game 0 --dump-prefs
  grep -qF '"GState":"[{\"Id\":0,\"unlockEpisode\":0,\"unlockLevel\":0,\"isUnlocked\":true,\"currentLevel\":0,' "$OUT" ||
    fail "$doc: GState not replaced by the built-in campaign: $(head -c 300 "$OUT")"
done
echo "saved campaign holds across runs"
