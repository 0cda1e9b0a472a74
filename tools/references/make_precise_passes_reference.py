#!/usr/bin/python3
"""Reference passes for Kalviro's precise mode: Debian's python3-skyfield
(1.45) EarthSatellite.find_events at 0 degrees, observers on the WGS-84
ellipsoid (skyfield.api.wgs84), skyfield's built-in time scale, over 48 hours
from 2018-01-21 00:00 UTC, for bundled sets (data/TLE.TXT) of a low orbit, a
sun-synchronous one and deep-space ones, at three sites (one near the pole).
find_events stops within half a second; each of its rises, sets and
culminations is then narrowed to a millisecond on skyfield's own altitude.
The satellite model is python3-sgp4's with the old WGS-72 constants, as
Kalviro's.

Usage (Debian's python, which has the packages):
  /usr/bin/python3 tools/references/make_precise_passes_reference.py
writes tests/output/fixtures/precise_passes_skyfield.txt: per set and site
the complete passes (rise, highest culmination, set) as seconds from the start
and the highest elevation in degrees.
"""

import os

from sgp4.api import Satrec, WGS72OLD
from skyfield.api import EarthSatellite, load, wgs84

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
FIXTURE = os.path.join(ROOT, "tests", "output", "fixtures", "precise_passes_skyfield.txt")
BUNDLED_TLE = os.path.join(ROOT, "data", "TLE.TXT")

SATELLITES = ["ISS (ZARYA)", "NOAA 19", "MOLNIYA 1-91", "GPS BIIF-1  (PRN 25)", "COSMOS 2476 (744)"]
SITES = [(78.2232, 15.6267, 500.0), (52.0116, 4.3571, 0.0), (-33.9249, 18.4241, 1085.0)]
HOURS = 48


def bundled(name):
    with open(BUNDLED_TLE) as f:
        lines = [line.rstrip("\r\n") for line in f]
    k = lines.index(name)
    return lines[k + 1], lines[k + 2]


def altitude(satellite, site, ts, tt):
    return (satellite - site).at(ts.tt_jd(tt)).altaz()[0].degrees


def refined_crossing(satellite, site, ts, t):
    """find_events stops within half a second: the crossing of 0 degrees
    narrowed to a millisecond by bisection on skyfield's own altitude."""
    lo, hi = t.tt - 2.0 / 86400.0, t.tt + 2.0 / 86400.0
    rising = altitude(satellite, site, ts, lo) < 0.0
    while hi - lo > 0.001 / 86400.0:
        mid = (lo + hi) / 2.0
        if (altitude(satellite, site, ts, mid) < 0.0) == rising:
            lo = mid
        else:
            hi = mid
    return ts.tt_jd((lo + hi) / 2.0)


def refined_culmination(satellite, site, ts, t):
    """The highest altitude within two seconds of find_events' culmination,
    by golden-section search to a millisecond."""
    lo, hi = t.tt - 2.0 / 86400.0, t.tt + 2.0 / 86400.0
    g = (5 ** 0.5 - 1) / 2
    while hi - lo > 0.001 / 86400.0:
        a, b = hi - g * (hi - lo), lo + g * (hi - lo)
        if altitude(satellite, site, ts, a) < altitude(satellite, site, ts, b):
            lo = a
        else:
            hi = b
    return ts.tt_jd((lo + hi) / 2.0), altitude(satellite, site, ts, (lo + hi) / 2.0)


def main():
    ts = load.timescale(builtin=True)
    t0 = ts.utc(2018, 1, 21)
    t1 = ts.utc(2018, 1, 21, HOURS)
    with open(FIXTURE, "w") as out:
        out.write("# Passes at 0 degrees from python3-skyfield 1.45 find_events (WGS-84 observers), made by\n")
        out.write("# tools/references/make_precise_passes_reference.py. Start 2018-01-21 00:00:00 UTC, %d hours.\n"
                  % HOURS)
        out.write("# SET name / SITE lat lon elev_m / rows: aos_s max_s los_s max_el_deg (seconds from the start)\n")
        for name in SATELLITES:
            line1, line2 = bundled(name)
            satellite = EarthSatellite(line1, line2, name, ts)
            satellite.model = Satrec.twoline2rv(line1, line2, WGS72OLD)
            out.write("SET %s\n" % name)
            for lat, lon, elev in SITES:
                site = wgs84.latlon(lat, lon, elevation_m=elev)
                out.write("SITE %.4f %.4f %.1f\n" % (lat, lon, elev))
                times, events = satellite.find_events(site, t0, t1, altitude_degrees=0.0)
                rise = None
                best = None
                for t, event in zip(times, events):
                    if event == 0:
                        rise, best = refined_crossing(satellite, site, ts, t), None
                    elif event == 1 and rise is not None:
                        culmination = refined_culmination(satellite, site, ts, t)
                        if best is None or culmination[1] > best[1]:
                            best = culmination
                    elif event == 2 and rise is not None and best is not None:
                        t = refined_crossing(satellite, site, ts, t)
                        seconds = [(x - t0) * 86400.0 for x in (rise, best[0], t)]
                        out.write("%.3f %.3f %.3f %.4f\n" % (*seconds, best[1]))
                        rise = None
        out.write("END\n")
    print("written", FIXTURE)


if __name__ == "__main__":
    main()
