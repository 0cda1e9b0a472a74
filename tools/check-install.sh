#!/usr/bin/env bash
# Installs the build into a temporary prefix and starts the installed program
# as a new user would: no --dir, no KALVIRO_HOME, an empty XDG_DATA_HOME. The
# data directory must be seeded and the live display must run; the manual page
# must render without warnings.
# Usage: tools/check-install.sh BUILD_DIR
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "$1" && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/prefix" >/dev/null
mkdir -p "$work/xdg" "$work/cwd"
cd "$work/cwd"
env -u KALVIRO_HOME XDG_DATA_HOME="$work/xdg" HOME="$work" \
  "$work/prefix/bin/kalviro" --headless --clock "2026-12-23 12:00:00" --script "$top/tests/install/first_use.script"
home="$work/xdg/kalviro"
for f in EARTH4.MCX KALVIRO.CTY TLE.TXT KALVIRO.INI; do
  [ -f "$home/$f" ] || { echo "check-install: $home/$f missing" >&2; exit 1; }
done
[ -z "$(ls -A "$work/cwd")" ] || { echo "check-install: files written into the current directory" >&2; exit 1; }
warnings=$(groff -man -ww -z "$work/prefix/share/man/man1/kalviro.1" 2>&1 || true)
[ -z "$warnings" ] || { echo "check-install: manual page warnings: $warnings" >&2; exit 1; }
man -l "$work/prefix/share/man/man1/kalviro.1" 2>/dev/null | grep -q "kalviro update" ||
  { echo "check-install: man -l does not render the page" >&2; exit 1; }
echo "check-install: seeded $(ls "$home" | wc -l) files, display ran, manual page renders"
