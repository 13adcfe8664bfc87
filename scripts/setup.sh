#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks (as root), builds the project
# and runs the example host. KY_WITH_FUZZ=1 also installs what fuzzing needs.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh

packages=(cmake g++ ninja-build python3 libgtest-dev libgmock-dev libbenchmark-dev libspdlog-dev
  liblua5.4-dev) # Lua: linked only by the script tests and the benchmark
# Fuzzing (scripts/fuzz.sh) needs clang and its libFuzzer and sanitizer run-times.
if [[ -n "${KY_WITH_FUZZ:-}" ]]; then
  packages+=(clang libclang-rt-14-dev)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends "${missing[@]}"
fi

build=${KY_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${KY_BUILD_TYPE:-RelWithDebInfo} ${KY_CMAKE_ARGS:-}
cmake --build "$build"

if [[ -x "$build/examples/host/ky-example-host" && -z "${KY_NO_RUN:-}" ]]; then
  "$build/examples/host/ky-example-host" ${KY_HOST_ARGS:-}
fi
