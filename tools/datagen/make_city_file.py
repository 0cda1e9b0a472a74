#!/usr/bin/python3
"""Writes the bundled city file from the GeoNames cities in Debian's
marble-qt-data package (/usr/share/marble/data/placemarks/cityplacemarks.cache).

Usage: make_city_file.py CITYPLACEMARKS_CACHE ISO_3166_1_JSON OUTPUT

Record: "name", longitude (deg, east positive), latitude (deg), elevation (m),
in the program's own number text. Names are "City, XX" with the US state's
postal code for US cities (found by point-in-polygon in GMT's DCW state
outlines, so `gmt` must be on PATH) and "City, Country" elsewhere, in plain
ASCII and at most 30 characters, the length a hand-typed city may have.

The program walks the file from the top and offers every city whose name holds
the typed text, in file order; the file is therefore ordered by population,
largest first, so that "PARIS" offers Paris, France before Paris, TX.
"""
import json
import os
import subprocess
import sys
import tempfile

from ascii_names import ascii_name, number_text
from placemark_cache import read_placemarks

MAX_NAME_CHARS = 30  # the program's limit for a city name typed by hand
UNKNOWN_ELEVATION_M = -9999

# Country names where the ISO short name is long, inverted or ambiguous.
COUNTRY_NAMES = {
    "BA": "Bosnia", "BN": "Brunei", "BO": "Bolivia", "CD": "DR Congo", "CF": "C. African Rep.",
    "CG": "Congo", "CI": "Ivory Coast", "CZ": "Czechia", "DO": "Dominican Rep.",
    "FK": "Falkland Islands", "FM": "Micronesia", "GB": "UK", "IR": "Iran", "KP": "North Korea",
    "KR": "South Korea", "LA": "Laos", "MD": "Moldova", "PS": "Palestine", "RU": "Russia",
    "SY": "Syria", "TW": "Taiwan", "TZ": "Tanzania", "VE": "Venezuela", "VN": "Vietnam",
    "AE": "UAE", "AG": "Antigua", "KN": "St Kitts and Nevis", "VC": "St Vincent",
    "TT": "Trinidad and Tobago", "VG": "British Virgin Is.", "VI": "US Virgin Islands",
    "ST": "Sao Tome", "MK": "North Macedonia", "VA": "Vatican", "SH": "St Helena",
    "PM": "St Pierre", "TC": "Turks and Caicos", "MP": "N. Mariana Islands",
    "SX": "Sint Maarten", "MF": "St Martin", "BQ": "Caribbean Neth.", "GQ": "Equatorial Guinea",
    "UM": "US Minor Islands", "HM": "Heard Island", "IO": "Chagos", "CC": "Cocos Islands",
    "SJ": "Svalbard", "WF": "Wallis and Futuna", "TF": "French S. Terr.",
    "GS": "South Georgia", "XK": "Kosovo",
}

US_STATES = ("AL AK AZ AR CA CO CT DE DC FL GA HI ID IL IN IA KS KY LA ME MD MA MI MN MS MO "
             "MT NE NV NH NJ NM NY NC ND OH OK OR PA RI SC SD TN TX UT VT VA WA WV WI WY").split()


def country_names(iso_json):
    names = {}
    for entry in json.load(open(iso_json, encoding="utf-8"))["3166-1"]:
        name = entry.get("common_name", entry["name"])
        names[entry["alpha_2"]] = ascii_name(name) or entry["alpha_2"]
    names.update(COUNTRY_NAMES)
    return names


def us_states(cities):
    """Postal code of the state holding each US city (index -> code)."""
    found = {}
    with tempfile.TemporaryDirectory() as tmp:
        points = os.path.join(tmp, "points.txt")
        with open(points, "w") as f:
            for i, c in cities:
                f.write(f"{c.lon_deg:.6f}\t{c.lat_deg:.6f}\t{i}\n")
        for state in US_STATES:
            polygon = os.path.join(tmp, f"{state}.txt")
            with open(polygon, "w") as f:
                subprocess.run(["gmt", "coast", f"-EUS.{state}", "-M"], stdout=f, check=True,
                               cwd=tmp)
            inside = subprocess.run(["gmt", "select", points, f"-F{polygon}", "-fg"],
                                    capture_output=True, text=True, check=True, cwd=tmp).stdout
            for line in inside.splitlines():
                if line and not line.startswith(">"):
                    found.setdefault(int(line.split()[2]), state)
    # A few shore towns fall just outside the coarse outlines: they take the state
    # of the nearest city that was found inside one.
    inside_points = [(c, found[i]) for i, c in cities if i in found]
    for i, c in cities:
        if i not in found and inside_points:
            nearest = min(inside_points, key=lambda p: (p[0].lon_deg - c.lon_deg) ** 2
                          + (p[0].lat_deg - c.lat_deg) ** 2)
            found[i] = nearest[1]
    return found


def main(argv):
    if len(argv) != 4:
        sys.exit("usage: make_city_file.py CITYPLACEMARKS_CACHE ISO_3166_1_JSON OUTPUT")
    marks = read_placemarks(argv[1])
    countries = country_names(argv[2])
    states = us_states([(i, m) for i, m in enumerate(marks) if m.country == "US"])
    rows, seen = [], set()
    for i, m in enumerate(marks):
        name = ascii_name(m.name)
        # GeoNames writes -9999 for an unknown elevation: such a city is left out
        # rather than placed at a made-up height.
        if name is None or m.country not in countries or m.elev_m <= UNKNOWN_ELEVATION_M:
            continue
        region = states[i] if m.country == "US" else countries[m.country]
        full = f"{name}, {region}"
        if len(full) > MAX_NAME_CHARS:
            full = f"{name}, {m.country}"
        if len(full) > MAX_NAME_CHARS:
            continue
        lon, lat = number_text(m.lon_deg, 4), number_text(m.lat_deg, 4)
        key = (full, round(m.lon_deg, 1), round(m.lat_deg, 1))
        if key in seen:
            continue
        seen.add(key)
        rows.append((-max(m.population, 0), full, lon, lat, int(round(m.elev_m))))
    rows.sort()
    with open(argv[3], "w", encoding="ascii", newline="") as f:
        for _pop, full, lon, lat, elev in rows:
            f.write(f'"{full}",{lon},{lat},{elev}\r\n')


if __name__ == "__main__":
    main(sys.argv)
