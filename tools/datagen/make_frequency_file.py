#!/usr/bin/python3
"""Writes the bundled frequency preset file from frequency_presets.csv.

Usage: make_frequency_file.py FREQUENCY_PRESETS_CSV ELEMENT_FILE OUTPUT

Record: catalogue number, uplink, downlink (MHz), tuning factor. Records of one
satellite stay together and in the table's order: the first is the one used
while the frequency display is off. Every satellite must be in the bundled
element file, so that each preset can be reached from the sample sets.
"""
import csv
import sys

from ascii_names import number_text


def catalogue_numbers(element_file):
    numbers = set()
    for line in open(element_file, encoding="ascii"):
        if line.startswith("1 ") and len(line.rstrip("\r\n")) == 69:
            numbers.add(int(line[2:7]))
    return numbers


def main(argv):
    if len(argv) != 4:
        sys.exit("usage: make_frequency_file.py FREQUENCY_PRESETS_CSV ELEMENT_FILE OUTPUT")
    known = catalogue_numbers(argv[2])
    out = []
    with open(argv[1], encoding="ascii") as f:
        for row in csv.reader(line for line in f if not line.startswith("#")):
            number, up, down, tuning = int(row[0]), float(row[1]), float(row[2]), int(row[3])
            if number not in known:
                sys.exit(f"catalogue number {number} is not in {argv[2]}")
            if tuning not in (-1, 0, 1) or not (0 < up < 100000 and 0 < down < 100000):
                sys.exit(f"bad preset {row}")
            out.append(f"{number},{number_text(up, 4)},{number_text(down, 4)},{tuning}\r\n")
    with open(argv[3], "w", encoding="ascii", newline="") as f:
        f.write("".join(out))


if __name__ == "__main__":
    main(sys.argv)
