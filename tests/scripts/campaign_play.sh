#!/usr/bin/env bash
# The campaign loop end to end: home screen, map, a won mission paid out and Next; a second run
# finds progress, coins and career totals kept and the map and home screen showing them; a
# mission lost by the player's death offers Retry, which reloads the same level.
source "$(dirname "$0")/lib.bash"
set -e

run_game 0 --script "$(script '
wait-for HomeWidget 10
expect-text HomeWidget/percentageText "0%"
expect-text HomeWidget/coinsText "0"
click HomeWidget/CompaignButton
wait-for MapWidget 2
click EpisodeCell1/MapCell
frames 1
expect-active LevelButton1-1/currentMarker
expect-active LevelButton1-2/lockedMarker
click LevelButton1-1
expect-active LoadingWidget/overlayRoot
wait-for TargetHandler 5
expect-scene Mission1
expect-text LevelTargetHandler/PlayerTargetWidgit/TargetText "Kill 3 enemies in 02:00"
click LevelTargetHandler/PlayerTargetWidgit/playButton
frames 1
expect-text TargetHandler/TimmerText "01:59"
# the level asks for three kills: besides its guards and patrols, two of its three spawned
# enemies have come by now
wait 4
expect-active MissionBasics/BackToMenuButton
expect-active TouchControls
kill-enemies 3
expect-text TargetHandler/PlayerKillsText "3/3"
# Menu in the wait after the deciding kill would lose the win: the press is refused and the
# button goes; the result screen is the way out.
click MissionBasics/BackToMenuButton
frames 1
expect-inactive MissionBasics/BackToMenuButton
expect-inactive TouchControls
expect-scene Mission1
wait 2.5
expect-active PlayerWonHandler/PlayerWonWidgit
expect-text PlayerWonHandler/PlayerWonWidgit/PopupTitle "MISSION COMPLETED"
expect-text PlayerWonHandler/PlayerWonWidgit/PlayerKillsCountText "3"
expect-text PlayerWonHandler/PlayerWonWidgit/PlayerFinishTimeText "01:55"
# 115 s left, and 200 coins for each of the 3 kills (this seed draws no bonus kill)
expect-text PlayerWonHandler/PlayerWonWidgit/PlayerTotalRewardText "715"
click PlayerWonHandler/PlayerWonWidgit/NextButton
wait 3
expect-scene Mission2
quit')"
grep -q "kill-enemies: killed 3" "$OUT" || fail "the three enemies were not all there: $(cat "$OUT")"

run_game 0 --dump-prefs
grep -q '"Coins":715' "$OUT" || fail "coins not kept: $(cat "$OUT")"
grep -q '"TotalKills":3' "$OUT" || fail "career kills not kept: $(cat "$OUT")"

# Second run: progress kept and shown; then a mission lost to the player's death.
run_game 0 --script "$(script '
wait-for HomeWidget 10
expect-text HomeWidget/percentageText "4%"
expect-text HomeWidget/coinsText "715"
click HomeWidget/CompaignButton
wait-for MapWidget 2
click EpisodeCell1/MapCell
frames 1
expect-active LevelButton1-1/completedMarker
expect-active LevelButton1-2/currentMarker
expect-active LevelButton1-3/lockedMarker
expect-active EpisodeCell2/lockedInfoGroup
expect-text EpisodeCell2/lockedInfoGroup/EpisodeUnlockInfoText "Complete Episode 1 Level 5"
click LevelButton1-2
wait-for TargetHandler 5
expect-scene Mission2
click LevelTargetHandler/PlayerTargetWidgit/playButton
wait 2
damage-player 1000
wait 1.5
expect-text PlayerWonHandler/PlayerWonWidgit/PopupTitle "MISSION FAILED"
expect-text PlayerWonHandler/PlayerWonWidgit/NextButton/NextButtonText "Retry"
click PlayerWonHandler/PlayerWonWidgit/NextButton
wait 3
expect-scene Mission2
expect-text TargetHandler/PlayerKillsText "0/3"
quit')"

# The lost mission changed no progress.
run_game 0 --dump-prefs
grep -q '"Coins":715' "$OUT" || fail "a lost mission changed the coins: $(cat "$OUT")"
grep -qF 'isUnlocked\":true,\"currentLevel\":1,' "$OUT" || fail "a lost mission moved the episode marker: $(cat "$OUT")"
echo "campaign loop holds"
