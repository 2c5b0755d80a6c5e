#!/usr/bin/env bash
# The windowed build under a virtual display: a script takes screenshots of the home screen,
# the campaign map (before and after a drag scrolls it) and a mission in play, and another of a
# portrait window's home screen; each is a PNG of the window's size that shows more than one
# colour, the scrolled map differs from the map, and the mission's shows sky above and ground
# below. Headless, the screenshot command fails with a clear message.
source "$(dirname "$0")/lib.bash"
set -e

run_game 1 --script "$(script 'wait-for HomeWidget 10
screenshot never.png')"
grep -q '^script:2: expected a window to take a screenshot never.png from, found a headless run' "$ERR" \
  || fail "headless screenshot message: $(cat "$ERR")"

if ! command -v xvfb-run >/dev/null; then
  echo "SKIP: xvfb-run is missing (the xvfb package), so the windowed build cannot be shown"
  exit 0
fi

SHOTS=$DATA/shots
mkdir -p "$SHOTS"
SCRIPT=$(script "wait-for HomeWidget 10
frames 2
screenshot $SHOTS/home.png
click HomeWidget/CompaignButton
wait-for MapWidget 2
click EpisodeCell1/MapCell
frames 2
screenshot $SHOTS/map.png
drag MapWidget/mapScrollView 0 600
frames 2
screenshot $SHOTS/map-scrolled.png
drag MapWidget/mapScrollView 0 -600
click LevelButton1-1
wait-for TargetHandler 5
click LevelTargetHandler/PlayerTargetWidgit/playButton
wait 3
screenshot $SHOTS/mission.png
quit")
OUT=$DATA/windowed.out; ERR=$DATA/windowed.err
# Under the sanitizers, the OpenGL driver and D-Bus leave allocations behind at exit from
# modules already unloaded, which the leak checker cannot name or suppress (and unwinding
# through the driver's JIT deadlocks); the headless tests keep checking our code for leaks.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
set +e
env -u WAYLAND_DISPLAY xvfb-run -a -s "-screen 0 1280x720x24" \
  "$GAME" --data-dir "$DATA" --seed 4 --script "$SCRIPT" >"$OUT" 2>"$ERR"
STATUS=$?
set -e
if [ "$STATUS" -ne 0 ]; then
  echo "--- stdout"; cat "$OUT"; echo "--- stderr"; tail -n 40 "$ERR"
  fail "the windowed script run ended with status $STATUS"
fi
grep -q "^Renderer: " "$ERR" || fail "the run did not open a window: $(tail -n 20 "$ERR")"

# A portrait window: the screenshot has the window's size.
PORTRAIT=$(script "wait-for HomeWidget 10
frames 2
screenshot $SHOTS/portrait.png
quit")
env -u WAYLAND_DISPLAY xvfb-run -a -s "-screen 0 1280x1280x24" \
  "$GAME" --data-dir "$DATA" --window 720x1280 --script "$PORTRAIT" >"$OUT" 2>"$ERR" \
  || fail "the portrait run failed: $(tail -n 20 "$ERR")"

python3 - "$SHOTS" <<'PY' || fail "the screenshots are not what a player should see"
import os, struct, sys, zlib

def read_png(path):
    """Width, height and rows of (r, g, b) tuples of an 8-bit RGB or RGBA PNG."""
    data = open(path, 'rb').read()
    assert data[:8] == b'\x89PNG\r\n\x1a\n', path + ' is not a PNG'
    pos, idat = 8, b''
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b'IHDR':
            width, height, depth, ctype = struct.unpack('>IIBB', body[:10])
            assert depth == 8 and ctype in (2, 6), path + ': expected 8-bit RGB'
            bpp = 3 if ctype == 2 else 4
        elif kind == b'IDAT':
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * bpp
    rows, prev = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b, c = prev[i], prev[i - bpp] if i >= bpp else 0
            if kind == 1: line[i] = (line[i] + a) & 255
            elif kind == 2: line[i] = (line[i] + b) & 255
            elif kind == 3: line[i] = (line[i] + ((a + b) >> 1)) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * bpp:x * bpp + 3]) for x in range(width)])
        prev = line
    return width, height, rows

shots = sys.argv[1]
ok = True
sizes = {'home': (1280, 720), 'map': (1280, 720), 'map-scrolled': (1280, 720),
         'mission': (1280, 720), 'portrait': (720, 1280)}
shown = {}
for name in sizes:
    path = os.path.join(shots, name + '.png')
    if not os.path.exists(path):
        print(f'{name}: no screenshot at {path}'); ok = False; continue
    width, height, rows = read_png(path)
    shown[name] = rows
    colours = len({pixel for row in rows for pixel in row})
    print(f'{name}: {width}x{height}, {colours} colours')
    if (width, height) != sizes[name]:
        print(f'{name}: expected {sizes[name]}'); ok = False
    if colours < 16:
        print(f'{name}: expected a drawn screen, found {colours} colour(s)'); ok = False
    if name == 'mission':
        sky = rows[height // 5][width // 2]       # rows run from the top
        ground = rows[height - 10][width // 2]
        if not sky[2] > sky[0] + 20:
            print(f'mission: expected blue sky above the horizon, found {sky}'); ok = False
        if not (ground[1] > ground[2] and ground != sky):
            print(f'mission: expected the ground below the horizon, found {ground}'); ok = False
if 'map' in shown and shown.get('map') == shown.get('map-scrolled'):
    print('map-scrolled: the drag did not move the map'); ok = False
sys.exit(0 if ok else 1)
PY
