#!/usr/bin/env bash
# Writes the manual page's OPTIONS (packaging/kalviro.1) and the README's option
# table from the program's option table (src/shell/command_line_options.cpp).
# Run it after changing an option; the test OptionDocuments.* (tests/shell/manual_page_test.cpp) fails until then.
#
#   tools/option-docs.sh      (KALVIRO_BUILD_DIR names the build directory, default build)
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${KALVIRO_BUILD_DIR:-build}"
[ "${build#/}" != "$build" ] || build="$top/$build"
cmake --build "$build" --target kalviro_option_docs -j 8 >/dev/null
"$build/kalviro_option_docs" "$top"
