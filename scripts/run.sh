#!/usr/bin/env bash
# Installs what building and running need, builds and starts zupo on the
# user's display. zupo runs in the caller's working directory, so a relative
# PROFILE and the trace log zupo.log are where they are for `zupo PROFILE`.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" run
# Without the test packages the build leaves the tests out; once
# scripts/test.sh has installed them it takes them in again.
tests=OFF
dpkg-query -W -f='${Status}' libgtest-dev 2>/dev/null | grep -q 'install ok installed' && tests=ON
(cd "$root" && cmake --preset default -DZUPO_BUILD_TESTS=$tests >/dev/null &&
  cmake --build --preset default --target zupo)
exec "$root/build/default/src/app/zupo" "$@"
