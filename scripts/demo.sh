#!/usr/bin/env bash
# Starts a private dovecot on 127.0.0.1 with a dozen sample messages (Japanese
# and English), writes a profile for it and starts zupo with that profile.
# Everything lives in a temporary directory and goes when zupo ends.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
cmake --preset default -DZUPO_BUILD_TESTS=ON >/dev/null  # its server comes with the tests
cmake --build --preset default --target zupo bench_mailbox_server
work=$(mktemp -d /tmp/zupo-demo-XXXXXX)
mkfifo "$work/control"
build/default/bench/bench_mailbox_server <"$work/control" >"$work/server.out" &
server=$!
exec 3>"$work/control"
cleanup() { echo quit >&3 || true; wait "$server" 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT
wait_for() { until grep -q "$1" "$work/server.out" 2>/dev/null; do sleep 0.2; done; }
wait_for '^port'
echo "fill ${MESSAGES:-12}" >&3
echo "profile $work/ZUPO.INI" >&3
until [ "$(grep -c '^ok' "$work/server.out")" -ge 2 ]; do sleep 0.2; done
echo "demo server: $(head -1 "$work/server.out"); profile $work/ZUPO.INI"
build/default/src/app/zupo "$work/ZUPO.INI"
