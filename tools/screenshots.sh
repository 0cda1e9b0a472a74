#!/usr/bin/env bash
# Remakes every picture in docs/screens, and so every picture of docs/manual.md,
# from the key scripts there: headless runs on the bundled data at fixed clocks.
#
#   tools/screenshots.sh [OUTPUT_DIR]     (default: docs/screens)
#
# KALVIRO_BUILD_DIR names the build directory (default: build in the source tree). The scripts run
# one after another in one start-up directory, as a user would go: a first
# start, a satellite chosen, places set, then the views, passes, roster, radio.
# The terminal's shots are tools/terminal-screenshots.sh's.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
source "$top/tools/shot-folders.sh" "${1:-}"
kalviro="$build/kalviro"
screens="$top/docs/screens"
out="$shots"
# The host's zone that of the bundled home in Colorado, which a first start offers.
export TZ=America/Denver
[ -x "$kalviro" ] || { echo "screenshots: no program at $kalviro (build it first)" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/kalviro.XXXXXX")
children=()
cleanup() {
  for pid in "${children[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# run DIR SCRIPT CLOCK [PROGRAM OPTIONS...]: the script on start-up directory
# DIR. A shot lands beside its script, so the script is copied into DIR.shots
# first, with SUFFIX made the adapter's name.
run() {
  local dir=$1 script=$2 clock=$3
  shift 3
  mkdir -p "$dir.shots"
  sed "s/SUFFIX/$adapter/" "$script" > "$dir.shots/$(basename "$script")"
  "$kalviro" --headless --dir "$dir" --clock "$clock" --script "$dir.shots/$(basename "$script")" ${@+"$@"} ||
    { echo "screenshots: $(basename "$script") failed" >&2; exit 1; }
}

# A port on loopback that nothing listens on now.
free_port() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

# start_daemon PROGRAM: the radio library's dummy device (model 1) on a free
# loopback port, left in $port once it takes connections. A port taken by
# another program meanwhile ends the daemon at once: then another port.
start_daemon() {
  local pid
  for _ in 1 2 3; do
    port=$(free_port)
    "$1" -m 1 -T 127.0.0.1 -t "$port" >/dev/null 2>&1 &
    pid=$!
    children+=("$pid")
    for _ in $(seq 100); do
      kill -0 "$pid" 2>/dev/null || break
      if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then return 0; fi
      sleep 0.05
    done
  done
  echo "screenshots: $1 did not start" >&2
  exit 1
}

# The terminal's shots take real time in tmux: they are made meanwhile.
"$top/tools/terminal-screenshots.sh" "$out" > "$work/terminal.log" 2>&1 &
terminal=$!
children+=("$terminal")

noon="2018-01-21 12:00:00"
# The VGA start-up directory is the one the pictures show, as a user's would be.
home="$work/kalviro"
for adapter in ega vga; do
  dir="$work/$adapter"
  options=(/EGA)
  [ "$adapter" = vga ] && dir="$home" && options=()
  "$top/tools/seed-workdir.sh" "$dir"
  run "$dir" "$screens/first-start.script" "$noon" ${options[@]+"${options[@]}"}
  run "$dir" "$screens/tracking.script" "$noon" ${options[@]+"${options[@]}"}
done
mv "$work"/ega.shots/track-*.png "$out"/

# The manual's walk, on VGA, going on from the first start and the ISS chosen.
for script in manual-elements manual-places manual-views manual-passes manual-keplerian; do
  run "$home" "$screens/$script.script" "$noon"
done
# Later, when the Hubble telescope is clear of the other labels.
run "$home" "$screens/manual-roster.script" "2018-01-21 12:25:00"
run "$home" "$screens/manual-sky.script" "2018-01-21 19:45:00"
# The same pass a minute later, with the rig and the rotator following it.
start_daemon rigctld
rig=$port
start_daemon rotctld
rotator=$port
run "$home" "$screens/manual-radio.script" "2018-01-21 19:46:00" -L --rig "127.0.0.1:$rig" --rotator "127.0.0.1:$rotator"
mv "$home".shots/*.png "$out"/

# The frequency block in the end-to-end script that checks it, with shots added.
dir="$work/frequency"
e2e="$top/tests/e2e/frequency_block"
"$top/tools/seed-workdir.sh" "$dir"
cp "$e2e/settings.ini" "$dir/KALVIRO.INI"
sed -e 's/^text world.txt$/&\nshot frequency-block-world-vga.png/' \
    -e 's/^text globe.txt$/&\nshot frequency-block-globe-vga.png/' "$e2e.script" > "$work/frequency-block.script"
run "$dir" "$work/frequency-block.script" "$(sed -n 's/^#! clock: //p' "$e2e.script")"
mv "$dir".shots/frequency-block-*.png "$out"/

wait "$terminal" || { cat "$work/terminal.log" >&2; echo "screenshots: the terminal's shots failed" >&2; exit 1; }
children=("${children[@]:1}")  # the terminal's has ended
echo "shots written to $out"
