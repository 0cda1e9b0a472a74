#!/usr/bin/python3
"""Per-second home and sunlight transitions of the ISS set of data/TLE.TXT by
the rule the program's event tables follow, from an independent propagator:
the home circle is the horizon angle of the satellite's distance at each
second over EarthRadiusAt(geocentric latitude) + elevation, crossed at the
entered (geodetic) latitude; sunlit while that radius plus 90.45 (separation
from the sub-solar point beyond 90) or 89.55 degrees reaches the sub-solar point.

Debian's python3-sgp4 (WGS72OLD) gives the TEME state, its gstime() the IAU-82
sidereal time, python3-ephem the sun's geocentric apparent place.

Usage: /usr/bin/python3 tools/references/check_event_rule.py \\
           "2018-01-21 19:00:05" SECONDS [LAT LON ELEV_M]
Prints each transition as seconds after the start (the half second between the
last second of the old state and the first of the new) and as M:SS.
"""
import math
import sys

import ephem
from sgp4.api import Satrec, WGS72OLD, jday
from sgp4.propagation import gstime

RE = 6378.135
D = math.pi / 180


def earth_radius_at(lat):
    p = lat * D
    return RE * (0.998327073 + 0.001676438 * math.cos(2 * p) - 0.000003519 * math.cos(4 * p)
                 + 0.000000008 * math.cos(6 * p))


def geocentric(lat):
    p = lat * D
    return lat - 0.192428611 * math.sin(2 * p) + 0.000323138889 * math.sin(4 * p) - 7.22e-7 * math.sin(6 * p)


def separation(a1, o1, a2, o2):
    c = math.sin(a1 * D) * math.sin(a2 * D) + math.cos(a1 * D) * math.cos(a2 * D) * math.cos((o1 - o2) * D)
    return math.acos(max(-1.0, min(1.0, c))) / D


def main():
    start, seconds = sys.argv[1], int(sys.argv[2])
    hlat, hlon, helev = (float(x) for x in (sys.argv[3:6] if len(sys.argv) > 5 else (40.25, -105.5, 1650.0)))
    lines = open("data/TLE.TXT").read().splitlines()
    sat = Satrec.twoline2rv(lines[1], lines[2], WGS72OLD)
    horizon_km = earth_radius_at(geocentric(hlat)) + helev / 1000
    y, mo, d, hh, mi, ss = (int(x) for x in start.replace("-", " ").replace(":", " ").split())
    jd0, fr0 = jday(y, mo, d, hh, mi, ss)
    previous = {}
    for k in range(seconds):
        fr = fr0 + k / 86400.0
        err, r, _ = sat.sgp4(jd0, fr)
        if err:
            raise SystemExit(f"sgp4 error {err}")
        theta = gstime(jd0 + fr)
        lat = math.atan2(r[2], math.hypot(r[0], r[1])) / D
        lon = ((math.atan2(r[1], r[0]) - theta) / D + 540) % 360 - 180
        sun = ephem.Sun()
        sun.compute(ephem.Date(jd0 + fr - 2415020.0))
        slat = sun.g_dec / D
        slon = ((sun.g_ra - theta) / D + 540) % 360 - 180
        radius = math.acos(horizon_km / math.dist((0, 0, 0), r)) / D
        ds = separation(lat, lon, slat, slon)
        states = (("SUN", radius + (90.45 if ds > 90 else 89.55) >= ds),
                  ("HOME", radius >= separation(lat, lon, hlat, hlon)))
        for name, now in states:
            if name in previous and previous[name] != now:
                at = k - 0.5
                print(f"{name} {'AOS' if now else 'LOS'} after {at:.1f} s = {int(at) // 60}:{int(at) % 60:02d}")
            previous[name] = now


main()
