#!/usr/bin/env bash
# Remakes the sky view's shots in docs/screens that a headless run cannot
# make: the window frontend on an X server (Xvfb) and the terminal frontend's
# sixel pictures in xterm (as a VT340), both at 80x24 cells for the terminal,
# during the ISS pass of 2018-01-22 02:42 UTC with two real-time roster
# satellites (tests/e2e/sky_view/settings.ini). Keys go in with xdotool, the
# pictures come out with xwd. Needs xvfb, xdotool, x11-apps, xterm, netpbm.
# The braille shots are tools/terminal-screenshots.sh's (terminal-sky-*.png).
#   tools/sky-screenshots.sh [OUTPUT_DIR]     (default: docs/screens)
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
source "$top/tools/shot-folders.sh" "${1:-}"
work=$(mktemp -d)
display=:$((90 + RANDOM % 9))
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$work"' EXIT
Xvfb "$display" -screen 0 1280x1024x24 >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=$display
sleep 1
seed() {
  "$top/tools/seed-workdir.sh" "$1"
  cp "$top/tests/e2e/sky_view/settings.ini" "$1/KALVIRO.INI"
}
# keys WINDOW: ENTER past the title, ENTER into the display, S.
keys() {
  sleep 7
  xdotool key --window "$1" Return 2>/dev/null; sleep 3
  xdotool key --window "$1" Return 2>/dev/null; sleep 6
  xdotool key --window "$1" s 2>/dev/null; sleep 5
}
shot() { xwd -id "$1" -silent | "$top/tools/xwd_to_ppm.py" | pnmtopng > "$2"; }
newest() { xdotool search --onlyvisible --class "$1" | tail -1; }

seed "$work/window"
"$build/kalviro" --window --clock "2018-01-21 19:45:00" --dir "$work/window" &
pids+=($!)
sleep 2
window=$(newest kalviro || newest Kalviro)
keys "$window"
shot "$window" "$shots/sky-window.png"

seed "$work/sixel"
xterm -ti vt340 -xrm 'XTerm*decTerminalID: vt340' -xrm 'XTerm*allowSendEvents: true' \
  -xrm 'XTerm*numColorRegisters: 256' -fa Mono -fs 12 -geometry 80x24 \
  -e "$build/kalviro" --terminal --graphics sixel --clock "2018-01-21 19:45:00" --dir "$work/sixel" &
pids+=($!)
sleep 2
terminal=$(newest xterm)
keys "$terminal"
shot "$terminal" "$shots/sky-sixel-80x24.png"
echo "sky shots written to $shots"
