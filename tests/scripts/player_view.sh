#!/usr/bin/env bash
# What the player sees in a mission, in the window under a virtual display, at a desktop size
# and at a phone's: the map (sky above, ground, not sky, below), the gun held low on the right, the
# crosshair at the centre; after a shot into an enemy the hit marker about it, and after a
# hit on the player the red flash over the view. The pictures are kept in $VEX_SHOTS when set.
source "$(dirname "$0")/lib.bash"
set -e
need_window
SHOTS=${VEX_SHOTS:-$DATA/shots}
mkdir -p "$SHOTS"

for size in 1280x720 1560x720; do
  SCRIPT=$(script "wait-for HomeWidget 10
click HomeWidget/CompaignButton
wait-for MapWidget 2
click EpisodeCell1/MapCell
frames 2
click LevelButton1-1
wait-for TargetHandler 5
click LevelTargetHandler/PlayerTargetWidgit/playButton
wait 2
# on open ground inside the south gate, a soldier 9 m ahead
place-npc Guard2 -8 0 -30 180
place-player -8 0 -39 0
frames 2
look-at-enemy body
frames 2
screenshot $SHOTS/view-$size.png
press Fire
frames 2
screenshot $SHOTS/hit-$size.png
damage-player 20
frames 2
screenshot $SHOTS/hurt-$size.png
quit")
  set +e
  env -u WAYLAND_DISPLAY xvfb-run -a -s "-screen 0 1600x900x24" \
    "$GAME" --data-dir "$DATA" --seed 4 --window "$size" --script "$SCRIPT" >"$DATA/out" 2>"$DATA/err"
  STATUS=$?
  set -e
  [ "$STATUS" -eq 0 ] || fail "the $size run ended with status $STATUS: $(tail -n 20 "$DATA/err")"
done

python3 - "$SHOTS" "$HERE" <<'PY' || fail "the player's view is not what a player should see"
import os, sys
sys.path.insert(0, sys.argv[2])
from png_rows import read_png

shots, ok = sys.argv[1], True

def bright(p):  # the crosshair's and the marker's white
    return min(p) > 225

def near_centre(rows, w, h, radius, test):
    return sum(1 for y in range(h // 2 - radius, h // 2 + radius)
               for x in range(w // 2 - radius, w // 2 + radius) if test(rows[y][x]))

for size in ('1280x720', '1560x720'):
    w, h, view = read_png(os.path.join(shots, f'view-{size}.png'))
    _, _, hit = read_png(os.path.join(shots, f'hit-{size}.png'))
    _, _, hurt = read_png(os.path.join(shots, f'hurt-{size}.png'))
    if f'{w}x{h}' != size:
        print(f'{size}: the picture is {w}x{h}'); ok = False; continue
    sky, ground = view[h // 8][w // 8], view[h - 5][w // 8]
    if not sky[2] > sky[0] + 20:
        print(f'{size}: expected sky at the top, found {sky}'); ok = False
    if not ground[2] < max(ground[0], ground[1]) - 10:
        print(f'{size}: expected ground at the bottom, found {ground}'); ok = False
    # The gun: grey metal and brown wood in the lower right, which the ground alone lacks.
    gun = sum(1 for y in range(h * 3 // 5, h) for x in range(w // 2, w)
              if abs(view[y][x][0] - view[y][x][1]) < 14 and abs(view[y][x][1] - view[y][x][2]) < 14
              and view[y][x][0] < 150 or view[y][x][0] > view[y][x][1] + 25)
    if gun < w * h // 50:
        print(f'{size}: expected the gun in the lower right, found {gun} of its pixels'); ok = False
    crosshair = near_centre(view, w, h, 30, bright)
    if crosshair < 20:
        print(f'{size}: expected the crosshair at the centre, found {crosshair} white pixels'); ok = False
    marker = near_centre(hit, w, h, 45, bright) - near_centre(view, w, h, 45, bright)
    if marker < 40:
        print(f'{size}: expected the hit marker about the centre, found {marker} more white pixels'); ok = False
    def redness(rows):
        return sum(p[0] - (p[1] + p[2]) / 2 for p in rows[h // 8][::8]) / len(rows[h // 8][::8])
    if not redness(hurt) > redness(view) + 25:
        print(f'{size}: expected the view to redden after a hit, {redness(view):.0f} -> {redness(hurt):.0f}'); ok = False
    print(f'{size}: gun {gun} px, crosshair {crosshair} px, marker +{marker} px, red {redness(view):.0f} -> {redness(hurt):.0f}')
sys.exit(0 if ok else 1)
PY
echo "player view: ok"
