#!/usr/bin/env bash
# Fails when an include points up the layer stack or reaches a library from the wrong place.
# The engine's folders, lowest first (the same order as the libraries in CMakeLists.txt):
#   core math | prefs ui input services | physics nav anim audio | render | shooter
# then the game's folders, lowest first (folders of one tier do not include each other):
#   campaign | ads | player | npc | mission menus
# then content, then app. What two folders of the game share without one including the other
# goes into a header of a folder below both (campaign/MissionEnd.h, campaign/TopBar.h).
set -u
src=$1
status=0

# The start of an include line in every spelling the compiler takes ("#include <", "# include",
# "#include<"); `inc` anchors it at the line's start, `inc_any` finds it in grep's "file:n:" lines.
inc_any='#[[:space:]]*include[[:space:]]*'
inc="^[[:space:]]*$inc_any"
# The game's own headers are named from src/, in quotes or angle brackets alike (src/ is on the
# include path, so the compiler finds both).
open='["<]'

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
  hits=$(grep -rnE "$inc${open}platform/" "$src/platform/$from" 2>/dev/null |
         grep -vE "$inc_any${open}platform/($allowed)/")
  if [ -n "$hits" ]; then
    echo "platform/$from includes a platform folder it may not use (allowed: $allowed):"
    echo "$hits"; status=1
  fi
}

game='campaign|mission|npc|player|menus|ads'
engine='core math prefs ui input services physics nav anim audio render shooter'

# Every folder has its place in the layers: a new one is placed here (and in CMakeLists.txt)
# before its includes can be checked.
for dir in "$src"/*/ "$src"/platform/*/; do
  [ -d "$dir" ] || continue
  name=${dir%/}; name=${name#"$src"/}
  case " platform content app $(echo $game | tr '|' ' ') $(printf 'platform/%s ' $engine)" in
    *" $name "*) ;;
    *) echo "src/$name is in no layer: give it its place in tests/check_layers.sh"; status=1 ;;
  esac
done

# An include names its file from src/: one that climbs out of its folder ("../") would pass by
# every rule below.
fail_on . "$inc${open}[^\">]*\.\./" "an include climbs out of its folder (name it from src/)"

fail_on platform "$inc${open}($game|content|app)/" "platform includes game, content or app code"
for folder in $(echo $game | tr '|' ' '); do
  fail_on "$folder" "$inc${open}(content|app)/" "game code includes content or app code"
done
fail_on content "$inc${open}app/" "content includes app code"

# Game folders: each may include only its own tier's folder and the tiers below.
game_tiers=("campaign" "ads" "player" "npc" "mission menus")
for ((i = 0; i < ${#game_tiers[@]}; ++i)); do
  for folder in ${game_tiers[$i]}; do
    above=""
    for ((j = i; j < ${#game_tiers[@]}; ++j)); do
      for other in ${game_tiers[$j]}; do
        [ "$other" != "$folder" ] && above="$above|$other"
      done
    done
    [ -n "$above" ] &&
      fail_on "$folder" "$inc${open}(${above#|})/" "game code includes a game folder above it or beside it"
  done
done

below_tier1='core|math'
below_tier2="$below_tier1|prefs|ui|input|services"
below_tier3="$below_tier2|physics|nav|anim|audio"
platform_only core 'core|math'
platform_only math 'math'
for folder in prefs ui input services; do platform_only $folder "$below_tier1|$folder"; done
for folder in physics nav anim audio; do platform_only $folder "$below_tier2|$folder"; done
platform_only render "$below_tier3|render"
platform_only shooter "$below_tier3|render|shooter"

# Outside libraries stay inside the engine folder that wraps them, however they are named
# (<SDL.h>, <SDL2/SDL.h>, "sqlite3.h"). SDL's OpenGL headers count as OpenGL.
sdl="$inc[<\"](SDL2/)?SDL(_[A-Za-z0-9_]+)?\.h[>\"]"
gl="$inc[<\"]((GL|GLES[0-9]*|EGL|KHR)/|(SDL2/)?SDL_opengl)"
sqlite="$inc[<\"]sqlite3(ext)?\.h[>\"]"
recast="$inc[<\"](Recast|Detour|DebugDraw|recastnavigation/)"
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
