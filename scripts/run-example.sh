#!/usr/bin/env bash
# Builds the engine and the command-line host, then runs the analysis of a
# shipped example (default: examples/two-pile-bent.inp) in build/example-run/.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/scripts/install-deps.sh"
bash "$here/scripts/build.sh" -DTORVA_BUILD_TESTS=OFF
build="${TORVA_BUILD_DIR:-$here/build}"
example="${1:-$here/examples/two-pile-bent.inp}"
"$build/torva" "$example" --workdir "$build/example-run"
