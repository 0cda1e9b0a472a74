#!/usr/bin/env bash
# Remakes the terminal shots in docs/screens: the program in tmux with braille
# graphics (no sixel or kitty) at 80x24 and 132x50, on the bundled data with a
# fixed clock; each view's `tmux capture-pane -p -e` drawn as a PNG by
# kalviro_pane_png (8 x 16 pixels a cell, braille as its dots).
#   tools/terminal-screenshots.sh [OUTPUT_DIR]     (default: docs/screens)
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
source "$top/tools/shot-folders.sh" "${1:-}"
work=$(mktemp -d)
socket="$work/tmux"
tmux() { command tmux -S "$socket" "$@"; }
trap 'tmux kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
# Waits until the pane shows a text (at most 20 s).
wait_for() {
  for _ in $(seq 200); do
    tmux capture-pane -p | grep -qF "$1" && return 0
    sleep 0.1
  done
  echo "terminal-screenshots: \"$1\" did not show" >&2
  tmux capture-pane -p >&2
  return 1
}
for size in 80x24 132x50; do
  columns=${size%x*}
  rows=${size#*x}
  dir="$work/$size"
  "$top/tools/seed-workdir.sh" "$dir"
  cp "$top/tests/e2e/track_world/settings.ini" "$dir/KALVIRO.INI"
  tmux -f /dev/null new-session -d -x "$columns" -y "$rows" \
    "KALVIRO_GRAPHICS=braille '$build/kalviro' --terminal --clock '2018-01-21 12:00:00' --dir '$dir'"
  wait_for "Display = VGA Color"
  tmux send-keys Enter
  wait_for "Select desired function"
  tmux send-keys Enter
  wait_for "Latitude:"
  # The world map first, then each view from its key.
  for view in world: zoom:Z location:L globe:O sky:S; do
    name=${view%:*}
    [ -n "${view#*:}" ] && tmux send-keys "${view#*:}"
    sleep 3
    tmux capture-pane -p -e | "$build/kalviro_pane_png" "$columns" "$rows" "$shots/terminal-$name-$size.png"
  done
  tmux kill-server
done
echo "terminal shots written to $shots"
