#!/usr/bin/python3
"""Reference positions and velocities for Kalviro's SGP4 tests.

Source: Debian's python3-sgp4 (2.15), the pure-Python transcription of the
2006+ revision of the model (sgp4/propagation.py), with the old WGS-72
constants. That revision differs from the one Kalviro computes in a few
places; each difference is emulated on the reference side by a textual patch
of the module's source (every patch must match exactly as often as stated, so a
changed package fails loudly instead of silently comparing something else):

  1. semi-major axis at epoch a0'' = a0 / (1 - delta0), not (ke / n0'')^(2/3)
     (in the initialisation and, through it, a = a0'' tempa^2 at every time);
  2. C3 and the mean-anomaly drag coefficient also for eccentricities <= 1e-4;
  3. no deep-space branch: every orbit takes the near-earth equations;
  4. s4 = 20 km already at a perigee of exactly 98 km;
  5. no floor of 1e-6 on the eccentricity during propagation;
  6. Kepler's equation: stop at a change of 1e-10 rad, and no 0.95 step limit.

The inputs follow Kalviro's own reading of the set (its column rules, its
degree and mean-motion constants), an eccentricity of 0 is read as 1e-07,
and a |B*| of 0.02 or more is replaced by +0.0015.

Usage (Debian's python, which has the package):
  /usr/bin/python3 tools/references/make_sgp4_reference.py            # fixtures
  /usr/bin/python3 tools/references/make_sgp4_reference.py --compare build/kalviro
      full comparison of every set from -1 to +3 days at 10-minute steps
      against the program's ephemeris command; prints the largest differences.
"""

import argparse
import math
import os
import random
import subprocess
import sys

import sgp4.propagation
from sgp4.earth_gravity import wgs72old

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
FIXTURES = os.path.join(ROOT, "tests", "orbit", "fixtures")
PACKAGE = os.path.dirname(sgp4.propagation.__file__)
VERIFICATION_TLE = os.path.join(PACKAGE, "SGP4-VER.TLE")
GPREDICT_CATALOGUE = "/usr/share/gpredict/data/satdata/satellites.dat"

# Kalviro's constants for turning the set's numbers into the model's units.
DEG_TO_RAD = 0.017453292519943278
REV_PER_DAY_TO_RAD_PER_MIN = 0.0043633231299858265

PATCHES = [
    # 1. a0'' of the original report.
    ("     ao    = pow(xke / no, x2o3);\n",
     "     ao    = adel / (1.0 - del_);\n", 1),
    ("     satrec.a    = pow( satrec.no_unkozai*satrec.tumin , (-2.0/3.0) );\n",
     "     satrec.a    = pow( satrec.no_unkozai*satrec.tumin , (-2.0/3.0) );\n"
     "     satrec.aodp = ao\n", 1),
    ("     am = pow((satrec.xke / nm),x2o3) * tempa * tempa;\n",
     "     am = satrec.aodp * tempa * tempa;\n", 1),
    # 2. C3 and the M coefficient for every eccentricity.
    ("         if satrec.ecco > 1.0e-4:\n", "         if True:\n", 2),
    # 3. No deep-space terms.
    ("         if 2*pi / satrec.no_unkozai >= 225.0:\n", "         if False:\n", 1),
    # 4. Perigee rule.
    ("             if perige < 98.0:\n", "             if perige <= 98.0:\n", 1),
    # 5. No eccentricity floor.
    ("     if em < 1.0e-6:\n", "     if False:\n", 1),
    # 6. Kepler iteration.
    ("     while fabs(tem5) >= 1.0e-12 and ktr <= 10:\n",
     "     while fabs(tem5) > 1.0e-10 and ktr <= 10:\n", 1),
    ("         if fabs(tem5) >= 0.95:\n", "         if False:\n", 1),
]


def patched_model():
    with open(sgp4.propagation.__file__) as f:
        source = f.read()
    for old, new, count in PATCHES:
        found = source.count(old)
        if found != count:
            sys.exit(f"patch expected {count} match(es), found {found}: {old.strip()}")
        source = source.replace(old, new)
    namespace = {"__name__": "kalviro_reference_sgp4"}
    exec(compile(source, "patched sgp4/propagation.py", "exec"), namespace)
    return namespace


class Record:
    """A bare record for the transcription's satellite fields."""


def field(line, first, last):
    return line[first - 1:last]


