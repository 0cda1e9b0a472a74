#!/usr/bin/env bash
# Builds Kalviro (installing missing build packages) and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
tools/build.sh
ctest --test-dir "${KALVIRO_BUILD_DIR:-build}" --output-on-failure -j "$(nproc)"
