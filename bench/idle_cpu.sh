#!/usr/bin/env bash
# Idle CPU of the live tracking display, in real time: the program resumes the
# saved ISS mission ("/R") on the bundled data and is left alone; its CPU time
# (utime + stime from /proc/PID/stat) over the measured seconds, as a share of
# one core. Median of the repetitions.
#
#   bench/idle_cpu.sh [--seconds S] [--repeat N] [--frontends "terminal window"] PROGRAM...
#
# Each PROGRAM is a kalviro binary (its kalviro-window.so beside it); several
# are measured in turns, so a comparison shares the machine's load. The
# terminal runs in a detached tmux pane of 80x24 with braille graphics, the
# window on a private Xvfb with SDL's software renderer.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
seconds=60
repeat=3
frontends="terminal window"
programs=()
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds="$2"; shift 2 ;;
    --repeat) repeat="$2"; shift 2 ;;
    --frontends) frontends="$2"; shift 2 ;;
    *) programs+=("$(readlink -f "$1")"); shift ;;
  esac
done
[ ${#programs[@]} -gt 0 ] || { echo "usage: $0 [--seconds S] [--repeat N] [--frontends LIST] PROGRAM..." >&2; exit 2; }

work=$(mktemp -d)
socket="kalviro-idle-$$"
xvfb_pid=
cleanup() {
  tmux -L "$socket" kill-server 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

ticks_per_second=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# The saved mission of the key scripts, in a fresh start-up directory.
prepare() {
  rm -rf "$work/run"
  "$top/tools/seed-workdir.sh" "$work/run"
  sed "s|/tmp/kalviro-e2e-RUNDIR/run|$work/run|g" "$top/tests/e2e/resume_option/saved.ini" > "$work/run/KALVIRO.INI"
}

# Waits until the program's process has used no CPU for a second after start-up
# (title screen, map drawing), then measures.
measure() {
  local pid=$1
  sleep 8
  local before after
  before=$(cpu_ticks "$pid")
  sleep "$seconds"
  after=$(cpu_ticks "$pid")
  awk -v t=$((after - before)) -v hz="$ticks_per_second" -v s="$seconds" 'BEGIN { printf "%.3f\n", 100 * t / hz / s }'
}

run_terminal() {
  local program=$1
  prepare
  tmux -L "$socket" -f /dev/null new-session -d -x 80 -y 24 \
    "exec env TERM=xterm-256color '$program' --terminal --graphics braille --dir '$work/run' /R"
  local pid
  pid=$(tmux -L "$socket" list-panes -F '#{pane_pid}')
  # The live display is up once its panel shows.
  for _ in $(seq 100); do
    tmux -L "$socket" capture-pane -p | grep -q "Lat:" && break
    sleep 0.2
  done
  tmux -L "$socket" capture-pane -p | grep -q "Lat:" || { echo "terminal: no live display" >&2; exit 1; }
  measure "$pid"
  tmux -L "$socket" kill-server 2>/dev/null || true
}

run_window() {
  local program=$1
  prepare
  if [ -z "$xvfb_pid" ]; then
    display=:$((90 + $$ % 100))
    Xvfb "$display" -screen 0 1600x1200x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    sleep 1
  fi
  (cd "$work/run" && exec env DISPLAY="$display" SDL_AUDIODRIVER=dummy "$program" --window --dir "$work/run" /R \
     >/dev/null 2>&1) &
  local pid=$!
  measure "$pid"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

for frontend in $frontends; do
  for program in "${programs[@]}"; do : > "$work/$(echo "$program" | md5sum | cut -c1-8).$frontend"; done
  for _ in $(seq "$repeat"); do
    for program in "${programs[@]}"; do
      "run_$frontend" "$program" >> "$work/$(echo "$program" | md5sum | cut -c1-8).$frontend"
    done
  done
  for program in "${programs[@]}"; do
    file="$work/$(echo "$program" | md5sum | cut -c1-8).$frontend"
    echo "$frontend $program: median $(median < "$file") % of a core over ${seconds} s (runs: $(tr '\n' ' ' < "$file"))"
  done
done
