#!/usr/bin/env python3
"""A large element file for timing `kalviro passes --all`, made from the bundled sets.

Each copy of a bundled set has its node and mean anomaly turned (so the copies
pass at other times), a catalogue number of its own and both checksums made
right again: the same scheme as bench/passes_bench.cpp's catalogue.

    bench/make_catalogue.py COUNT OUT_FILE [TLE_FILE]
"""
import os
import sys


def bundled_sets(path):
    with open(path, newline="") as f:
        lines = [line.rstrip("\r\n") for line in f]
    sets, i = [], 0
    while i + 2 < len(lines):
        if lines[i + 1].startswith("1 ") and lines[i + 2].startswith("2 "):
            sets.append((lines[i], lines[i + 1], lines[i + 2]))
            i += 3
        else:
            i += 1
    return sets


def checksum(line):
    total = sum(int(c) if c.isdigit() else 1 if c == "-" else 0 for c in line[:68])
    return line[:68] + str(total % 10)


def turn(line, column, degrees):
    value = (float(line[column - 1:column + 7]) + degrees + 720.0) % 360.0
    return line[:column - 1] + "%8.4f" % value + line[column + 7:]


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    count = int(sys.argv[1])
    if not 1 <= count <= 89999:
        sys.exit("COUNT must be from 1 to 89999 (five-digit catalogue numbers from 10000)")
    here = os.path.dirname(os.path.abspath(__file__))
    source = sys.argv[3] if len(sys.argv) == 4 else os.path.join(here, "..", "data", "TLE.TXT")
    sets = bundled_sets(source)
    with open(sys.argv[2], "w", newline="") as out:
        for k in range(count):
            name, line1, line2 = sets[k % len(sets)]
            number = "%05d" % (10000 + k)
            line1 = line1[:2] + number + line1[7:]
            line2 = line2[:2] + number + line2[7:]
            line2 = turn(line2, 18, 137.50776 * k)  # node
            line2 = turn(line2, 44, 222.49224 * k)  # mean anomaly
            out.write("%s %d\r\n%s\r\n%s\r\n" % (name, k, checksum(line1), checksum(line2)))


if __name__ == "__main__":
    main()
