#!/usr/bin/env bash
# Draws the menus' background (Backgrounds/Menu.png) and the screens' icons (Icons/*.png) with
# ImageMagick: a dusk landscape of hazy ridges under a warm sky, with a watchtower and a fence
# on the nearest ridge, darkened towards the edges so that buttons read over it; a gold coin
# and a padlock.
set -euo pipefail
cd "$(dirname "$0")"
mkdir -p Backgrounds Icons

args=(-size 1280x720 gradient:'#2b3f63'-'#e9a25f'
  '(' -size 900x900 radial-gradient:'#ffe3a8'-'#00000000' -geometry +-150+-120 ')'
  -compose screen -composite -compose over)
ridge() {  # colour, then the ridge's points from left to right
  local colour=$1; shift
  args+=(-fill "$colour" -draw "polygon 0,720 $* 1280,720")
}
ridge '#8a7f86' 0,430 90,410 180,420 290,380 400,405 520,370 640,398 760,360 880,392 1000,372 1120,400 1280,380
ridge '#6b6470' 0,470 120,450 230,468 330,440 470,462 600,430 720,458 850,436 990,462 1110,440 1280,458
ridge '#4b4754' 0,520 100,505 240,525 380,492 520,515 660,498 800,522 960,488 1100,510 1280,495
ridge '#2a2a33' 0,600 150,580 300,596 420,566 560,588 720,570 880,598 1040,574 1180,590 1280,584
# The watchtower: legs, a cabin with a roof, cross braces; then a fence along the near ridge.
args+=(-fill '#1c1c22' -draw 'rectangle 1010,430 1018,580' -draw 'rectangle 1062,430 1070,580'
  -draw 'polygon 992,432 1088,432 1040,398' -draw 'rectangle 1000,440 1080,472'
  -stroke '#1c1c22' -strokewidth 4 -draw 'line 1014,480 1066,560' -draw 'line 1066,480 1014,560'
  -strokewidth 3 -draw 'line 0,612 1280,602' -draw 'line 0,630 1280,620')
for x in $(seq 20 60 1260); do args+=(-draw "line $x,598 $x,645"); done
args+=(-stroke none
  '(' -size 1280x720 radial-gradient:'#ffffff'-'#484848' ')' -compose multiply -composite
  -depth 8 -strip Backgrounds/Menu.png)
convert "${args[@]}"

convert -size 128x128 xc:none \
  -fill '#8a5a10' -draw 'circle 64,66 64,6' \
  -fill '#f2b632' -draw 'circle 64,62 64,4' \
  -fill '#ffd766' -draw 'circle 64,62 64,16' \
  -fill '#e09a1c' -draw 'circle 64,62 64,24' \
  -fill '#fff0b0' -draw 'polygon 64,34 71,54 92,54 75,66 81,87 64,74 47,87 53,66 36,54 57,54' \
  -depth 8 -strip Icons/Coin.png

convert -size 128x128 xc:none \
  -fill none -stroke '#c9ccd2' -strokewidth 12 -draw 'roundrectangle 36,14 92,78 28,28' \
  -stroke none -fill '#1b1d22' -draw 'roundrectangle 20,52 108,120 12,12' \
  -fill '#e3b341' -draw 'roundrectangle 24,56 104,116 10,10' \
  -fill '#3a2a0c' -draw 'circle 64,80 64,70' -draw 'polygon 58,84 70,84 74,104 54,104' \
  -depth 8 -strip Icons/Lock.png
