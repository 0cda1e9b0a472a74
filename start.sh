#!/usr/bin/env bash
# Builds Kalviro (installing missing build packages), seeds a working directory
# with the bundled data on first use, and starts the program there.
# Usage: ./start.sh [kalviro options...]      working directory: $KALVIRO_HOME or ~/kalviro
set -euo pipefail
top="$(cd "$(dirname "$0")" && pwd)"
"$top/tools/install-deps.sh"
"$top/tools/build.sh" kalviro
home="${KALVIRO_HOME:-$HOME/kalviro}"
"$top/tools/seed-workdir.sh" "$home"
exec "$top/${KALVIRO_BUILD_DIR:-build}/kalviro" --dir "$home" "$@"
