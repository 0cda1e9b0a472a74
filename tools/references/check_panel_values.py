#!/usr/bin/python3
"""Independent values for a panel dump of the ISS set of data/TLE.TXT at one UTC
instant, seen from an observer: sub-satellite point, altitude, T+Epoch, orbit
number, range/elevation/azimuth, and the next home and sunlight events.

Debian's python3-sgp4 (WGS72OLD) gives the TEME state, its gstime() the IAU-82
sidereal time; the observer is a sphere through the site at its geocentric
latitude (the program's stated model), with python3-skyfield's WGS84 site as a
cross-check; the sun is the Astronomical Almanac's low-precision formula
(about 0.01 degrees) and shadow the earth's cylinder.

Usage: /usr/bin/python3 tools/references/check_panel_values.py \
           2018-01-22T02:38:09.84 -105.5 40.25 1650
"""
import datetime
import math
import sys

from sgp4.api import Satrec, WGS72OLD, jday
from sgp4.propagation import gstime

RE = 6378.135
NM = 0.5399568034557235


def earth_radius_at(lat):
    p = math.radians(lat)
    return RE * (0.998327073 + 0.001676438 * math.cos(2 * p)
                 - 0.000003519 * math.cos(4 * p) + 0.000000008 * math.cos(6 * p))


def state(sat, when):
    jd, fr = jday(when.year, when.month, when.day, when.hour, when.minute,
                  when.second + when.microsecond * 1e-6)
    err, r, v = sat.sgp4(jd, fr)
    if err:
        raise SystemExit(f"sgp4 error {err}")
    theta = gstime(jd + fr)
    lat = math.degrees(math.asin(r[2] / math.dist((0, 0, 0), r)))
    lon = math.degrees(math.atan2(r[1], r[0]) - theta)
    lon = (lon + 180) % 360 - 180
    return r, theta, lat, lon, jd + fr


def observer(lon, lat, elev_m, theta):
    f = 1 / 298.26  # WGS-72 flattening, exact geodetic-to-geocentric
    gc = math.atan((1 - f) ** 2 * math.tan(math.radians(lat)))
    rho = earth_radius_at(math.degrees(gc)) + elev_m / 1000
    L = theta + math.radians(lon)
    return [rho * math.cos(gc) * math.cos(L), rho * math.cos(gc) * math.sin(L),
            rho * math.sin(gc)], gc, L


def look(sat, when, site):
    r, theta, _, _, _ = state(sat, when)
    o, gc, L = observer(*site, theta)
    d = [a - b for a, b in zip(r, o)]
    rng = math.dist((0, 0, 0), d)
    # south-east-zenith components of the line of sight
    s = (math.sin(gc) * math.cos(L) * d[0] + math.sin(gc) * math.sin(L) * d[1]
         - math.cos(gc) * d[2])
    e = -math.sin(L) * d[0] + math.cos(L) * d[1]
    z = (math.cos(gc) * math.cos(L) * d[0] + math.cos(gc) * math.sin(L) * d[1]
         + math.sin(gc) * d[2])
    el = math.degrees(math.asin(z / rng))
    az = (math.degrees(math.atan2(e, -s)) + 360) % 360
    return rng, el, az


def sun_unit(jd):
    n = jd - 2451545.0
    L = math.radians((280.460 + 0.9856474 * n) % 360)
    g = math.radians((357.528 + 0.9856003 * n) % 360)
    lam = L + math.radians(1.915) * math.sin(g) + math.radians(0.020) * math.sin(2 * g)
    eps = math.radians(23.439 - 0.0000004 * n)
    return [math.cos(lam), math.cos(eps) * math.sin(lam), math.sin(eps) * math.sin(lam)]


def sunlit(sat, when):
    r, _, _, _, jd = state(sat, when)
    s = sun_unit(jd)
    along = sum(a * b for a, b in zip(r, s))
    perp = math.sqrt(max(0.0, sum(a * a for a in r) - along * along))
    return along > 0 or perp > RE


def crossing(f, t0, t1):
    """Time in [t0, t1] where the boolean f changes, to 0.1 s."""
    a, b = t0, t1
    fa = f(a)
    while (b - a).total_seconds() > 0.1:
        m = a + (b - a) / 2
        if f(m) == fa:
            a = m
        else:
            b = m
    return b


