#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each one for SECONDS (default 60) from
# its seed corpus in fuzz/corpus/<target>/. Prints the executions and the
# findings of every target; a finding prints its reproducing input and fails
# the script. New inputs that libFuzzer finds stay in the build tree.
#   KY_FUZZ_BUILD_DIR  build tree (default build-fuzz)
#   KY_FUZZ_JOBS       targets run at once (default 1)
#   KY_FUZZ_WORKERS    processes per target, sharing its corpus (default 1);
#                      the executions printed are the sum over them
#   KY_FUZZ_TARGETS    run only these targets (names without fuzz_)
#   KY_FUZZ_NO_BUILD   set: run the programs already in the build tree
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh

seconds=${1:-60}
build=${KY_FUZZ_BUILD_DIR:-build-fuzz}
jobs=${KY_FUZZ_JOBS:-1}
workers=${KY_FUZZ_WORKERS:-1}
# The allocation stacks that AddressSanitizer records for every allocation
# cost more than the targets' own work; a finding's reproducing command
# runs with the default options and prints them in full.
export ASAN_OPTIONS=${ASAN_OPTIONS:-malloc_context_size=0}

if [[ -n "${KY_FUZZ_NO_BUILD:-}" ]]; then
  :
elif [[ ! -f "$build/CMakeCache.txt" ]]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DKY_FUZZ=ON -DKY_BUILD_TESTS=OFF -DKY_BUILD_BENCH=OFF -DKY_BUILD_EXAMPLES=OFF ${KY_CMAKE_ARGS:-}
fi
[[ -n "${KY_FUZZ_NO_BUILD:-}" ]] || cmake --build "$build"

targets=(${KY_FUZZ_TARGETS:-$(cd fuzz/corpus && ls)})
root=$PWD
out="$root/$build/fuzz-runs"
mkdir -p "$out"

# The longest input each target reads. The texts a host hands over are short:
# a key string (its longest names and an id) and a few formats fit in 128
# characters, number and enumeration texts in 256, format strings with their
# arguments in a few lines; records and bitmaps take their bytes as they come.
max_len() {
  case $1 in
    keys | key_converter) echo 128 ;;
    parse) echo 256 ;;
    format | resources) echo 1024 ;;
    *) echo 4096 ;;
  esac
}

run() {
  local name=$1 work="$out/$1"
  rm -rf "$work/findings" "$work"/log* && mkdir -p "$work/corpus" "$work/findings"
  # libFuzzer's options: a time-out per input and the target's longest input.
  # With more than one worker, libFuzzer writes worker N's log to fuzz-N.log
  # and copies it into its own output when the worker ends.
  local parallel=()
  ((workers > 1)) && parallel=(-jobs="$workers" -workers="$workers")
  (cd "$work" && "$root/$build/fuzz/fuzz_$name" "$work/corpus" "$root/fuzz/corpus/$name" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len="$(max_len "$name")" "${parallel[@]}" \
    -print_final_stats=1 -artifact_prefix="$work/findings/" >"$work/log" 2>&1) || true
  rm -f "$work"/fuzz-*.log
  return 0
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
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log" | awk '{s += $1} END {if (NR) print s}')
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$work/log" | awk '{s += $1} END {if (NR) print s}')
  findings=$(find "$work/findings" -type f | wc -l)
  finished=$(grep -c '^stat::number_of_executed_units' "$work/log" || true)
  printf '%-16s %14s %9s %8s\n' "$name" "${execs:-?}" "${rate:-?}" "$findings"
  if ((finished < workers)) || [[ "$findings" != 0 ]]; then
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
  if (($(grep -c '^stat::number_of_executed_units' "$work/log" || true) < workers)); then
    echo "== $name did not finish; the end of its log:"
    tail -30 "$work/log"
  fi
done
exit $status
