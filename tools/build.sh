#!/usr/bin/env bash
# Configures and builds into build/ (or $KALVIRO_BUILD_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${KALVIRO_BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo ${KALVIRO_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j "$(nproc)"