def events(f, start, hours=6, step=20):
    out, t, prev = [], start, f(start)
    end = start + datetime.timedelta(hours=hours)
    while t < end:
        n = t + datetime.timedelta(seconds=step)
        cur = f(n)
        if cur != prev:
            out.append((crossing(f, t, n), cur))
        t, prev = n, cur
    return out


def countdown(start, evs, rising):
    for t, state_ in evs:
        if state_ == rising:
            s = int((t - start).total_seconds() + 0.5)
            return f"{s // 60:3d}:{s % 60:02d}"
    return "      "


def ascending_node(sat, near):
    """The ascending node at or before near, to 0.1 s."""
    step = datetime.timedelta(seconds=30)
    t = near
    while not (state(sat, t)[2] >= 0 and state(sat, t - step)[2] < 0):
        t -= step
    return crossing(lambda x: state(sat, x)[2] >= 0, t - step, t)


def main():
    when = datetime.datetime.fromisoformat(sys.argv[1])
    site = tuple(float(x) for x in sys.argv[2:5])
    lines = open("data/TLE.TXT").read().splitlines()
    l1, l2 = lines[1], lines[2]
    sat = Satrec.twoline2rv(l1, l2, WGS72OLD)
    r, theta, lat, lon, jd = state(sat, when)
    alt = (math.dist((0, 0, 0), r) - earth_radius_at(lat)) * NM
    print(f"lat {lat:.2f}  lon {lon:.2f}  alt {alt:.2f} nm")
    year, day = int(l1[18:20]) + 2000, float(l1[20:32])
    epoch = datetime.datetime(year, 1, 1) + datetime.timedelta(days=day - 1)
    e = (when - epoch).total_seconds()
    d, rest = divmod(int(e), 86400)
    print(f"T+E {d}/{rest // 3600:02d}:{rest % 3600 // 60:02d}:{rest % 60:02d}")
    n_epoch, n_now = ascending_node(sat, epoch), ascending_node(sat, when)
    nxt = ascending_node(sat, n_now + datetime.timedelta(seconds=6000))
    period = (nxt - n_now).total_seconds()
    whole = round((n_now - n_epoch).total_seconds() / period)
    orbit = int(l2[63:68]) + whole + (when - n_now).total_seconds() / period
    print(f"orbit {math.trunc(orbit * 100) / 100:.2f} (nodes {n_epoch} .. {n_now})")
    rng, el, az = look(sat, when, site)
    print(f"range {rng * NM:.2f} nm  elevation {el:.2f}  azimuth {az:.2f}")
    try:
        from skyfield.api import load, wgs84, EarthSatellite
        ts = load.timescale(builtin=True)
        tt = ts.utc(when.year, when.month, when.day, when.hour, when.minute,
                    when.second + when.microsecond * 1e-6)
        es = EarthSatellite(l1, l2, ts=ts)
        alt_, az_, dist = (es - wgs84.latlon(site[1], site[0], site[2])).at(tt).altaz()
        print(f"skyfield WGS84 site: range {dist.km * NM:.2f} nm  elevation "
              f"{alt_.degrees:.2f}  azimuth {az_.degrees:.2f}")
    except ImportError:
        pass
    home = events(lambda t: look(sat, t, site)[1] >= 0, when)
    sun = events(lambda t: sunlit(sat, t), when)
    print("home AOS", countdown(when, home, True), " LOS", countdown(when, home, False))
    # the circle the program's event refinement uses: the home-circle radius
    # for the satellite's distance at each time, crossed at the entered
    # (geodetic) latitude
    gc = observer(*site, theta)[1]
    horizon_km = earth_radius_at(math.degrees(gc)) + site[2] / 1000
    radius = math.degrees(math.acos(horizon_km / math.dist((0, 0, 0), r)))

    def in_circle(t):
        rt, _, la, lo, _ = state(sat, t)
        a, b, c = math.radians(la), math.radians(site[1]), math.radians(lo - site[0])
        cosd = math.sin(a) * math.sin(b) + math.cos(a) * math.cos(b) * math.cos(c)
        radius_t = math.degrees(math.acos(horizon_km / math.dist((0, 0, 0), rt)))
        return radius_t >= math.degrees(math.acos(max(-1.0, min(1.0, cosd))))
    circle = events(in_circle, when)
    print(f"home circle {radius:.2f} deg now: AOS", countdown(when, circle, True),
          " LOS", countdown(when, circle, False))
    print("sun  AOS", countdown(when, sun, True), " LOS", countdown(when, sun, False),
          " sunlit now" if sunlit(sat, when) else " in shadow now")


main()