def leading_number(text):
    """Kalviro's reading of a number at the start of a text (0 when none)."""
    text = text.lstrip(" \t")
    i = 0
    number = ""
    if i < len(text) and text[i] in "+-":
        number += text[i]
        i += 1
    digits = False
    while i < len(text) and text[i].isdigit():
        number += text[i]
        i += 1
        digits = True
    if i < len(text) and text[i] == ".":
        number += "."
        i += 1
        while i < len(text) and text[i].isdigit():
            number += text[i]
            i += 1
            digits = True
    if not digits:
        return 0.0
    if i < len(text) and text[i] in "EeDd":
        j = i + 1
        exponent = "e"
        if j < len(text) and text[j] in "+-":
            exponent += text[j]
            j += 1
        start = j
        while j < len(text) and text[j].isdigit():
            exponent += text[j]
            j += 1
        if j > start:
            number += exponent
    value = float(number)
    return value if math.isfinite(value) else 0.0


def assumed_point_with_exponent(line, first):
    text = field(line, first, first + 7).ljust(8)
    if text[:6] == "      ":
        return 0.0
    value = leading_number(("." + text[1:6] + "E" + text[6:8]).replace(" ", "0"))
    return -value if text[0] == "-" else value


def reference_satellite(model, line1, line2):
    bstar = assumed_point_with_exponent(line1, 54)
    if abs(bstar) >= 0.02:
        bstar = 0.0015
    eccentricity = leading_number("." + field(line2, 27, 33))
    if eccentricity == 0.0:
        eccentricity = 1e-07
    satrec = Record()
    model["sgp4init"](
        wgs72old, "i", int(leading_number(field(line1, 3, 7))), 0.0, bstar, 0.0, 0.0,
        eccentricity,
        leading_number(field(line2, 35, 42)) * DEG_TO_RAD,
        leading_number(field(line2, 9, 16)) * DEG_TO_RAD,
        leading_number(field(line2, 44, 51)) * DEG_TO_RAD,
        leading_number(field(line2, 53, 63)) * REV_PER_DAY_TO_RAD_PER_MIN,
        leading_number(field(line2, 18, 25)) * DEG_TO_RAD,
        satrec)
    return satrec


def propagate(model, satrec, minutes):
    """(position, velocity), or None where the reference model fails.
    Error 6 (below the surface) still gives the model's values, as ours does."""
    r, v = model["sgp4"](satrec, minutes)
    if satrec.error not in (0, 6) or any(math.isnan(x) for x in r):
        return None
    return r, v


def verification_sets():
    sets = []
    with open(VERIFICATION_TLE) as f:
        lines = [line.rstrip("\n") for line in f if line[:2] in ("1 ", "2 ")]
    for line1, line2 in zip(lines[0::2], lines[1::2]):
        start, stop, step = (float(x) for x in line2[69:].split())
        times = []
        t = start
        while t <= stop + 1e-9:
            times.append(t)
            t += step
        if times[-1] != stop:
            times.append(stop)
        sets.append((field(line1, 3, 7).strip(), line1[:69], line2[:69], times))
    return sets


def catalogue_sets():
    sets = []
    name = line1 = None
    with open(GPREDICT_CATALOGUE) as f:
        for raw in f:
            line = raw.rstrip("\r\n")
            if line.startswith("NAME="):
                name = line[5:]
            elif line.startswith("TLE1="):
                line1 = line[5:]
            elif line.startswith("TLE2=") and name is not None and line1 is not None:
                sets.append((name, line1, line[5:]))
                name = line1 = None
    return sets


def write_fixture(path, header, records):
    """records: (label, line1, line2, [(minutes, result or None)])"""
    with open(path, "w") as out:
        for line in header:
            out.write("# " + line + "\n")
        for label, line1, line2, rows in records:
            out.write("SET " + label + "\n" + line1 + "\n" + line2 + "\n")
            for minutes, result in rows:
                if result is None:
                    out.write("%.10g error\n" % minutes)
                else:
                    r, v = result
                    out.write("%.10g %s\n" % (minutes, " ".join("%.17g" % x for x in (*r, *v))))
        out.write("END\n")


HEADER = [
    "Positions (km) and velocities (km/s) in the model's inertial frame.",
    "Made by tools/references/make_sgp4_reference.py from Debian's python3-sgp4 2.15",
    "(old WGS-72 constants) with the program's departures emulated; see the script.",
    "Rows: minutes since epoch, x y z vx vy vz, or 'error' where the reference fails.",
]


