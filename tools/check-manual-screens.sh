#!/usr/bin/env bash
# The screenshot script, run into a temporary folder, makes every picture the
# manual shows (so none of them is a leftover that nothing remakes), and writes
# nothing into docs/screens meanwhile.
#   tools/check-manual-screens.sh BUILD_DIR
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:?usage: check-manual-screens.sh BUILD_DIR}" && pwd)"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
touch "$out/.started"
KALVIRO_BUILD_DIR="$build" "$top/tools/screenshots.sh" "$out" >/dev/null
# Given a folder, the script leaves the source tree's pictures alone.
written=$(find "$top/docs/screens" -newer "$out/.started")
[ -z "$written" ] || { echo "tools/screenshots.sh wrote into the source tree: $written" >&2; exit 1; }
pictures=$(grep -o '!\[[^]]*\](screens/[^)]*)' "$top/docs/manual.md" | sed 's/.*(screens\/\(.*\))/\1/' | sort -u)
[ -n "$pictures" ] || { echo "the manual shows no pictures from docs/screens" >&2; exit 1; }
missing=0
for picture in $pictures; do
  if [ "$(head -c 8 "$out/$picture" 2>/dev/null | od -An -tx1 | tr -d ' \n')" != 89504e470d0a1a0a ]; then
    echo "tools/screenshots.sh does not make $picture" >&2
    missing=1
  fi
done
[ "$missing" = 0 ] && echo "$(echo "$pictures" | wc -l) pictures of the manual remade"
exit "$missing"
