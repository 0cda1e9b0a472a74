#!/usr/bin/python3
"""Reference values for Kalviro's sun and eclipse tests, from PyEphem.

Source: Debian's python3-ephem (the XEphem astronomy library's Python
binding). Kalviro's solar position is a low-precision series and its eclipse
test a geometric one of its own; the tests compare against these values with
named tolerances that state how far the simpler formulas are expected to be.

Writes two fixtures into tests/orbit/fixtures/:
  sky_subsolar.txt  julian date, sub-solar latitude and longitude (degrees):
                    the sun's apparent geocentric declination and its right
                    ascension minus the Greenwich apparent sidereal time.
  sky_eclipses.txt  for two element sets, the times (seconds since the set's
                    epoch) at which PyEphem's satellite enters (-1) or leaves
                    (+1) the earth's shadow during the day after the epoch,
                    found by bisection to 0.01 s on its `eclipsed` flag.

Usage: /usr/bin/python3 tools/references/sky/make_sky_reference.py
"""

import math
import os

import ephem

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(HERE)))
FIXTURES = os.path.join(ROOT, "tests", "orbit", "fixtures")

DUBLIN_TO_JULIAN = 2415020.0  # ephem.Date counts days from 1899 Dec 31 12h

SETS = [
    ("ISS (ZARYA)",
     "1 25544U 98067A   18020.89808844  .00002078  00000-0  38550-4 0  9992",
     "2 25544  51.6424  32.9776 0003646  28.7227  39.5332 15.54190080 95614"),
    ("HST",
     "1 20580U 90037B   18020.43993022  .00000491  00000-0  19169-4 0  9991",
     "2 20580  28.4708  11.7463 0002625 356.7372 136.7243 15.08965836323135"),
]


def subsolar(date):
    sun = ephem.Sun()
    sun.compute(date)
    greenwich = ephem.Observer()
    greenwich.lon = "0"
    greenwich.lat = "0"
    greenwich.date = date
    gast = float(greenwich.sidereal_time())
    lat = math.degrees(float(sun.g_dec))
    lon = math.degrees(float(sun.g_ra) - gast)
    lon = (lon + 180.0) % 360.0 - 180.0
    if lon <= -180.0:
        lon += 360.0
    return lat, lon


def write_subsolar():
    lines = ["# julian_date subsolar_latitude_deg subsolar_longitude_deg (PyEphem %s)" % ephem.__version__]
    for year in range(1980, 2045, 4):
        for month, day, hour in ((1, 3, 0.0), (3, 20, 6.5), (6, 21, 12.25), (9, 23, 18.75), (12, 22, 23.9)):
            date = ephem.Date((year, month, day, hour, 0, 0))
            lat, lon = subsolar(date)
            lines.append("%.8f %.6f %.6f" % (float(date) + DUBLIN_TO_JULIAN, lat, lon))
    with open(os.path.join(FIXTURES, "sky_subsolar.txt"), "w") as f:
        f.write("\n".join(lines) + "\n")


def eclipsed(sat, epoch, t):
    sat.compute(ephem.Date(epoch + t / 86400.0))
    return bool(sat.eclipsed)


def write_eclipses():
    lines = ["# set_name epoch_julian_date, then per event: seconds_since_epoch kind (+1 into sunlight, -1 into shadow)",
             "# PyEphem %s, day after each epoch, bisection to 0.01 s" % ephem.__version__]
    for name, l1, l2 in SETS:
        sat = ephem.readtle(name, l1, l2)
        epoch = float(sat._epoch)
        lines.append("set %s %.8f" % (name.split()[0], epoch + DUBLIN_TO_JULIAN))
        step = 10.0
        t = 0.0
        state = eclipsed(sat, epoch, t)
        while t < 86400.0:
            t2 = t + step
            s2 = eclipsed(sat, epoch, t2)
            if s2 != state:
                lo, hi = t, t2
                while hi - lo > 0.01:
                    mid = (lo + hi) / 2.0
                    if eclipsed(sat, epoch, mid) == state:
                        lo = mid
                    else:
                        hi = mid
                lines.append("%.2f %d" % ((lo + hi) / 2.0, -1 if s2 else 1))
                state = s2
            t = t2
    with open(os.path.join(FIXTURES, "sky_eclipses.txt"), "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    write_subsolar()
    write_eclipses()
