#!/usr/bin/env bash
# Runs every fuzz target (or the ones named) for the given seconds each, on a working copy
# of its seed corpus in the build directory: the checked-in corpus is never written, and
# what earlier runs found is kept for the next. Fails when any target fails.
#   fuzz/run-fuzzers.sh <fuzz build dir> <seconds> [target...]
set -euo pipefail

build=$(cd "$1" && pwd)
seconds=$2
shift 2
seeds=$(cd "$(dirname "$0")/corpus" && pwd)

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for dir in "$seeds"/*/; do targets+=("$(basename "$dir")"); done
fi

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

failed=()
for target in "${targets[@]}"; do
  program=$build/${target}_fuzzer
  corpus=$build/corpus/$target
  artifacts=$build/artifacts/$target
  log=$build/logs/$target.log
  mkdir -p "$corpus" "$artifacts" "$build/logs"
  cp -a "$seeds/$target/." "$corpus/"

  started=$(date +%s)
  status=0
  "$program" "$corpus" -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$artifacts/" >"$log" 2>&1 || status=$?
  took=$(( $(date +%s) - started ))

  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  coverage=$(grep -o 'cov: [0-9]*' "$log" | tail -n 1 || true)
  if [ "$status" -eq 0 ]; then
    echo "fuzz $target: ${runs:-?} runs in ${took}s, ${coverage:-cov: ?}, corpus $(ls "$corpus" | wc -l) inputs"
  else
    echo "fuzz $target: FAILED after ${took}s (exit $status); log $log"
    tail -n 40 "$log"
    echo "fuzz $target: inputs kept in $artifacts; replay one with: $program <file>"
    failed+=("$target")
  fi
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzz: failed: ${failed[*]}"
  exit 1
fi
