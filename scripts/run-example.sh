#!/usr/bin/env bash
# Builds the engine and the command-line host, then runs the analysis of a
# shipped example (examples/two-pile-bent.inp) in build/example-run/, or of
# the input given as argument in build/runs/<input name without extension>/.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/scripts/install-deps.sh"
bash "$here/scripts/build.sh" -DTORVA_BUILD_TESTS=OFF
build="${TORVA_BUILD_DIR:-$here/build}"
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
