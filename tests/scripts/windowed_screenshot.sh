#!/usr/bin/env bash
# The windowed build under a virtual display: a script takes screenshots of the home screen,
# the campaign map (before and after a drag scrolls it), a mission in play and the frame after
# a shot at a soldier, and another of a portrait window's home screen; each is a PNG of the window's size that shows more than one
# colour, the scrolled map differs from the map, and the mission's shows sky above and ground
# below; after the shot, the tracer's streak shows between the gun and the crosshair. The scene
# is lit: seen from behind in the third person, on the road through the
# Compound's gate, the player's figure throws a shadow ahead and to the left (the sun shines
# from behind on the right): the road there is darker than the lit road right of the figure. Headless, the screenshot command fails with a
# clear message.
source "$(dirname "$0")/lib.bash"
set -e

run_game 1 --script "$(script 'wait-for HomeWidget 10
screenshot never.png')"
grep -q '^script:2: expected a window to take a screenshot never.png from, found a headless run' "$ERR" \
  || fail "headless screenshot message: $(cat "$ERR")"

need_window

SHOTS=${VEX_SHOTS:-$DATA/shots}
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
place-player-at-enemy 14
look-at-enemy body
hold Fire
frames 1
screenshot $SHOTS/shot.png
release Fire
place-player 0 0 -40 0
kill-allies all
press ToggleCamera
look 0 -35
wait 1
screenshot $SHOTS/lit.png
quit")
OUT=$DATA/windowed.out; ERR=$DATA/windowed.err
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

python3 - "$SHOTS" "$HERE" <<'PY' || fail "the screenshots are not what a player should see"
import os, sys
sys.path.insert(0, sys.argv[2])
from png_rows import read_png

shots = sys.argv[1]
ok = True
sizes = {'home': (1280, 720), 'map': (1280, 720), 'map-scrolled': (1280, 720),
         'mission': (1280, 720), 'shot': (1280, 720), 'lit': (1280, 720),
         'portrait': (720, 1280)}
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
def luminance(p):
    return 0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2]

if 'lit' in shown:
    rows, w, h = shown['lit'], 1280, 720
    band = range(int(h * 0.55), int(h * 0.62))
    # The darkest 8 x 8 block ahead and left of the figure's feet (its shadow) against the lit
    # road just right of the figure.
    blocks = [sum(luminance(rows[y + dy][x + dx]) for dy in range(8) for dx in range(8)) / 64
              for y in range(band.start, band.stop - 8, 4)
              for x in range(int(w * 0.45), int(w * 0.51) - 8, 4)]
    lit = sorted(luminance(rows[y][x]) for y in band for x in range(int(w * 0.56), int(w * 0.6)))
    shadow, ground = min(blocks), lit[len(lit) // 2]
    print(f'lit: shadow {shadow:.0f}, lit ground {ground:.0f}')
    if not shadow < 0.75 * ground:
        print(f'lit: expected the figure\'s shadow darker than lit ground, found {shadow:.0f} '
              f'against {ground:.0f}'); ok = False
if 'shot' in shown:
    # The frame after a shot: the tracer's bright yellow streak runs from the gun, low on the
    # right, to the crosshair. Counted between the two, clear of the muzzle flash (the hit
    # marker's white does not count).
    rows = shown['shot']
    streak = sum(1 for y in range(368, 412) for x in range(646, 694)
                 if rows[y][x][0] > 235 and rows[y][x][1] > 200
                 and rows[y][x][2] < rows[y][x][0] - 60)
    print(f'shot: {streak} tracer pixels')
    if streak < 12:
        print(f'shot: expected the tracer between the gun and the crosshair, found {streak} '
              'bright pixels'); ok = False
if 'map' in shown and shown.get('map') == shown.get('map-scrolled'):
    print('map-scrolled: the drag did not move the map'); ok = False
sys.exit(0 if ok else 1)
PY
