#!/usr/bin/python3
"""Reference positions and velocities for Kalviro's precise-mode (deep-space)
propagation.

Source: Debian's python3-sgp4 (2.15), unmodified: sgp4.api.Satrec with the old
WGS-72 constants (those of Kalviro's model), which follows the 2006 revision
of the model including its deep-space terms. Unlike make_sgp4_reference.py no
patch is applied: the precise mode computes that revision as published. The
one departure, Kalviro's reading of an implausible drag term, goes into the
reference's inputs (see deep_space()).

Sets:
  * every set of SGP4-VER.TLE (shipped with the package) with a period of 225
    minutes or more, at the file's own times and hourly over 3 days from the
    epoch;
  * every deep-space set of the bundled data/TLE.TXT (geostationary,
    navigation, Molniya and other high orbits), hourly over 3 days;
  * every deep-space set of the gpredict catalogue fixture, at six times
    within 3 days.

Usage (Debian's python, which has the package):
  /usr/bin/python3 tools/references/make_deep_space_reference.py
writes tests/orbit/fixtures/sgp4_deep_space.txt.
"""

import math
import os
import random

from sgp4.api import Satrec, WGS72OLD
import sgp4

import make_sgp4_reference

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
FIXTURE = os.path.join(ROOT, "tests", "orbit", "fixtures", "sgp4_deep_space.txt")
BUNDLED_TLE = os.path.join(ROOT, "data", "TLE.TXT")
CATALOGUE = os.path.join(ROOT, "tests", "orbit", "fixtures", "sgp4_catalogue.txt")
THREE_DAYS_MIN = 4320.0


def deep_space(line1, line2):
    """The reference satellite, or None for a near-earth set. Kalviro reads a
    |B*| of 0.02 or more as garbage and puts +0.0015 in its place: the same
    drag term goes into the reference."""
    parsed = Satrec.twoline2rv(line1, line2, WGS72OLD)
    if 2 * math.pi / parsed.no_unkozai < 225.0:
        return None
    bstar = parsed.bstar if abs(parsed.bstar) < 0.02 else 0.0015
    satrec = Satrec()
    satrec.sgp4init(WGS72OLD, "i", parsed.satnum, parsed.jdsatepoch + parsed.jdsatepochF - 2433281.5, bstar,
                    parsed.ndot, parsed.nddot, parsed.ecco, parsed.argpo, parsed.inclo, parsed.mo,
                    parsed.no_kozai, parsed.nodeo)
    return satrec


def hourly():
    return [60.0 * k for k in range(int(THREE_DAYS_MIN / 60) + 1)]


def verification_sets():
    """The verification file's cases at the file's own times and every hour."""
    return [("VER " + number, line1, line2, sorted(set(times + hourly())))
            for number, line1, line2, times in make_sgp4_reference.verification_sets()]


def named_sets(path, prefix, times_of):
    sets = []
    with open(path) as f:
        lines = [line.rstrip("\r\n") for line in f]
    for k in range(len(lines) - 2):
        name, line1, line2 = lines[k], lines[k + 1], lines[k + 2]
        if line1.startswith("1 ") and line2.startswith("2 ") and not name.startswith(("1 ", "2 ")):
            name = name[4:] if name.startswith("SET ") else name
            sets.append((prefix + name.strip(), line1[:69], line2[:69], times_of(line1)))
    return sets


def catalogue_times(line1):
    pick = random.Random(line1)  # the same times on every run
    return [0.0] + sorted(round(pick.uniform(0.0, THREE_DAYS_MIN), 3) for _ in range(5))


def main():
    records = []
    candidates = (verification_sets() + named_sets(BUNDLED_TLE, "BUNDLED ", lambda _: hourly())
                  + named_sets(CATALOGUE, "CATALOGUE ", catalogue_times))
    for label, line1, line2, times in candidates:
        satrec = deep_space(line1, line2)
        if satrec is None:
            continue
        rows = []
        for t in times:
            error, r, v = satrec.sgp4_tsince(t)
            # Error 6 (below the surface) still gives the model's values, as ours does.
            rows.append((t, (r, v) if error in (0, 6) and not any(math.isnan(x) for x in r) else None))
        records.append((label, line1, line2, rows))
    with open(FIXTURE, "w") as out:
        out.write("# Positions (km) and velocities (km/s) in the model's inertial frame, precise mode.\n")
        out.write("# Made by tools/references/make_deep_space_reference.py from Debian's python3-sgp4 2.15\n")
        out.write("# (Satrec, old WGS-72 constants, unmodified 2006 revision with deep-space terms).\n")
        out.write("# Rows: minutes since epoch, x y z vx vy vz, or 'error' where the reference fails.\n")
        for label, line1, line2, rows in records:
            out.write("SET " + label + "\n" + line1 + "\n" + line2 + "\n")
            for t, result in rows:
                if result is None:
                    out.write("%.10g error\n" % t)
                else:
                    r, v = result
                    out.write("%.10g %s\n" % (t, " ".join("%.17g" % x for x in (*r, *v))))
        out.write("END\n")
    print("%d sets written to %s" % (len(records), FIXTURE))


if __name__ == "__main__":
    main()
