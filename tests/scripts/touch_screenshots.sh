#!/usr/bin/env bash
# Windowed screenshots under a virtual display, at a landscape window and at two phone shapes
# (held upright and a wide one): the settings screen, its touch layout editor, and a mission
# with the touch controls, the minimap and a thumb on the stick. Each PNG has the window's
# size and shows a drawn screen. (Whether the parts keep apart and on screen is
# ScreenLayoutTest's; set SHOTS_DIR to keep the pictures and look at them.)
source "$(dirname "$0")/lib.bash"
set -e
need_window
SHOTS=${SHOTS_DIR:-$DATA/shots}
mkdir -p "$SHOTS"

for size in 1280x720 720x1280 2400x1080; do
  SCRIPT=$(script "wait-for HomeWidget 10
click HomeWidget/SettingsButton
frames 2
screenshot $SHOTS/settings-$size.png
click SettingsWidget/TouchLayoutButton
frames 2
screenshot $SHOTS/layout-$size.png
click TouchLayoutEditor/DoneButton
click SettingsWidget/BackButton
$START_MISSION
wait 6
touch-down 1 0.2 0.75
touch-move 1 0.24 0.68
frames 2
screenshot $SHOTS/mission-$size.png
touch-up 1
press Pause
frames 2
screenshot $SHOTS/pause-$size.png
quit")
  width=${size%x*}; height=${size#*x}
  screen=$(( width > height ? width : height ))
  set +e
  env -u WAYLAND_DISPLAY xvfb-run -a -s "-screen 0 ${screen}x${screen}x24" \
    "$GAME" --data-dir "$DATA" --seed 4 --window "$size" --script "$SCRIPT" \
    >"$DATA/out-$size" 2>"$DATA/err-$size"
  STATUS=$?
  set -e
  [ "$STATUS" -eq 0 ] || fail "the $size run ended with status $STATUS: $(tail -n 20 "$DATA/err-$size")"
done

python3 - "$SHOTS" <<'PY' || fail "the screenshots are not what a player should see"
import os, struct, sys, zlib
shots = sys.argv[1]
ok = True
for size in ('1280x720', '720x1280', '2400x1080'):
    want = tuple(int(v) for v in size.split('x'))
    for kind in ('settings', 'layout', 'mission', 'pause'):
        path = os.path.join(shots, f'{kind}-{size}.png')
        if not os.path.exists(path):
            print(f'{path}: missing'); ok = False; continue
        data = open(path, 'rb').read()
        width, height = struct.unpack('>II', data[16:24])
        idat, pos = b'', 8
        while pos < len(data):
            length, chunk = struct.unpack('>I4s', data[pos:pos + 8])
            if chunk == b'IDAT': idat += data[pos + 8:pos + 8 + length]
            pos += 12 + length
        distinct = len(set(zlib.decompress(idat)[::97]))
        print(f'{kind}-{size}: {width}x{height}, {distinct} sampled byte values')
        if (width, height) != want:
            print(f'  expected {want}'); ok = False
        if distinct < 16:
            print('  expected a drawn screen'); ok = False
sys.exit(0 if ok else 1)
PY
echo "touch screenshots: ok"
