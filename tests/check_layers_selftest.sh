#!/usr/bin/env bash
# The layer check itself: it passes a clean tree and fails each kind of include it forbids.
set -u
check=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
status=0
mkdir -p "$tmp/src/platform/core" "$tmp/src/platform/physics" "$tmp/src/platform/render" "$tmp/src/platform/input" \
         "$tmp/src/mission" "$tmp/src/content"
echo '#include "platform/core/World.h"' > "$tmp/src/platform/physics/Ok.cpp"
echo '#include <SDL.h>' > "$tmp/src/platform/render/Ok.cpp"
echo '#include <SDL2/SDL.h>' > "$tmp/src/platform/input/Ok.cpp"
echo '#include "platform/physics/Ok.h"' > "$tmp/src/mission/Ok.cpp"
mkdir -p "$tmp/src/campaign" "$tmp/src/ads" "$tmp/src/npc" "$tmp/src/player" "$tmp/src/menus"
echo '#include "campaign/MissionEnd.h"' > "$tmp/src/menus/Ok.cpp"
echo '#include "player/Ok.h"' > "$tmp/src/npc/Ok.cpp"
echo '#include "npc/Ok.h"' > "$tmp/src/mission/Also.cpp"
if ! bash "$check" "$tmp/src" >/dev/null; then echo "a clean tree was refused"; status=1; fi

expect_refused() {
  local file=$1 line=$2
  echo "$line" > "$tmp/src/$file"
  if bash "$check" "$tmp/src" >/dev/null; then echo "not refused: $file: $line"; status=1; fi
  rm "$tmp/src/$file"
}
expect_refused mission/Bad.cpp '#include <SDL.h>'
expect_refused mission/Bad.cpp '#include <GL/glcorearb.h>'
expect_refused mission/Bad.cpp '#include <sqlite3.h>'
# Every spelling the compiler takes: SDL's own folder, blanks around the hash, no blank at all,
# quotes instead of angle brackets.
expect_refused mission/Bad.cpp '#include <SDL2/SDL.h>'
expect_refused mission/Bad.cpp '#  include <SDL.h>'
expect_refused mission/Bad.cpp '  # include <GL/gl.h>'
expect_refused mission/Bad.cpp '#include<sqlite3.h>'
expect_refused mission/Bad.cpp '#include "sqlite3.h"'
expect_refused content/Bad.cpp '#include <recastnavigation/DetourCrowd.h>'
expect_refused platform/input/Bad.cpp '#include <SDL_opengl.h>'
expect_refused platform/core/Bad.cpp '# include "platform/physics/Ok.h"'
expect_refused campaign/Bad.cpp '#include"mission/TargetHandler.h"'
expect_refused content/Bad.cpp '#include <DetourNavMesh.h>'
expect_refused platform/core/Bad.cpp '#include "platform/physics/Ok.h"'
expect_refused platform/physics/Bad.cpp '#include "platform/render/Renderer.h"'
expect_refused platform/physics/Bad.cpp '#include <SDL.h>'
expect_refused platform/core/Bad.cpp '#include "mission/Ok.h"'
expect_refused mission/Bad.cpp '#include "app/Program.h"'
expect_refused campaign/Bad.cpp '#include "mission/TargetHandler.h"'
expect_refused campaign/Bad.cpp '#include "menus/TopBarWidget.h"'
expect_refused mission/Bad.cpp '#include "menus/TopBarWidget.h"'
expect_refused menus/Bad.cpp '#include "mission/TargetHandler.h"'
expect_refused player/Bad.cpp '#include "npc/AI.h"'
expect_refused ads/Bad.cpp '#include "player/CameraControl.h"'
# The game's own headers through angle brackets or a path that climbs out of the folder: the
# compiler finds them all the same (src/ is on the include path).
expect_refused mission/Bad.cpp '#include <app/Program.h>'
expect_refused platform/core/Bad.cpp '#include <platform/physics/Ok.h>'
expect_refused campaign/Bad.cpp '#include <mission/TargetHandler.h>'
expect_refused mission/Bad.cpp '#include "../app/Program.h"'
expect_refused platform/core/Bad.cpp '#include "../physics/Ok.h"'
# A folder the check does not place in the layers is refused, not skipped.
for folder in hud platform/minimap; do
  mkdir -p "$tmp/src/$folder"
  echo '#include "platform/core/World.h"' > "$tmp/src/$folder/Ok.cpp"
  if bash "$check" "$tmp/src" >/dev/null; then echo "not refused: a folder of no layer: $folder"; status=1; fi
  rm -r "${tmp:?}/src/$folder"
done
[ $status -eq 0 ] && echo "the layer check refuses what it should"
exit $status