def make_fixtures(model):
    records = []
    for label, line1, line2, times in verification_sets():
        satrec = reference_satellite(model, line1, line2)
        records.append((label, line1, line2, [(t, propagate(model, satrec, t)) for t in times]))
    write_fixture(os.path.join(FIXTURES, "sgp4_verification.txt"),
                  HEADER + ["Sets and times: SGP4-VER.TLE shipped with the package."], records)

    records = []
    for name, line1, line2 in catalogue_sets():
        satrec = reference_satellite(model, line1, line2)
        pick = random.Random(line1)  # the same times on every run
        times = [round(pick.uniform(-1440.0, 0.0), 3), round(pick.uniform(0.0, 1440.0), 3),
                 round(pick.uniform(1440.0, 4320.0), 3), 4320.0]
        records.append((name, line1, line2, [(t, propagate(model, satrec, t)) for t in times]))
    write_fixture(os.path.join(FIXTURES, "sgp4_catalogue.txt"),
                  HEADER + ["Sets: gpredict's satellites.dat (Debian package gpredict), four times",
                            "each between -1 and +3 days around the epoch."], records)
    print("fixtures written to", FIXTURES)


def epoch_minus_one_day(line1):
    """UTC text of the epoch minus one day, exact to the set's 8 decimals."""
    yy = int(field(line1, 19, 20))
    year = 1900 + yy if yy >= 50 else 2000 + yy
    day_text = field(line1, 21, 32).strip()
    whole, _, fraction = day_text.partition(".")
    fraction = (fraction + "00000000")[:8]
    microseconds = int(fraction) * 864  # 1e-8 day = 864 microseconds
    import datetime
    instant = (datetime.datetime(year, 1, 1) + datetime.timedelta(days=int(whole) - 2)
               + datetime.timedelta(microseconds=microseconds))
    return instant.strftime("%Y-%m-%d %H:%M:%S.%f")


def compare(model, binary):
    """Every set, -1 to +3 days at 10-minute steps, through the program's
    ephemeris command. Also reports, for information, how far the program is
    from the unmodified model (Satrec, WGS-72 old) on the near-earth sets."""
    import tempfile
    from sgp4.api import Satrec, WGS72OLD
    step_min = 10.0
    count = int(5760 / step_min) + 1
    groups = [("verification", [(label, l1, l2) for label, l1, l2, _ in verification_sets()]),
              ("gpredict catalogue", catalogue_sets())]
    with tempfile.TemporaryDirectory() as tmp:
        for group, sets in groups:
            worst_r = worst_v = worst_stock = 0.0
            worst_label = stock_label = ""
            compared = failed_points = stopped = 0
            for index, (label, line1, line2) in enumerate(sets):
                tle = os.path.join(tmp, "set.tle")
                with open(tle, "w") as f:
                    f.write("SET%d\r\n%s\r\n%s\r\n" % (index, line1, line2))
                run = subprocess.run([os.path.abspath(binary), "ephemeris", "--tle", tle, "--sat", "SET%d" % index,
                                      "--start", epoch_minus_one_day(line1), "--step", str(step_min * 60),
                                      "--count", str(count)], capture_output=True, text=True, cwd=tmp)
                rows = run.stdout.splitlines()[1:]
                if run.returncode != 0:
                    # The lines before the model gave up still count.
                    stopped += 1
                    print("ephemeris stopped for", label, run.stderr.strip().splitlines()[-1], file=sys.stderr)
                satrec = reference_satellite(model, line1, line2)
                stock = Satrec.twoline2rv(line1, line2, WGS72OLD)
                near_earth = 2 * math.pi / stock.no_kozai < 225.0
                for k, row in enumerate(rows):
                    minutes = -1440.0 + k * step_min
                    cells = row.split(",")
                    expected = propagate(model, satrec, minutes)
                    if expected is None:
                        failed_points += 1
                        continue
                    ours = [float(x) for x in cells[2:8]]
                    dr = math.dist(ours[:3], expected[0])
                    compared += 1
                    if dr > worst_r:
                        worst_r, worst_label = dr, "%s at %+.0f min" % (label, minutes)
                    worst_v = max(worst_v, math.dist(ours[3:], expected[1]))
                    error, r, _ = stock.sgp4_tsince(minutes)
                    if near_earth and error == 0:
                        d = math.dist(ours[:3], r)
                        if d > worst_stock:
                            worst_stock, stock_label = d, "%s at %+.0f min" % (label, minutes)
            print("%s: %d sets, %d points compared, %d reference failures skipped, %d sets stopped early"
                  % (group, len(sets), compared, failed_points, stopped))
            print("  largest position difference: %.3g mm (%s)" % (worst_r * 1e6, worst_label))
            print("  largest velocity difference: %.3g mm/s" % (worst_v * 1e6))
            print("  for information, against the unmodified model (near-earth sets): %.3g m (%s)"
                  % (worst_stock * 1e3, stock_label))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--compare", metavar="KALVIRO", help="program to compare in full")
    args = parser.parse_args()
    model = patched_model()
    if args.compare:
        compare(model, args.compare)
    else:
        make_fixtures(model)


if __name__ == "__main__":
    main()
