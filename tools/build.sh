#!/usr/bin/env bash
# Configures and builds into build/ (or $KALVIRO_BUILD_DIR): every target, or
# only those named (./start.sh builds just the program).
# Usage: tools/build.sh [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${KALVIRO_BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo ${KALVIRO_CMAKE_ARGS:-} >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$build" -j "$(nproc)" "${targets[@]}"
