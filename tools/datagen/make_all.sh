#!/usr/bin/env bash
# Regenerates every bundled data file in data/ from the Debian packages it is
# converted from (see README.md beside this script for what each step needs).
# The output is byte for byte what is committed; `git diff data/` shows any change.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
data="$here/../../data"
py=/usr/bin/python3   # Debian's python: the pyenv one on PATH lacks python3-pil etc.
placemarks=/usr/share/marble/data/placemarks
export PYTHONDONTWRITEBYTECODE=1
cd "$here"
"$py" make_element_file.py /usr/share/gpredict/data/satdata/satellites.dat "$data/TLE.TXT"
"$py" make_station_file.py /usr/share/Astropedia/PreviSat/data/stations.sta "$data/KALVIRO.TRK"
"$py" make_city_file.py "$placemarks/cityplacemarks.cache" /usr/share/iso-codes/json/iso_3166-1.json \
  "$data/KALVIRO.CTY"
"$py" make_features_file.py map_regions.csv "$placemarks/cityplacemarks.cache" \
  "$placemarks/elevplacemarks.cache" "$placemarks/otherplacemarks.cache" "$data/KALVIRO.LOC"
"$py" make_frequency_file.py frequency_presets.csv "$data/TLE.TXT" "$data/KALVIRO.FRQ"
