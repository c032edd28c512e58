#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and runs every test,
# then does the same under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
status=0
for preset in ci asan; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  echo "== tests ($preset)"
  ctest --preset "$preset" 2>&1 | tee "build/$preset/ctest.log" || status=1
done
echo "== fuzz targets (smoke run)"
tests/fuzz/run.sh smoke || status=1
exit $status
