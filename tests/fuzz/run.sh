#!/usr/bin/env bash
# Builds the fuzz targets with clang, AddressSanitizer and UndefinedBehavior-
# Sanitizer in build/fuzz, then runs each on its seed corpus.
#   tests/fuzz/run.sh smoke [SECONDS]   each target SECONDS (default 10): CI
#   tests/fuzz/run.sh long [RUNS]       each target RUNS executions (default
#                                       10 million) or 45 minutes, all at once
# A target that finds a crash, a leak or a broken property fails the run; the
# input that did it is left in build/fuzz/findings/<target>/.
set -euo pipefail
cd "$(dirname "$0")/../.."
mode=${1:-smoke}
build=build/fuzz
targets=(decode_header_value mail_texts header_block reply_readers capa_uidl profile_store line_format)

cmake --preset fuzz >/dev/null
cmake --build "$build" --target "${targets[@]/#/fuzz_}"

run_target() {  # target, libFuzzer options...
  local target=$1
  shift
  local findings="$build/findings/$target" work="$build/corpus/$target"
  mkdir -p "$findings" "$work"
  "$build/tests/fuzz/fuzz_$target" -artifact_prefix="$findings/" -print_final_stats=1 "$@" \
    "$work" "tests/fuzz/corpus/$target" >"$build/$target.log" 2>&1
}

status=0
case "$mode" in
  smoke)
    seconds=${2:-10}
    for target in "${targets[@]}"; do
      if run_target "$target" -max_total_time="$seconds"; then
        echo "fuzz $target: $(grep -o 'stat::number_of_executed_units: [0-9]*' "$build/$target.log" | grep -o '[0-9]*$') runs, nothing found"
      else
        echo "fuzz $target: FOUND a fault, see $build/$target.log and $build/findings/$target/"
        tail -n 30 "$build/$target.log"
        status=1
      fi
    done
    ;;
  long)
    runs=${2:-10000000}
    pids=()
    for target in "${targets[@]}"; do
      run_target "$target" -runs="$runs" -max_total_time=2700 &
      pids+=($!)
    done
    for i in "${!targets[@]}"; do
      wait "${pids[$i]}" || status=1
      log="$build/${targets[$i]}.log"
      echo "fuzz ${targets[$i]}: $(grep -E 'stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)' "$log" | tr '\n' ' ')"
    done
    ;;
  *)
    echo "usage: tests/fuzz/run.sh smoke [SECONDS] | long [RUNS]" >&2
    exit 2
    ;;
esac
exit $status
