#!/usr/bin/env bash
# Remakes the shots in docs/screens from the scripts there, on the bundled data.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
kalviro="$top/${KALVIRO_BUILD_DIR:-build}/kalviro"
shots="$top/docs/screens"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for adapter in vga ega; do
  dir="$work/$adapter"
  "$top/tools/seed-workdir.sh" "$dir"
  options=()
  [ "$adapter" = ega ] && options=(/EGA)
  # A first start (title and menu shots), then a tracked satellite.
  sed "s/until \"Display = VGA Color\"/until \"Display =\"/" "$shots/first-start.script" > "$work/first.script"
  sed "s/SUFFIX/$adapter/" "$shots/tracking.script" > "$work/tracking.script"
  for script in first tracking; do
    "$top/${KALVIRO_BUILD_DIR:-build}/kalviro" --headless --dir "$dir" --clock "2018-01-21 12:00:00" \
      --script "$work/$script.script" "${options[@]}"
  done
  [ "$adapter" = vga ] && mv "$work"/title.png "$work"/menu.png "$shots"/
  rm -f "$work"/title.png "$work"/menu.png
done
mv "$work"/track-*.png "$shots"/
echo "shots written to $shots"
