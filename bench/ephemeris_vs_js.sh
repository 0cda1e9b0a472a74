#!/usr/bin/env bash
# `kalviro ephemeris` against a satellite.js script doing the same rows
# (bench/js/ephemeris.mjs), in the same run: ROWS rows with an observer, written
# to a file (as scripts use the command; /dev/null would hide the cost of the
# writes), the median of REPS runs each, the two in turns. Needs
# `npm --prefix bench/js install`.
#   bench/ephemeris_vs_js.sh [BUILD_DIR] [ROWS] [REPS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
rows=${2:-1000000}
reps=${3:-5}
tle=$here/../data/TLE.TXT
start="2018-01-21 00:00:00"
observer=40.25,-105.5,1650

out=$(mktemp "${TMPDIR:-/tmp}/kalviro_ephemeris.XXXXXX")
trap 'rm -f "$out"' EXIT

seconds() {  # the wall time of one run of the command, in seconds
  local t0 t1
  t0=$(date +%s.%N)
  "$@" >"$out"
  t1=$(date +%s.%N)
  echo "$t1 - $t0" | bc -l
}
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

ours=() theirs=()
for ((i = 0; i < reps; ++i)); do
  ours+=("$(seconds "$build/kalviro" ephemeris --tle "$tle" --sat "ISS (ZARYA)" --start "$start" --step 1 \
    --count "$rows" --observer "$observer")")
  theirs+=("$(seconds node "$here/js/ephemeris.mjs" "$tle" "ISS (ZARYA)" "$start" 1 "$rows" "$observer")")
done
k=$(printf '%s\n' "${ours[@]}" | median)
j=$(printf '%s\n' "${theirs[@]}" | median)
printf '%d rows with an observer, median of %d runs\n' "$rows" "$reps"
printf '  kalviro ephemeris  %7.3f s\n  satellite.js       %7.3f s\n  ratio              %7.2fx\n' "$k" "$j" \
  "$(echo "$j / $k" | bc -l)"
