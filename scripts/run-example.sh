#!/usr/bin/env bash
# Builds the engine and the command-line host, then runs the analysis of a
# shipped example (examples/two-pile-bent.inp) in build/example-run/, or of
# the input given as argument in build/runs/<input name without extension>/.
#
# On a tree already built whose programs are newer than every source file it
# runs the host at once; otherwise it builds only the engine and the host (a
# tree configured with the tests keeps them, so a later test build does not
# start over).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${TORVA_BUILD_DIR:-$here/build}"
bash "$here/scripts/install-deps.sh"

# The stamp is touched after every build this script makes: a source, header
# or build file newer than it (or programs missing) means a build.
stamp="$build/.run-example-built"
built() {
  [ -x "$build/torva" ] && [ -e "$build/libtorva.so" ] && [ -e "$stamp" ] || return 1
  [ -z "$(find "$here/src" "$here/apps" "$here/include" "$here/CMakeLists.txt" -newer "$stamp" -print -quit)" ]
}

if ! built; then
  if [ ! -e "$build/CMakeCache.txt" ]; then
    echo "First build of the engine and the host in $build: this compiles for a few minutes." >&2
    cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTORVA_BUILD_TESTS=OFF >/dev/null
  fi
  touch "$stamp.new"
  cmake --build "$build" --target torva torva_cli -j "$(nproc 2>/dev/null || echo 2)"
  # Sources changed during the build stay newer than the stamp.
  mv "$stamp.new" "$stamp"
fi

if [ $# -ge 1 ]; then
  # Another input runs in a folder of its own, named for the input.
  example="$1"
  stem="$(basename "${example%.*}")"
  workdir="$build/runs/$stem"
else
  example="$here/examples/two-pile-bent.inp"
  workdir="$build/example-run"
fi
"$build/torva" "$example" --workdir "$workdir"
