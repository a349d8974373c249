#!/usr/bin/env bash
# Builds everything with the tests and runs them all through CTest.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${TORVA_BUILD_DIR:-$here/build}"
bash "$here/scripts/install-deps.sh"

# What is built, counted from the sources: one test program per folder of
# tests/ that holds test files (*_test.cpp).
test_files=("$here"/tests/*/*_test.cpp)
test_programs="$(for f in "${test_files[@]}"; do dirname "$f"; done | sort -u | wc -l)"
echo "run-tests: building the engine, the host and $test_programs test programs" \
  "(${#test_files[@]} test files under tests/) in $build, then running every test with CTest." >&2
if [ ! -e "$build/tests/torva_e2e_tests" ]; then
  # Measured: 4 min 47 s for a clean build with the tests, 8 processors shared with other builds.
  echo "run-tests: the first build takes about 5 minutes on 8 processors (longer on fewer);" \
    "later runs build only what changed." >&2
fi
SECONDS=0
bash "$here/scripts/build.sh" -DTORVA_BUILD_TESTS=ON
echo "run-tests: built in ${SECONDS} s; running the tests (under a minute on 8 processors)." >&2
ctest --test-dir "$build" --output-on-failure -j "$(nproc 2>/dev/null || echo 2)"
