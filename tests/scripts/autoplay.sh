#!/usr/bin/env bash
# The autoplay bot plays missions headless to their end, winning them by shooting with the
# player's own controls, the progress it made is kept, and it says at the end what the player
# has. A later run plays on from the level the map marks
# current; once the campaign is won it plays its last level again.
source "$(dirname "$0")/lib.bash"
set -e
run_game 0 --autoplay --missions 2 --seed 7
grep -q 'Autoplay: result "MISSION COMPLETED"' "$ERR" || fail "no mission completed: $(tail -20 "$ERR")"
[ "$(grep -c 'Autoplay: result' "$ERR")" -eq 2 ] || fail "expected two results: $(grep Autoplay "$ERR")"
grep -q 'Autoplay: done' "$ERR" || fail "the bot did not finish: $(tail -20 "$ERR")"
# Each kill was a shot of the player's gun: the pilot saw its enemy go down.
[ "$(grep -c 'Autoplay: .* down$' "$ERR")" -ge 6 ] || fail "expected six enemies shot: $(grep Autoplay "$ERR")"
grep -q 'Autoplay: 2 mission(s) played; the player has [1-9][0-9]* coins, campaign 8% complete (2 of 24 levels won), next level 1-3' "$ERR" ||
  fail "no summary of what the player has: $(tail -3 "$ERR")"
# The hits told as they come add up to each result's count (two in one frame as well: below).
hits_add_up() {
  awk '/Autoplay: started the mission/ { told = 0 }
       /Autoplay: hit, / { told += 1 }
       /Autoplay: [0-9]+ hits, / { told += $2 }
       /Autoplay: result / { for (i = 1; i < NF; i++) if ($(i + 1) == "taken,") taken = $(i - 1)
         if (told != taken) { print "told " told " of " taken " hits: " $0; bad = 1 } }
       END { exit bad }' "$ERR" || fail "the hits told do not add up: $(grep Autoplay "$ERR")"
}
hits_add_up
run_game 0 --dump-prefs
grep -qE '"Coins":[1-9][0-9]*' "$OUT" || fail "no coins earned: $(cat "$OUT")"
kills=$(grep -oE '"TotalKills":[0-9]+' "$OUT" | cut -d: -f2)
# Each level asks for three kills; soldiers killed in the wait after the deciding kill count too.
[ "${kills:-0}" -ge 6 ] || fail "expected at least the 3 + 3 kills of the first two levels: $(cat "$OUT")"

run_game 0 --autoplay --missions 1 --seed 7
grep -q 'Autoplay: chose level 1-3' "$ERR" || fail "the second run did not play on: $(grep Autoplay "$ERR")"
grep -q 'Autoplay: 1 mission(s) played; .* (3 of 24 levels won), next level 1-4' "$ERR" ||
  fail "summary after the second run: $(tail -1 "$ERR")"

# Every level won: the bot plays the campaign's last level again.
level='{\"isUnlocked\":true,\"isCompleted\":true}'
levels=$level; for _ in 1 2 3 4 5 6 7; do levels+=",$level"; done
episode='{\"isUnlocked\":true,\"currentLevel\":7,\"levels\":['"$levels"']}'
run_game 0 --script "$(script "set-pref GState text \"[$episode,$episode,$episode]\"
wait-for HomeWidget 10
quit")"
run_game 0 --autoplay --missions 1 --seed 7
grep -q 'Autoplay: chose level 3-8' "$ERR" || fail "the won campaign's last level was not replayed: $(grep Autoplay "$ERR")"
# The bot fights fairly, so the campaign's hardest level may be lost: it is played to a result.
grep -qE 'Autoplay: result "MISSION (COMPLETED|FAILED)"' "$ERR" || fail "the replay was not played out: $(tail -5 "$ERR")"
grep -q 'campaign 100% complete (24 of 24 levels won), next level 3-8' "$ERR" ||
  fail "summary at the campaign's end: $(tail -1 "$ERR")"

# The bot fights fairly and now and then loses: the first seed whose first mission is lost
# shows the loss's Retry, the same level played again to a result, and the run going on.
lost=""
for seed in $(seq 1 20); do
  rm -f "$DATA"/prefs.sqlite*
  run_game 0 --autoplay --missions 2 --seed "$seed"
  first=$(grep -m1 'Autoplay: result' "$ERR" || true)
  case "$first" in *'"MISSION FAILED"'*) lost=$seed; break ;; esac
done
[ -n "$lost" ] || fail "the bot won the first mission with every seed from 1 to 20"
grep 'Autoplay:' "$ERR" | grep -A1 'result "MISSION FAILED"' | grep -q 'Autoplay: clicked Retry' ||
  fail "no Retry after the loss (seed $lost): $(grep Autoplay "$ERR")"
[ "$(grep -c 'Autoplay: result' "$ERR")" -eq 2 ] || fail "the retry was not played out (seed $lost): $(grep Autoplay "$ERR")"
[ "$(grep -c 'Autoplay: chose level 1-1' "$ERR")" -eq 1 ] || fail "the retry left the level (seed $lost): $(grep Autoplay "$ERR")"
grep -q 'Autoplay: 2 mission(s) played' "$ERR" || fail "the bot did not finish (seed $lost): $(tail -3 "$ERR")"
# Seed 5's third mission has two hits in one frame, and a soldier seen in the frame another
# went down: that one is told as seen too, before it goes down.
rm -f "$DATA"/prefs.sqlite*
run_game 0 --autoplay --missions 3 --seed 5
hits_add_up
awk '/Autoplay: started the mission/ { delete seen }
     /Autoplay: sees / { seen[$3] = 1 }
     /Autoplay: [^ ]+ down$/ { if (!($2 in seen)) { print $2 " went down unseen"; bad = 1 } }
     END { exit bad }' "$ERR" || fail "a soldier seen was not told: $(grep Autoplay "$ERR")"
echo "autoplay holds"
