#!/usr/bin/env bash
# Builds the .deb, installs it with apt (so its dependencies come too), runs the
# installed program as a new user would, and removes it again, checking that
# nothing of it is left. Needs root; CI runs it.
# Usage: tools/check-deb.sh BUILD_DIR
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "$1" && pwd)"
[ "$(id -u)" -eq 0 ] || { echo "check-deb: needs root" >&2; exit 1; }
if dpkg-query -W -f='${Status}' kalviro 2>/dev/null | grep -q "install ok installed"; then
  echo "check-deb: kalviro is installed already; not touching it" >&2
  exit 1
fi
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls -t "$build"/kalviro_*.deb | head -n 1)
echo "check-deb: $(basename "$deb"), $(du -k "$deb" | cut -f1) kB"
export DEBIAN_FRONTEND=noninteractive
apt-get install -y -qq "$deb" >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"; dpkg -r kalviro >/dev/null 2>&1 || true' EXIT
[ "$(command -v kalviro)" = /usr/bin/kalviro ] || { echo "check-deb: /usr/bin/kalviro missing" >&2; exit 1; }
(cd "$work" && env -u KALVIRO_HOME -u XDG_DATA_HOME HOME="$work" \
  kalviro --headless --clock "2026-12-23 12:00:00" --script "$top/tests/install/first_use.script")
[ -f "$work/.local/share/kalviro/KALVIRO.INI" ] || { echo "check-deb: no settings written" >&2; exit 1; }
dpkg -r kalviro >/dev/null
left=$(ls /usr/bin/kalviro /usr/share/kalviro /usr/share/man/man1/kalviro.1* /usr/share/applications/kalviro.desktop 2>/dev/null || true)
[ -z "$left" ] || { echo "check-deb: left after removal: $left" >&2; exit 1; }
echo "check-deb: installed, ran, removed cleanly"
