#!/usr/bin/env bash
# Fails when an engine file includes from a layer above its own, or from the game.
# The stack, bottom first; a folder may include its own files and any folder below it.
set -euo pipefail
cd "$(dirname "$0")/.."

layers=(io base platform input scene runtime physics audio render anim ui tools app)
declare -A rank
for i in "${!layers[@]}"; do rank[${layers[$i]}]=$i; done

bad=0
while IFS= read -r file; do
  own=${file#engine/}; own=${own%%/*}
  if [ -z "${rank[$own]+x}" ]; then
    echo "$file: folder '$own' is not in the layer list of scripts/check-layers.sh"; bad=1; continue
  fi
  while IFS=: read -r line target; do
    case $target in
      game/*) echo "$file:$line: the engine includes game code ($target)"; bad=1 ;;
      engine/*)
        dep=${target#engine/}; dep=${dep%%/*}
        if [ -z "${rank[$dep]+x}" ]; then
          echo "$file:$line: includes from unknown folder '$dep'"; bad=1
        elif [ "${rank[$dep]}" -gt "${rank[$own]}" ]; then
          echo "$file:$line: $own includes $target from the layer above it ($dep)"; bad=1
        fi ;;
    esac
  done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" | sed -E 's/^([0-9]+):.*"([^"]+)".*/\1:\2/')
done < <(find engine -name '*.h' -o -name '*.cpp' | sort)

[ $bad -eq 0 ] && echo "engine layers: ${layers[*]} (bottom to top), no include reaches up"
exit $bad
