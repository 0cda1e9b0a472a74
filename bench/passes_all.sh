#!/usr/bin/env bash
# `kalviro passes --all` over a large catalogue, one binary against another
# in the same run: SETS sets (bench/make_catalogue.py) over 168 hours on one
# core (--jobs 1), the two in turns REPS times each, the median wall time of
# each, their ratio, and whether every run's rows are the same bytes.
#   bench/passes_all.sh OLD_KALVIRO NEW_KALVIRO [SETS] [REPS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
old=${1:?usage: bench/passes_all.sh OLD_KALVIRO NEW_KALVIRO [SETS] [REPS]}
new=${2:?usage: bench/passes_all.sh OLD_KALVIRO NEW_KALVIRO [SETS] [REPS]}
sets=${3:-30000}
reps=${4:-3}

work=$(mktemp -d "${TMPDIR:-/tmp}/kalviro_passes_all.XXXXXX")
trap 'rm -rf "$work"' EXIT
python3 "$here/make_catalogue.py" "$sets" "$work/catalogue.tle"
args=(passes --tle "$work/catalogue.tle" --all --observer 40.25,-105.5,1650 --start "2018-01-21 00:00:00"
      --hours 168 --jobs 1)

seconds() {  # the wall time of one run, its rows into the file given first
  local out=$1 t0 t1
  shift
  t0=$(date +%s.%N)
  "$@" >"$out"
  t1=$(date +%s.%N)
  echo "$t1 - $t0" | bc -l
}
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

olds=() news=() ratios=() same=yes
"$old" "${args[@]}" >"$work/reference.csv"  # warm-up, and the rows to compare with
for ((i = 0; i < reps; ++i)); do
  a=$(seconds "$work/old.csv" "$old" "${args[@]}")
  b=$(seconds "$work/new.csv" "$new" "${args[@]}")
  olds+=("$a") news+=("$b") ratios+=("$(echo "$b / $a" | bc -l)")
  cmp -s "$work/reference.csv" "$work/old.csv" && cmp -s "$work/reference.csv" "$work/new.csv" || same=no
done
rows=$(($(wc -l <"$work/reference.csv") - 1))
printf 'passes --all, %d sets x 168 h, --jobs 1, %d rows, median of %d in turns\n' "$sets" "$rows" "$reps"
printf 'old  %.3f s\n' "$(printf '%s\n' "${olds[@]}" | median)"
printf 'new  %.3f s\n' "$(printf '%s\n' "${news[@]}" | median)"
printf 'new/old %.4f (%.2fx faster), pair by pair\n' "$(printf '%s\n' "${ratios[@]}" | median)" \
  "$(echo "1 / $(printf '%s\n' "${ratios[@]}" | median)" | bc -l)"
echo "rows byte-identical: $same"
