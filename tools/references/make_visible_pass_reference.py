#!/usr/bin/python3
"""Reference spans for "kalviro passes --visible", from PyEphem.

Source: Debian's python3-ephem (the XEphem library's binding, with its own
SGP4/SDP4, its own sun and its own shadow test: the satellite's `eclipsed`).
For every pass shorter than an hour that the plain command lists for the
bundled element file over the default home in the 24 hours from
2018-01-21 00:00:00 UTC, the pass is walked second by second from AOS to LOS
and a second counts as visible when PyEphem's satellite is not eclipsed and
its sun, seen from the observer without refraction, is at least 6 degrees
below the horizon. The pass list itself (AOS and LOS) comes from the program's
plain output, which does not use the visibility code under test.

Writes tests/output/fixtures/visible_passes.txt: one line a pass,
  catalogue aos_utc(date time) first_visible last_visible
with the two visible times as "YYYY-MM-DD HH:MM:SS", or "- -" when PyEphem
sees no second of it.

Usage: /usr/bin/python3 tools/references/make_visible_pass_reference.py build/kalviro
"""

import csv
import datetime
import io
import os
import subprocess
import sys

import ephem

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
TLE = os.path.join(ROOT, "data", "TLE.TXT")
FIXTURE = os.path.join(ROOT, "tests", "output", "fixtures", "visible_passes.txt")
START = "2018-01-21 00:00:00"
HOURS = "24"
OBSERVER = "40.25,-105.5,1650"


def sets():
    lines = [l.rstrip("\r\n") for l in open(TLE, encoding="latin-1")]
    found = {}
    for i in range(len(lines) - 2):
        if lines[i + 1].startswith("1 ") and lines[i + 2].startswith("2 "):
            found[lines[i + 1][2:7].strip().lstrip("0")] = (lines[i].strip(), lines[i + 1], lines[i + 2])
    return found


def parse(text):
    return datetime.datetime.strptime(text, "%Y-%m-%d %H:%M:%S")


def main():
    program = sys.argv[1]
    plain = subprocess.run([program, "passes", "--tle", TLE, "--all", "--observer", OBSERVER, "--start", START,
                            "--hours", HOURS], check=True, capture_output=True, text=True).stdout
    catalogue = sets()
    observer = ephem.Observer()
    observer.lat, observer.lon, observer.elevation = "40.25", "-105.5", 1650.0
    observer.pressure = 0.0
    sun = ephem.Sun()
    out = ["# catalogue aos_utc first_visible last_visible (PyEphem %s; %s)" % (ephem.__version__, " ".join(sys.argv[1:]))]
    for row in csv.DictReader(io.StringIO(plain)):
        aos, los = parse(row["aos_utc"]), parse(row["los_utc"])
        if (los - aos).total_seconds() > 3600:
            continue
        name, l1, l2 = catalogue[row["catalogue"].lstrip("0")]
        sat = ephem.readtle(name, l1, l2)
        seen = []
        t = aos
        while t <= los:
            observer.date = t.strftime("%Y/%m/%d %H:%M:%S")
            sun.compute(observer)
            sat.compute(observer)
            if not sat.eclipsed and float(sun.alt) <= -6.0 * ephem.pi / 180.0:
                seen.append(t)
            t += datetime.timedelta(seconds=1)
        span = "%s %s" % (seen[0], seen[-1]) if seen else "- - - -"
        out.append("%s %s %s" % (row["catalogue"], row["aos_utc"], span))
    with open(FIXTURE, "w") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
