#!/usr/bin/env bash
# The includes between the folders of src/ run only downwards: a file may
# include its own folder, the floors listed for its folder below, the public
# headers "torva/..." and system headers; nothing else. docs/architecture.md
# describes the floors; this table is the one place that states them.
#
# CTest runs it (tests/CMakeLists.txt): check-includes.sh [SOURCE_DIR]
# (default: the project's root). It prints each offending include as
# file:line and the include, and exits with 1 when there is any.
set -uo pipefail

declare -A allowed=(
  [core]=""
  [model]="core"
  [input]="core model"
  [soil]="core model"
  [lateral]="core model soil"
  [axial]="core model soil"
  [reports]="core model"
  [stiffness]="core model soil lateral axial reports group"
  [group]="core model soil lateral axial reports plate"
  [plate]="core model"
  [run]="core model input soil lateral axial reports stiffness group plate"
)

root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root/src" || exit 2

faults=0
mapfile -t files < <(find . -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' -o -name '*.inc' \) |
                     sed 's|^\./||' | LC_ALL=C sort)
for file in "${files[@]}"; do
  folder="${file%%/*}"
  if [ "$folder" = "$file" ]; then
    echo "src/$file: a file directly in src/ has no floor; put it in a folder"
    faults=$((faults + 1))
  elif [ -z "${allowed[$folder]+set}" ]; then
    echo "src/$file: the folder $folder/ has no floor in the table of scripts/check-includes.sh"
    faults=$((faults + 1))
  fi
done

# Every include, quoted or in angle brackets: "model/x.h" and <model/x.h>
# name the same file.
pattern='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^">]*)[">]'
while IFS= read -r hit; do
  file="${hit%%:*}"
  rest="${hit#*:}"
  line="${rest%%:*}"
  text="${rest#*:}"
  [[ "$text" =~ $pattern ]] || continue
  target="${BASH_REMATCH[1]}"
  folder="${file%%/*}"
  [ -n "${allowed[$folder]+set}" ] || continue  # reported above
  case "$target" in
    */*) ;;
    *) continue ;;  # a system header, or a file of the same folder
  esac
  first="${target%%/*}"
  [ "$first" = "torva" ] && continue
  [ "$first" = "$folder" ] && continue
  if [ -z "${allowed[$first]+set}" ] && [ ! -d "$first" ]; then
    continue  # a system header with a path, e.g. <sys/types.h>
  fi
  ok=0
  for floor in ${allowed[$folder]}; do
    [ "$floor" = "$first" ] && ok=1
  done
  if [ $ok -eq 0 ]; then
    echo "src/$file:$line: ${text#"${text%%[![:space:]]*}"}   ($folder/ may include: ${allowed[$folder]:-only itself})"
    faults=$((faults + 1))
  fi
done < <(grep -Hn '^[[:space:]]*#[[:space:]]*include' "${files[@]}")

if [ "$faults" -ne 0 ]; then
  echo "FAILED: $faults fault(s) against the floors"
  exit 1
fi
echo "${#files[@]} files include only their own folder and the floors below it"
