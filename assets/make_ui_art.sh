#!/usr/bin/env bash
# Draws the HUD's pictures with ImageMagick: the round touch buttons and the stick's ring
# (white, tinted by the widgets), the auto-fire button's on and off faces, and the minimap's
# marks (a dot for soldiers, an arrow for the player, pointing up: ahead).
set -euo pipefail
cd "$(dirname "$0")"
mkdir -p UI Minimap
# A white disc with a soft rim.
convert -size 128x128 xc:none -fill white -draw "circle 64,64 64,4" \
  -channel A -blur 0x1 +channel -depth 8 -define png:color-type=6 -strip UI/Disc.png
# A ring, for the stick's base.
convert -size 256x256 xc:none -fill none -stroke white -strokewidth 10 \
  -draw "circle 128,128 128,12" -depth 8 -define png:color-type=6 -strip UI/Ring.png
# The auto-fire faces: a crosshair in a disc, lit when on.
face() {  # file disc-colour mark-colour
  convert -size 128x128 xc:none -fill "$2" -draw "circle 64,64 64,4" \
    -fill none -stroke "$3" -strokewidth 7 -draw "circle 64,64 64,30" \
    -draw "line 64,14 64,44" -draw "line 64,84 64,114" -draw "line 14,64 44,64" \
    -draw "line 84,64 114,64" -depth 8 -define png:color-type=6 -strip "$1"
}
face UI/AutoFireOn.png '#e8a020e0' '#ffffff'
face UI/AutoFireOff.png '#40444ab0' '#9aa0a8'
convert -size 64x64 xc:none -fill white -draw "circle 32,32 32,6" -depth 8 -define png:color-type=6 -strip Minimap/Dot.png
convert -size 64x64 xc:none -fill white -stroke '#202020' -strokewidth 3 \
  -draw "polygon 32,4 58,58 32,44 6,58" -depth 8 -define png:color-type=6 -strip Minimap/Player.png
# The red flash's vignette: white, clear in the middle and thickening towards the edges and
# most in the corners (the HUD tints it red and fades it), written as an RGBA PNG.
python3 - UI/Vignette.png <<'PY'
import struct, sys, zlib
size = 256
rows = bytearray()
for y in range(size):
    rows.append(0)
    for x in range(size):
        dx, dy = (x + 0.5) / size * 2 - 1, (y + 0.5) / size * 2 - 1
        r = min(1.0, ((dx * dx + dy * dy) / 2) ** 0.5)  # 0 in the middle, 1 in a corner
        t = max(0.0, (r - 0.3) / 0.7)
        rows += bytes((255, 255, 255, round(255 * t * t * (3 - 2 * t))))
def chunk(kind, body):
    return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body))
with open(sys.argv[1], 'wb') as png:
    png.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', size, size, 8, 6, 0, 0, 0))
              + chunk(b'IDAT', zlib.compress(bytes(rows), 9)) + chunk(b'IEND', b''))
PY
