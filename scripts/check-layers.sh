#!/usr/bin/env bash
# Checks that no #include in src/ runs upwards through the layers
#   toolkit <- simulation <- series, views <- ui <- main.cpp
# toolkit includes nothing of ours; simulation only the standard library;
# series (the measurement series as data) and views the toolkit and
# simulation; ui/pictures the toolkit; ui all of these;
# main.cpp anything. An include is resolved the way the compiler could find
# it among our files: beside the including file, from src/, or by its
# trailing path anywhere in src/ (another include folder), so "Form1.h" and
# "../ui/Form1.h" count as much as "ui/Form1.h".
# Prints every offending file and line, and fails if there is one.
# Usage: scripts/check-layers.sh [src folder]
set -euo pipefail

src=$(cd "${1:-$(dirname "$0")/../src}" && pwd)
label=$(basename "$src")
cd "$src"

# The layer of a file, by its path relative to src/, into $layer.
layer_of() {
  case "$1" in
    toolkit/*) layer=toolkit ;;
    simulation/*) layer=simulation ;;
    views/*) layer=views ;;
    series/*) layer=series ;;
    ui/pictures/*) layer=ui/pictures ;;
    ui/*) layer=ui ;;
    main.cpp) layer=main ;;
    ../*) layer=outside ;;
    *) layer=unknown ;;
  esac
}

# The layers each layer may include.
declare -A allowed=(
  [toolkit]="toolkit"
  [simulation]="simulation"
  [views]="toolkit simulation views"
  [series]="toolkit simulation series"
  [ui/pictures]="toolkit ui/pictures"
  [ui]="toolkit simulation series views ui/pictures ui"
  [main]="toolkit simulation series views ui/pictures ui"
)

mapfile -t sources < <(find . -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' \) | sed 's#^\./##' | sort)

# A path with its "." and ".." steps taken, into $normal ("../x" above src/).
normalize() {
  local part IFS=/
  local -a parts=() steps
  read -ra steps <<<"$1"
  for part in "${steps[@]}"; do
    case "$part" in
      "" | .) ;;
      ..) if [ ${#parts[@]} -gt 0 ] && [ "${parts[-1]}" != .. ]; then unset 'parts[-1]'; else parts+=(..); fi ;;
      *) parts+=("$part") ;;
    esac
  done
  normal="${parts[*]}"
}

# Our file that `name`, included from `file`, could stand for, into $target
# (empty if none).
resolve() {
  local file=$1 name=$2 quote=$3 dir=. tail f
  [[ "$file" == */* ]] && dir=${file%/*}
  target=
  if [ "$quote" = '"' ] && [ -f "$dir/$name" ]; then
    normalize "$dir/$name"
    target=$normal
    return
  fi
  if [ -f "$name" ]; then
    normalize "$name"
    target=$normal
    return
  fi
  tail=$name
  while [[ "$tail" == ./* || "$tail" == ../* ]]; do tail=${tail#*/}; done
  for f in "${sources[@]}"; do
    if [[ "$f" == "$tail" || "$f" == */"$tail" ]]; then
      target=$f
      return
    fi
  done
}

failed=0
report() {
  echo "$label/$1:$2: $3" >&2
  failed=1
}

include_line='^[[:space:]]*#[[:space:]]*include[[:space:]]*([<"])([^>"]+)[>"]'
for file in "${sources[@]}"; do
  layer_of "$file"
  own=$layer
  if [ "$own" = unknown ]; then
    report "$file" 1 "not in a known layer (toolkit, simulation, series, views, ui, main.cpp)"
    continue
  fi
  number=0
  while IFS= read -r line || [ -n "$line" ]; do
    number=$((number + 1))
    [[ "$line" =~ $include_line ]] || continue
    quote=${BASH_REMATCH[1]}
    name=${BASH_REMATCH[2]}
    resolve "$file" "$name" "$quote"
    if [ -z "$target" ]; then
      # Not ours: Qt or the standard library. The model takes only the latter.
      if [ "$own" = simulation ] && ! [[ "$name" =~ ^[a-z_]+$ ]]; then
        report "$file" "$number" "includes $quote$name; simulation may include only the standard library"
      fi
      continue
    fi
    layer_of "$target"
    case " ${allowed[$own]} " in
      *" $layer "*) ;;
      *)
        what="\"$name\""
        [ "$target" != "$name" ] && what+=" ($target)"
        report "$file" "$number" "includes $what from $layer; $own may include only: ${allowed[$own]}"
        ;;
    esac
  done <"$file"
done

if [ "$failed" -ne 0 ]; then
  echo "Includes run upwards; see the lines above." >&2
  exit 1
fi
echo "Layers: no include runs upwards (${#sources[@]} files)."
