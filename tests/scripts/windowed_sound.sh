#!/usr/bin/env bash
# The window run's sound output: with SDL's file-writing sound driver standing in for a sound
# card, the menu's music reaches the output (stereo float samples that are not silence); with
# no sound device at all the run says so and goes on.
source "$(dirname "$0")/lib.bash"
set -e

need_window

SCRIPT=$(script 'wait-for HomeWidget 10
wait 2
expect-sound menu_loop
quit')
OUTPUT=$DATA/sound.raw
set +e
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$OUTPUT timeout 120 xvfb-run -a -s "-screen 0 1280x720x24" \
  env -u WAYLAND_DISPLAY "$GAME" --data-dir "$DATA" --script "$SCRIPT" >"$DATA/disk.out" 2>"$DATA/disk.err"
STATUS=$?
set -e
[ "$STATUS" -eq 0 ] || { tail -20 "$DATA/disk.err"; fail "the run with a sound device failed ($STATUS)"; }
grep -q "No sound device" "$DATA/disk.err" && fail "the file sound driver was not opened: $(grep 'No sound' "$DATA/disk.err")"
[ -s "$OUTPUT" ] || fail "nothing reached the sound output"
# Float samples: any whose magnitude is above 0.01 mean something was heard.
od -An -v -t f4 -w4 "$OUTPUT" | awk '{ v = $1 < 0 ? -$1 : $1; if (v > 0.01) loud++ } END { exit loud > 1000 ? 0 : 1 }' ||
  fail "the sound output is silent"

set +e
SDL_AUDIODRIVER=none-such timeout 120 xvfb-run -a -s "-screen 0 1280x720x24" \
  env -u WAYLAND_DISPLAY "$GAME" --data-dir "$DATA" --script "$SCRIPT" >"$DATA/none.out" 2>"$DATA/none.err"
STATUS=$?
set -e
[ "$STATUS" -eq 0 ] || { tail -20 "$DATA/none.err"; fail "the run without a sound device failed ($STATUS)"; }
grep -q "No sound device (.*): sounds are only recorded" "$DATA/none.err" ||
  fail "no word of the missing sound device: $(tail -5 "$DATA/none.err")"
