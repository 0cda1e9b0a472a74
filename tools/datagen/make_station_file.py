#!/usr/bin/python3
"""Writes the bundled tracking-station file: the program's 16 built-in stations
followed by real tracking sites from Debian's previsat package
(/usr/share/Astropedia/PreviSat/data/stations.sta).

Usage: make_station_file.py STATIONS_STA OUTPUT

Record: "name", longitude (deg, east positive), latitude (deg), elevation (m),
"code". The program reads at most 25 records, so 9 of the 11 previsat sites are
taken; the 2 left out are listed in SKIPPED with the reason.
"""
import sys

from ascii_names import number_text

# The program's own built-in table, kept first and unchanged so that the file
# and the fallback agree on the stations every user already knows.
BUILT_IN = [
    ("Maui, Hawaii", -156.7, 20.9, 0, "HAW"),
    ("Vandenberg, CA", -120.5667, 34.7333, 112, "VAN"),
    ("Goldstone, CA", -116.8833, 35.35, 926, "GDS"),
    ("White Sands, NM", -106, 33, 0, "NGT"),
    ("Colorado Springs, CO", -105, 38, 0, "CTS"),
    ("Merritt Island, FL", -81, 28, 0, "MIL"),
    ("Santiago, Chile", -71, -34, 0, "AGO"),
    ("Bermuda", -64, 32, 0, "BDA"),
    ("Dakar, Senegal", -17, 14, 0, "DKR"),
    ("Ascension Island", -14, -8, 0, "ACN"),
    ("Madrid, Spain", -5, 41, 0, "MAD"),
    ("Indian Ocean Stn", 56, -5, 0, "IOS"),
    ("Diego Garcia", 72.4, -7.32, 0, "DGS"),
    ("Yarragadee, Australia", 115, -29, 0, "YAR"),
    ("Guam", 143.3333, 14, 0, "GWM"),
    ("Canberra, Australia", 149, -36, 0, "CAN"),
]

# previsat's short names, written out with their country or state the way the
# built-in table names its sites; previsat spells Petropavlovsk "Petropavlosk". Its
# "Shchelokovo" is kept as written: its coordinates are not those of the better-known
# Shchyolkovo near Moscow, so the name is not guessed at.
FULL_NAMES = {
    "DJSR": "Dzhusaly, Kazakhstan",
    "PPKR": "Petropavlovsk, Russia",
    "SHKR": "Shchelokovo, Russia",
    "ULDR": "Ulan-Ude, Russia",
    "USKR": "Ussuriysk, Russia",
    "CSG": "Kourou, French Guiana",
    "JSC": "Houston, TX",
    "EDW": "Edwards AFB, CA",
    "WAL": "Wallops Island, VA",
}
SKIPPED = {
    "KSC": "same site as the built-in Merritt Island, FL",
    "KLPR": "table limit of 25; Ulan-Ude already covers central Siberia",
}
MAX_STATIONS = 25  # the program's station table size


def read_previsat(path):
    sites = []
    for raw in open(path, encoding="ascii"):
        parts = raw.split()
        if len(parts) < 5:
            continue
        west_lon, lat, elev, code = float(parts[0]), float(parts[1]), int(parts[2]), parts[3]
        # previsat counts longitude positive west; the station file east positive.
        sites.append((code, round(-west_lon, 4), round(lat, 4), elev))
    return sites


def main(argv):
    if len(argv) != 3:
        sys.exit("usage: make_station_file.py STATIONS_STA OUTPUT")
    rows = list(BUILT_IN)
    for code, lon, lat, elev in read_previsat(argv[1]):
        if code in SKIPPED:
            continue
        if code not in FULL_NAMES:
            sys.exit(f"station {code} is new in {argv[1]}: name it or skip it")
        rows.append((FULL_NAMES[code], lon, lat, elev, code))
    if len(rows) != MAX_STATIONS:
        sys.exit(f"{len(rows)} stations, expected {MAX_STATIONS}")
    with open(argv[2], "w", encoding="ascii", newline="") as f:
        for name, lon, lat, elev, code in rows:
            f.write(f'"{name}",{number_text(lon, 4)},{number_text(lat, 4)},{elev},"{code}"\r\n')


if __name__ == "__main__":
    main(sys.argv)
