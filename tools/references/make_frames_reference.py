#!/usr/bin/python3
"""Reference sidereal times, sub-satellite points and observer views for
Kalviro's frame tests, from Debian's python3-skyfield (1.45, offline builtin
timescale).

The program takes UTC for UT1 (its clock has no better), so the reference is
asked at the UT1 instant equal to the program's Julian date: what remains are
the differences of the program's own formulas (its sidereal-time series, its
earth-radius series, its observer on a sphere at the geocentric latitude),
which the tests bound with named tolerances.

Satellite states come from the SGP4 reference (make_sgp4_reference.py) for a
few real sets, so they are realistic orbits; each row gives the inertial
(TEME) state, the observer and skyfield's answers.

Usage: /usr/bin/python3 tools/references/make_frames_reference.py
"""

import math
import os
import random
import sys

import numpy as np
from skyfield.api import load, wgs84
from skyfield.framelib import itrs
from skyfield.positionlib import ICRF
from skyfield.sgp4lib import TEME
from skyfield.units import Distance, Velocity

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_sgp4_reference as sgp4ref  # noqa: E402

OUT = os.path.join(sgp4ref.FIXTURES, "frames_skyfield.txt")

SETS = [
    ("ISS (ZARYA)",
     "1 25544U 98067A   18020.89808844  .00002078  00000-0  38550-4 0  9992",
     "2 25544  51.6424  32.9776 0003646  28.7227  39.5332 15.54190080 95614"),
    ("NOAA 15",
     "1 25338U 98030A   18020.96742132  .00000016  00000-0  25641-4 0  9995",
     "2 25338  98.7766  37.2459 0009629 297.3801  62.6398 14.25835947 23784"),
    ("00005 (high eccentricity)",
     "1 00005U 58002B   00179.78495062  .00000023  00000-0  28098-4 0  4753",
     "2 00005  34.2682 348.7242 1859667 331.7664  19.3264 10.82419157413667"),
]

# Geodetic latitude, east longitude, elevation in metres.
OBSERVERS = [(40.25, -105.5, 1650.0), (0.0, 0.0, 0.0), (78.2, 15.6, 10.0), (-33.9, 151.2, 50.0)]


def epoch_julian_date(line1):
    import datetime
    yy = int(line1[18:20])
    year = 1900 + yy if yy >= 50 else 2000 + yy
    jan1 = 2451544.5 + (datetime.date(year, 1, 1) - datetime.date(2000, 1, 1)).days
    return jan1 - 1.0 + float(line1[20:32])


def main():
    ts = load.timescale(builtin=True)
    model = sgp4ref.patched_model()
    lines = ["# Inertial (TEME) states and skyfield's sidereal time, sub-satellite point and view.",
             "# Made by tools/references/make_frames_reference.py (python3-skyfield 1.45, builtin",
             "# timescale, the program's Julian date taken as UT1).",
             "# GMST rows: jd gmst_rad",
             "# VIEW rows: jd x y z vx vy vz lat lon elev_m | gmst_rad lat_geocentric lon az el range_km"
             " range_rate_km_s"]
    pick = random.Random(1)
    for _ in range(200):
        jd = pick.uniform(2446066.5, 2466154.5)  # 1985 to 2040
        gmst = ts.ut1_jd(jd).gmst * math.pi / 12.0
        lines.append("GMST %.17g %.17g" % (jd, gmst))
    for name, line1, line2 in SETS:
        satrec = sgp4ref.reference_satellite(model, line1, line2)
        epoch = epoch_julian_date(line1)
        for minutes in np.linspace(-720.0, 1440.0, 37):
            r, v = sgp4ref.propagate(model, satrec, float(minutes))
            jd = epoch + minutes / 1440.0
            t = ts.ut1_jd(jd)
            sat = ICRF.from_time_and_frame_vectors(t, TEME, Distance(km=r), Velocity(km_per_s=v))
            sat.center = 399
            x, y, z = sat.frame_xyz(itrs).km
            lat_geocentric = math.degrees(math.asin(z / math.sqrt(x * x + y * y + z * z)))
            lon = math.degrees(math.atan2(y, x))
            for lat_obs, lon_obs, elev in OBSERVERS:
                place = wgs84.latlon(lat_obs, lon_obs, elevation_m=elev)
                diff = sat - place.at(t)
                alt, az, distance = diff.altaz()
                p = diff.position.km
                dv = diff.velocity.km_per_s
                range_rate = float(np.dot(p, dv) / np.linalg.norm(p))
                lines.append(
                    "VIEW " + " ".join("%.17g" % value for value in (jd, *r, *v, lat_obs, lon_obs, elev)) +
                    " | " + " ".join("%.17g" % value for value in (
                        t.gmst * math.pi / 12.0, lat_geocentric, lon, az.degrees, alt.degrees, distance.km,
                        range_rate)))
    with open(OUT, "w") as out:
        out.write("\n".join(lines) + "\nEND\n")
    print("written", OUT)


if __name__ == "__main__":
    main()
