#!/usr/bin/env bash
# Builds (if needed) and runs the whole test suite. Extra arguments go to ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh

build=${KY_BUILD_DIR:-build}
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${KY_BUILD_TYPE:-RelWithDebInfo} ${KY_CMAKE_ARGS:-}
fi
cmake --build "$build"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" "$@"
