#!/usr/bin/env bash
# Installs what is missing, builds and starts zupo on the user's display.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target zupo
exec build/default/src/app/zupo "$@"
