#!/usr/bin/python3
"""Writes the bundled two-line element file from the catalogue that Debian's
gpredict package ships (/usr/share/gpredict/data/satdata/satellites.dat).

Usage: make_element_file.py SATELLITES_DAT OUTPUT

The satellites are picked by catalogue number below, in this order, so that the
sample spans low, high-inclination, sun-synchronous, Molniya, navigation,
geostationary and highly eccentric orbits, and holds the amateur satellites of
the frequency preset file. Every line is checked (69 characters, line number,
check digit); a set that fails is an error, never silently repaired.
"""
import re
import sys

from tle_lines import line_is_valid

# (catalogue number, why it is in the sample)
PICKS = [
    (25544, "space station, 51.6 deg"),
    (20580, "space telescope, 28.5 deg; the program's default selector HST"),
    (37820, "space laboratory, low and decaying"),
    (41765, "space laboratory, 42.8 deg"),
    (7530, "amateur, oldest working, 101.7 deg"),
    (14781, "amateur, sun-synchronous"),
    (22825, "amateur FM repeater"),
    (24278, "amateur linear transponder, eccentric LEO"),
    (27607, "amateur FM repeater, 64.6 deg"),
    (39444, "amateur linear transponder"),
    (40903, "amateur linear transponder"),
    (40908, "amateur FM repeater"),
    (40967, "amateur FM repeater"),
    (43017, "amateur FM repeater"),
    (25338, "weather, sun-synchronous"),
    (28654, "weather, sun-synchronous"),
    (33591, "weather, sun-synchronous"),
    (29499, "weather, sun-synchronous"),
    (40069, "weather, sun-synchronous"),
    (25994, "earth observation, sun-synchronous"),
    (27424, "earth observation, sun-synchronous"),
    (37849, "weather, sun-synchronous"),
    (43013, "weather, sun-synchronous"),
    (27386, "earth observation, sun-synchronous, large"),
    (28485, "astronomy, 20.6 deg"),
    (27370, "solar astronomy, 38 deg"),
    (16908, "geodetic, 50 deg"),
    (24793, "communications constellation, near-polar"),
    (25485, "Molniya orbit"),
    (25847, "Molniya orbit"),
    (36585, "navigation, 12-hour orbit"),
    (37867, "navigation, 11h15m orbit"),
    (37846, "navigation, 14-hour orbit"),
    (41866, "geostationary weather"),
    (36411, "geostationary weather"),
    (38552, "geostationary weather"),
    (40267, "geostationary weather"),
    (41105, "geostationary weather"),
    (25867, "X-ray astronomy, highly eccentric, 2.6 days"),
    (25989, "X-ray astronomy, highly eccentric, 2 days"),
    (27540, "gamma-ray astronomy, highly eccentric"),
    (40482, "magnetosphere, highly eccentric"),
    (38752, "radiation belts, eccentric, low inclination"),
]

# gpredict marks a satellite's operational status after its name ("[+]", "[-]",
# "[P]", "[B]"); that is the catalogue's note, not part of the name.
STATUS_MARK = re.compile(r"\s*\[[^\]]*\]\s*$")


def read_catalogue(path):
    text = open(path, encoding="ascii").read()
    sets = {}
    for block in re.split(r"\n(?=\[\d+\])", text):
        head = re.match(r"\s*\[(\d+)\]", block)
        if not head:
            continue
        fields = dict(line.split("=", 1) for line in block.splitlines()[1:] if "=" in line)
        sets[int(head.group(1))] = fields
    return sets


def main(argv):
    if len(argv) != 3:
        sys.exit("usage: make_element_file.py SATELLITES_DAT OUTPUT")
    catalogue = read_catalogue(argv[1])
    out = []
    for number, _why in PICKS:
        entry = catalogue.get(number)
        if entry is None:
            sys.exit(f"catalogue number {number} is not in {argv[1]}")
        name = STATUS_MARK.sub("", entry["NAME"]).strip()
        line1, line2 = entry["TLE1"].rstrip(), entry["TLE2"].rstrip()
        if not (line_is_valid(line1, 1) and line_is_valid(line2, 2)):
            sys.exit(f"catalogue number {number}: a line fails the format check")
        if int(line1[2:7]) != number or int(line2[2:7]) != number:
            sys.exit(f"catalogue number {number}: lines hold another number")
        if not name.isascii() or len(name) > 24:
            sys.exit(f"catalogue number {number}: name {name!r} unusable")
        out += [name, line1, line2]
    with open(argv[2], "w", encoding="ascii", newline="") as f:
        f.write("".join(line + "\r\n" for line in out))


if __name__ == "__main__":
    main(sys.argv)
