#!/usr/bin/env bash
# Fails when an include points up the layer stack or reaches a library from the wrong place.
# The engine's folders, lowest first (the same order as the libraries in CMakeLists.txt):
#   core math | prefs ui input services | physics nav anim audio | render | shooter
# then the game (campaign mission npc player menus ads), content, app.
set -u
src=$1
status=0

# fail FOLDER PATTERN WHAT: an include in src/FOLDER matching the extended regex PATTERN.
fail_on() {
  local from=$1 pattern=$2 what=$3
  local hits
  hits=$(grep -rnE "$pattern" "$src/$from" 2>/dev/null)
  if [ -n "$hits" ]; then
    echo "$what ($from):"; echo "$hits"; status=1
  fi
}
# Quoted includes of platform folders other than those allowed.
platform_only() {
  local from=$1 allowed=$2
  local hits
  hits=$(grep -rnE '#include "platform/' "$src/platform/$from" 2>/dev/null |
         grep -vE "#include \"platform/($allowed)/")
  if [ -n "$hits" ]; then
    echo "platform/$from includes a platform folder it may not use (allowed: $allowed):"
    echo "$hits"; status=1
  fi
}

game='campaign|mission|npc|player|menus|ads'
fail_on platform "#include \"($game|content|app)/" "platform includes game, content or app code"
for folder in $(echo $game | tr '|' ' '); do
  fail_on "$folder" '#include "(content|app)/' "game code includes content or app code"
done
fail_on content '#include "app/' "content includes app code"

below_tier1='core|math'
below_tier2="$below_tier1|prefs|ui|input|services"
below_tier3="$below_tier2|physics|nav|anim|audio"
platform_only core 'core|math'
platform_only math 'math'
for folder in prefs ui input services; do platform_only $folder "$below_tier1|$folder"; done
for folder in physics nav anim audio; do platform_only $folder "$below_tier2|$folder"; done
platform_only render "$below_tier3|render"
platform_only shooter "$below_tier3|render|shooter"

# Outside libraries stay inside the engine folder that wraps them.
sdl='#include <(SDL|SDL_[a-z]+)\.h>'
gl='#include <(GL|GLES[0-9]*|EGL)/'
sqlite='#include <sqlite3\.h>'
recast='#include <(Recast|Detour|DebugDraw|recastnavigation/)'
for folder in $(echo "$game|content|app" | tr '|' ' '); do
  fail_on "$folder" "$sdl|$gl|$sqlite|$recast" "game, content or app code includes an engine library"
done
for folder in core math prefs ui physics nav anim shooter; do
  fail_on "platform/$folder" "$sdl" "SDL outside render, input, audio and services"
done
for folder in core math prefs ui input services physics nav anim audio shooter; do
  fail_on "platform/$folder" "$gl" "OpenGL outside render"
done
for folder in core math ui input services physics nav anim audio render shooter; do
  fail_on "platform/$folder" "$sqlite" "SQLite outside prefs"
done
for folder in core math prefs ui input services physics anim audio render shooter; do
  fail_on "platform/$folder" "$recast" "Recast/Detour outside nav"
done

[ $status -eq 0 ] && echo "layer rule holds"
exit $status
