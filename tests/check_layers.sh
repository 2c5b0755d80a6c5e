#!/usr/bin/env bash
# Fails when an include points up the layer stack (platform -> game -> content -> app).
set -u
src=$1
status=0
check() {
  local from=$1 pattern=$2
  local hits
  hits=$(grep -rnE "#include \"($pattern)/" "$src/$from" 2>/dev/null)
  if [ -n "$hits" ]; then
    echo "includes pointing up from $from:"; echo "$hits"; status=1
  fi
}
check platform 'campaign|mission|npc|player|menus|ads|content|app'
for game in campaign mission npc player menus ads; do check "$game" 'content|app'; done
check content 'app'
[ $status -eq 0 ] && echo "layer rule holds"
exit $status
