#!/usr/bin/env bash
# Installs what building and running need, builds and starts zupo on the
# user's display. zupo runs in the caller's working directory, so a relative
# PROFILE and the trace log zupo.log are where they are for `zupo PROFILE`.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" run
(cd "$root" && cmake --preset default >/dev/null && cmake --build --preset default --target zupo)
exec "$root/build/default/src/app/zupo" "$@"
