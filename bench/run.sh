#!/usr/bin/env bash
# Builds the benchmarks optimised (as the default preset) in build/bench and
# runs them. Figures and the commands behind them go into bench/README.md.
#   bench/run.sh decode   DecodeHeaderValue against iconv (Google Benchmark)
#   bench/run.sh check    zupo --check, the minimal client and poplib against
#                         dovecot with 100, 1,000 and 10,000 messages; memory
#   bench/run.sh fast     the fast check (FastCheck=1: first check, unchanged
#                         poll, 10 new messages) and the plain check against
#                         the minimal client at 1,000 and 10,000 messages
#   bench/run.sh soak     1,000 checks of one program against dovecot, under
#                         AddressSanitizer/LeakSanitizer (build/bench-asan)
#                         and optimised for its resident size
#   bench/run.sh idle     the idle notifier on a private Xvfb beside a bare
#                         Qt program: CPU and wake-ups over 60 s
#   bench/run.sh servers  the plain and the fast check on dovecot, mailutils'
#                         pop3d and Courier's at 300 and 1,000 messages
#                         (Courier unpacked into build/bench/courier first)
#   bench/run.sh unchanged  the fast check's POP3 session for a warm poll
#                         of an unchanged 100,000-message mailbox beside an
#                         empty mailbox's (and beside the whole listing)
#   bench/run.sh memory   the fast check's memory per message beyond its
#                         header texts at 100,000 and 1,000,000 messages:
#                         cold, warm, 10 new (and the plain check at 100,000)
#   bench/run.sh          all eight
set -euo pipefail
cd "$(dirname "$0")/.."
what=${1:-all}

build() {  # directory, extra cmake options...
  local dir=$1
  shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
}

if [[ $what =~ ^(decode|check|fast|idle|servers|unchanged|memory|all)$ ]]; then
  build build/bench -DCMAKE_BUILD_TYPE=RelWithDebInfo
  targets=(bench_decode bench_minimal_pop3_client bench_mailbox_server bench_courier_login bench_check_driver)
  # grep reads the whole list: with -q it would stop early, and ninja's SIGPIPE fail the pipe
  if ninja -C build/bench -t targets all 2>/dev/null | grep '^zupo:' >/dev/null; then
    targets+=(zupo zupo-notifier bench_idle_floor)
  fi
  cmake --build build/bench --target "${targets[@]}"
fi
if [[ $what == decode || $what == all ]]; then
  echo "== bench_decode --benchmark_repetitions=5 --benchmark_report_aggregates_only=true"
  build/bench/bench/bench_decode --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
fi
if [[ $what == check || $what == all ]]; then
  echo "== bench/run.py --build build/bench"
  python3 bench/run.py --build build/bench
fi
if [[ $what == fast || $what == all ]]; then
  echo "== bench/fast_run.py --build build/bench"
  python3 bench/fast_run.py --build build/bench
fi
if [[ $what == idle || $what == all ]]; then
  echo "== bench/idle_run.py --build build/bench"
  python3 bench/idle_run.py --build build/bench
fi
if [[ $what == servers || $what == all ]]; then
  bench/courier_unpack.sh build/bench/courier
  echo "== bench/servers_run.py --build build/bench"
  python3 bench/servers_run.py --build build/bench
fi
if [[ $what == unchanged || $what == all ]]; then
  echo "== bench/unchanged_run.py --build build/bench"
  python3 bench/unchanged_run.py --build build/bench
fi
if [[ $what == memory || $what == all ]]; then
  echo "== bench/memory_run.py --build build/bench"
  python3 bench/memory_run.py --build build/bench
fi
if [[ $what == soak || $what == all ]]; then
  build build/bench -DCMAKE_BUILD_TYPE=RelWithDebInfo
  build build/bench-asan -DCMAKE_BUILD_TYPE=Debug -DZUPO_SANITIZE=ON
  cmake --build build/bench --target integration_soak_dovecot_test
  cmake --build build/bench-asan --target integration_soak_dovecot_test
  echo "== ZUPO_SOAK_CHECKS=1000 integration_soak_dovecot_test (optimised)"
  ZUPO_SOAK_CHECKS=1000 build/bench/tests/robustness/integration_soak_dovecot_test --gtest_brief=1
  echo "== ZUPO_SOAK_CHECKS=1000 ASAN_OPTIONS=detect_leaks=1 integration_soak_dovecot_test (asan)"
  ZUPO_SOAK_CHECKS=1000 ASAN_OPTIONS=detect_leaks=1 build/bench-asan/tests/robustness/integration_soak_dovecot_test --gtest_brief=1
fi
