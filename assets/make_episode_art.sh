#!/usr/bin/env bash
# Draws the campaign map's episode pictures (Episodes/<Id>.png) with ImageMagick: a sky
# gradient in the episode's colours, a ridge line and the episode's number and map name.
set -euo pipefail
cd "$(dirname "$0")/Episodes"
draw() {  # id top-colour bottom-colour name
  convert -size 512x256 gradient:"$3"-"$2" \
    -fill '#00000080' \
    -draw "polygon 0,256 0,190 60,170 120,185 200,150 260,175 330,140 420,172 512,150 512,256" \
    -fill '#ffffff' -font DejaVu-Sans-Bold -pointsize 40 -gravity southwest \
    -annotate +24+20 "EPISODE $(($1 + 1))" -pointsize 22 -gravity northeast -annotate +20+16 "$4" \
    -depth 8 -strip "$1.png"
}
draw 0 '#3b5d3a' '#a7b36b' COMPOUND
draw 1 '#1d3b5a' '#6fa3c7' HARBOUR
draw 2 '#5a3b1d' '#d1a36f' OUTPOST
