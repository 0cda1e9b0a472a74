# Sourced by the screenshot scripts after they set `top` (the source tree):
# `build`, the build directory (KALVIRO_BUILD_DIR, default build in the source
# tree), and `shots`, the folder the pictures go to (the first argument,
# default docs/screens), made and named absolutely.
build="${KALVIRO_BUILD_DIR:-build}"
[ "${build#/}" != "$build" ] || build="$top/$build"
shots="${1:-$top/docs/screens}"
mkdir -p "$shots"
shots="$(cd "$shots" && pwd)"
