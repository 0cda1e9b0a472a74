#!/usr/bin/python3
# The ISS seen from Paris at 2018-01-21 19:00:05 UTC, for tests/e2e/city_search:
# range, azimuth and elevation from python3-skyfield 1.45 with python3-sgp4 in
# its WGS-72 mode. Run: /usr/bin/python3 tools/references/make_city_view_reference.py
from skyfield.api import EarthSatellite, load, wgs84
from sgp4.api import WGS72
ts = load.timescale(builtin=True)
l1 = "1 25544U 98067A   18020.89808844  .00002078  00000-0  38550-4 0  9992"
l2 = "2 25544  51.6424  32.9776 0003646  28.7227  39.5332 15.54190080 95614"
sat = EarthSatellite(l1, l2, "ISS", ts)
from sgp4.api import Satrec
sat.model = Satrec.twoline2rv(l1, l2, WGS72)
paris = wgs84.latlon(48.8534, 2.3488, elevation_m=42)
t = ts.utc(2018, 1, 21, 19, 0, 5)
alt, az, dist = (sat - paris).at(t).altaz()
print("range_nm %.2f el %.2f az %.2f" % (dist.km * 0.5399568034557235, alt.degrees, az.degrees))
import numpy as np
# The program measures elevation from the plane perpendicular to the observer's
# geocentric radius (its model of the local horizon); the same from skyfield's vectors:
obs = paris.at(t).position.km
topo = (sat - paris).at(t).position.km
u = obs / np.linalg.norm(obs)
el_geocentric = np.degrees(np.arcsin(np.dot(topo, u) / np.linalg.norm(topo)))
print("elevation above the geocentric horizon %.2f" % el_geocentric)
