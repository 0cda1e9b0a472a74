#!/usr/bin/python3
"""Reference directions for the sky view's pixel test, from python3-sgp4.

Source: Debian's python3-sgp4 (2.15) with the old WGS-72 constants, as it is
(none of the textual patches of make_sgp4_reference.py: over the hours after
the epoch of a near-earth set they move the ISS by metres). The TEME position
is turned by the IAU-82 sidereal time of the package (gstime) into the earth-
fixed frame, and seen from the observer on the WGS-72 ellipsoid with the
geodetic vertical: azimuth from north through east, elevation above the
horizon, degrees.

Usage: /usr/bin/python3 tools/references/make_sky_view_reference.py
prints one line a time: UTC, elevation, azimuth.
"""

import math

from sgp4.earth_gravity import wgs72old
from sgp4.io import twoline2rv
from sgp4.propagation import gstime

ISS = ("1 25544U 98067A   18020.89808844  .00002078  00000-0  38550-4 0  9992",
       "2 25544  51.6424  32.9776 0003646  28.7227  39.5332 15.54190080 95614")
OBSERVER = (40.25, -105.5, 1650.0)  # geodetic degrees, metres
TIMES = [(2018, 1, 22, 2, 46, 0), (2018, 1, 22, 2, 48, 0), (2018, 1, 22, 2, 50, 0)]


def julian(y, mo, d, h, mi, s):
    a = (14 - mo) // 12
    yy, mm = y + 4800 - a, mo + 12 * a - 3
    jdn = d + (153 * mm + 2) // 5 + 365 * yy + yy // 4 - yy // 100 + yy // 400 - 32045
    return jdn - 0.5 + (h * 3600 + mi * 60 + s) / 86400.0


def observer_ecef():
    lat, lon, h = math.radians(OBSERVER[0]), math.radians(OBSERVER[1]), OBSERVER[2] / 1000.0
    a, f = 6378.135, 1 / 298.26
    e2 = f * (2 - f)
    n = a / math.sqrt(1 - e2 * math.sin(lat) ** 2)
    return ((n + h) * math.cos(lat) * math.cos(lon), (n + h) * math.cos(lat) * math.sin(lon),
            (n * (1 - e2) + h) * math.sin(lat)), lat, lon


def main():
    sat = twoline2rv(ISS[0], ISS[1], wgs72old)
    o, lat, lon = observer_ecef()
    for t in TIMES:
        jd = julian(*t)
        r, _ = sat.propagate(*t)
        g = gstime(jd)
        x = r[0] * math.cos(g) + r[1] * math.sin(g)
        y = -r[0] * math.sin(g) + r[1] * math.cos(g)
        z = r[2]
        d = (x - o[0], y - o[1], z - o[2])
        east = -math.sin(lon) * d[0] + math.cos(lon) * d[1]
        north = (-math.sin(lat) * math.cos(lon) * d[0] - math.sin(lat) * math.sin(lon) * d[1] +
                 math.cos(lat) * d[2])
        up = (math.cos(lat) * math.cos(lon) * d[0] + math.cos(lat) * math.sin(lon) * d[1] + math.sin(lat) * d[2])
        el = math.degrees(math.atan2(up, math.hypot(east, north)))
        az = math.degrees(math.atan2(east, north)) % 360.0
        print("%04d-%02d-%02d %02d:%02d:%02d %.4f %.4f" % (t + (el, az)))


if __name__ == "__main__":
    main()
