#!/usr/bin/env bash
# Outward links: a headless run only records what it would open; in a window the address goes
# to the system's opener (a stand-in xdg-open on PATH here) as one argument.
source "$(dirname "$0")/lib.bash"
set -e

mkdir -p "$DATA/bin"
cat >"$DATA/bin/xdg-open" <<SH
#!/bin/sh
printf '%s\n' "\$@" >>"$DATA/opened.txt"
SH
chmod +x "$DATA/bin/xdg-open"
export PATH="$DATA/bin:$PATH"

TOUR=$(script 'wait-for HomeWidget 10
click HomeWidget/RateButton
click HomeWidget/MoreGamesButton
expect-log "Open URL: "
frames 2
quit')

run_game 0 --script "$TOUR"
sleep 0.5
[ ! -e "$DATA/opened.txt" ] || fail "a headless run handed an address to the system: $(cat "$DATA/opened.txt")"

need_window
set +e
env -u WAYLAND_DISPLAY xvfb-run -a -s "-screen 0 1280x720x24" \
  "$GAME" --data-dir "$DATA" --script "$TOUR" >"$DATA/w.out" 2>"$DATA/w.err"
STATUS=$?
set -e
[ "$STATUS" -eq 0 ] || { tail -n 20 "$DATA/w.err"; fail "the windowed run ended with status $STATUS"; }
grep -q "^Renderer: " "$DATA/w.err" || fail "the run did not open a window: $(tail -n 5 "$DATA/w.err")"
for _ in $(seq 50); do
  [ "$(wc -l <"$DATA/opened.txt" 2>/dev/null || echo 0)" -ge 2 ] && break
  sleep 0.1
done
# What the window handed over is exactly what the game logged it opened (the openers run on
# their own, so not necessarily in order).
sed -n 's/^Open URL: //p' "$DATA/w.err" >"$DATA/logged.txt"
[ "$(wc -l <"$DATA/logged.txt")" -eq 2 ] || fail "expected two addresses logged: $(cat "$DATA/logged.txt")"
diff <(sort "$DATA/logged.txt") <(sort "$DATA/opened.txt") \
  || fail "the system was not handed the addresses the game opened"
echo "outward links: recorded headless, opened in the window"
