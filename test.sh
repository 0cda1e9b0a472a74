#!/usr/bin/env bash
# Builds Kalviro (installing missing build packages) and runs every test.
# With KALVIRO_CHECK_DEB=1 (CI, as root) the .deb is also built, installed,
# run and removed first.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
tools/build.sh
build="${KALVIRO_BUILD_DIR:-build}"
[ "${KALVIRO_CHECK_DEB:-0}" = 1 ] && tools/check-deb.sh "$build"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
