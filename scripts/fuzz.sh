#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each one for SECONDS (default 60) from
# its seed corpus in fuzz/corpus/<target>/. Prints the executions and the
# findings of every target; a finding prints its reproducing input and fails
# the script. New inputs that libFuzzer finds stay in the build tree.
#   KY_FUZZ_BUILD_DIR  build tree (default build-fuzz)
#   KY_FUZZ_JOBS       targets run at once (default 1)
#   KY_FUZZ_TARGETS    run only these targets (names without fuzz_)
#   KY_FUZZ_NO_BUILD   set: run the programs already in the build tree
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh

seconds=${1:-60}
build=${KY_FUZZ_BUILD_DIR:-build-fuzz}
jobs=${KY_FUZZ_JOBS:-1}

if [[ -n "${KY_FUZZ_NO_BUILD:-}" ]]; then
  :
elif [[ ! -f "$build/CMakeCache.txt" ]]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DKY_FUZZ=ON -DKY_BUILD_TESTS=OFF -DKY_BUILD_BENCH=OFF -DKY_BUILD_EXAMPLES=OFF ${KY_CMAKE_ARGS:-}
fi
[[ -n "${KY_FUZZ_NO_BUILD:-}" ]] || cmake --build "$build"

targets=(${KY_FUZZ_TARGETS:-$(cd fuzz/corpus && ls)})
out="$build/fuzz-runs"
mkdir -p "$out"

run() {
  local name=$1 work="$out/$1"
  rm -rf "$work/findings" && mkdir -p "$work/corpus" "$work/findings"
  # libFuzzer's options: one process, a time-out per input, inputs of at most 4 KiB.
  "$build/fuzz/fuzz_$name" "$work/corpus" "fuzz/corpus/$name" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
    -print_final_stats=1 -artifact_prefix="$work/findings/" >"$work/log" 2>&1 || true
}

running=0
for name in "${targets[@]}"; do
  run "$name" &
  if ((++running >= jobs)); then
    wait -n || true
    ((running--))
  fi
done
wait

status=0
printf '%-16s %14s %9s %8s\n' target executions exec/s findings
for name in "${targets[@]}"; do
  work="$out/$name"
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$work/log" | tail -1)
  findings=$(find "$work/findings" -type f | wc -l)
  printf '%-16s %14s %9s %8s\n' "$name" "${execs:-?}" "${rate:-?}" "$findings"
  if [[ -z "$execs" || "$findings" != 0 ]]; then
    status=1
  fi
done
for name in "${targets[@]}"; do
  work="$out/$name"
  for f in "$work"/findings/*; do
    [[ -f "$f" ]] || continue
    echo "== $name: $(basename "$f") (reproduce: $build/fuzz/fuzz_$name $f)"
    grep -E 'ERROR|check failed|SUMMARY|runtime error' "$work/log" | head -5 || true
    echo "-- input (hex):"
    od -A d -t x1z "$f" | head -40
  done
  if ! grep -q '^stat::number_of_executed_units' "$work/log"; then
    echo "== $name did not finish; the end of its log:"
    tail -30 "$work/log"
  fi
done
exit $status
