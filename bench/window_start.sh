#!/usr/bin/env bash
# The window's start: how long from starting the program until its first
# picture is on the screen, and its memory (resident set) once the live display
# runs, at scale 2 on a private Xvfb with SDL's software renderer. The program
# resumes the saved ISS mission ("/R") on the bundled data, as bench/idle_cpu.sh
# does. Median of the repetitions; several programs are measured in turns.
#
#   bench/window_start.sh [--repeat N] PROGRAM...
#
# The first picture is seen in Xvfb's own frame buffer (-fbdir, a file the
# server keeps the screen in): the root is black, and the first pixel that is
# not marks the picture. No X request is made, so the watch costs the program
# nothing.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
repeat=5
programs=()
while [ $# -gt 0 ]; do
  case "$1" in
    --repeat) repeat="$2"; shift 2 ;;
    *) programs+=("$(readlink -f "$1")"); shift ;;
  esac
done
[ ${#programs[@]} -gt 0 ] || { echo "usage: $0 [--repeat N] PROGRAM..." >&2; exit 2; }

work=$(mktemp -d)
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

display=:$((190 + $$ % 100))
mkdir -p "$work/fb"
Xvfb "$display" -screen 0 1600x1200x24 -fbdir "$work/fb" -br -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$work/fb/Xvfb_screen0" ] && break; sleep 0.1; done
sleep 0.5

prepare() {
  rm -rf "$work/run"
  "$top/tools/seed-workdir.sh" "$work/run"
  sed "s|/tmp/kalviro-e2e-RUNDIR/run|$work/run|g" "$top/tests/e2e/resume_option/saved.ini" > "$work/run/KALVIRO.INI"
}

# Starts the program, watches the frame buffer for its first picture, then
# reads its memory once the live display has run a few seconds. Prints
# "MILLISECONDS RSS_MIB".
measure() {
  python3 - "$1" "$work/fb/Xvfb_screen0" "$work/run" "$display" <<'EOF'
import mmap, os, struct, subprocess, sys, time
program, fb, run, display = sys.argv[1:5]
with open(fb, "rb") as f:
    screen = mmap.mmap(f.fileno(), 0, access=mmap.ACCESS_READ)
header_size, = struct.unpack(">I", screen[0:4])
ncolors, = struct.unpack(">I", screen[76:80])
start = header_size + 12 * ncolors
black = bytes(len(screen) - start)
env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
t0 = time.monotonic()
child = subprocess.Popen([program, "--window", "--dir", run, "/R"], cwd=run, env=env,
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
first_ms = None
while time.monotonic() - t0 < 10.0:
    if screen[start:] != black:
        first_ms = (time.monotonic() - t0) * 1000.0
        break
    time.sleep(0.0002)
time.sleep(3.0)
rss_kib = 0
with open("/proc/%d/status" % child.pid) as status:
    for line in status:
        if line.startswith("VmRSS:"):
            rss_kib = int(line.split()[1])
child.kill()
child.wait()
# The window's picture goes when the program does: wait for black again.
while screen[start:] != black and time.monotonic() - t0 < 20.0:
    time.sleep(0.01)
if first_ms is None:
    sys.exit("no picture within 10 s")
print("%.1f %.2f" % (first_ms, rss_kib / 1024.0))
EOF
}

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

for program in "${programs[@]}"; do : > "$work/$(echo "$program" | md5sum | cut -c1-8)"; done
for _ in $(seq "$repeat"); do
  for program in "${programs[@]}"; do
    prepare
    measure "$program" >> "$work/$(echo "$program" | md5sum | cut -c1-8)"
  done
done
for program in "${programs[@]}"; do
  file="$work/$(echo "$program" | md5sum | cut -c1-8)"
  echo "$program: first picture median $(cut -d' ' -f1 "$file" | median) ms, resident $(cut -d' ' -f2 "$file" | median) MiB" \
    "(runs: $(tr '\n' ';' < "$file"))"
done
