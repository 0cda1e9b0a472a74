#!/usr/bin/env python3
"""Checks four tracking-panel goldens cell by cell: every text the layout
tables put at a fixed row and column, with the fixture's values (see
tests/display/panel_fixture.h) formatted here by picture rules of our own.

Usage: python3 tools/references/check_panel_layout.py [tests/display/golden]
"""
import sys
from pathlib import Path

GOLDEN = Path(sys.argv[1] if len(sys.argv) > 1 else "tests/display/golden")
failures = []


def pic(value, width, decimals):
    """A '#' picture: rounded, right-aligned, '%' + the number when too wide."""
    text = f"{value:.{decimals}f}"
    return text.rjust(width) if len(text) <= width else "%" + text


def countdown(s):
    if s > 59940 or s < 0:
        return " " * 6
    r = int(s + 0.5)
    return f"{r // 60:3d}:{r % 60:02d}"


def check(name, expected, big_clock_rows=()):
    lines = (GOLDEN / f"{name}.txt").read_text(encoding="utf-8").split("\n")
    screen = [line.ljust(80) for line in lines] + [" " * 80] * 60
    used = set()
    for row, col, text in expected:
        got = screen[row - 1][col - 1:col - 1 + len(text)]
        if got != text:
            failures.append(f"{name}: row {row} col {col}: want {text!r} got {got!r}")
        used.add(row)
    for row in big_clock_rows:  # large digits: "HH:MM" from column 64, nothing left of it
        if screen[row - 1][:63].strip() or not screen[row - 1][63:76].strip():
            failures.append(f"{name}: row {row}: large digits not in columns 64-76")
        used.add(row)
    for row, line in enumerate(screen[:30], 1):
        if row not in used and line.strip():
            failures.append(f"{name}: row {row} not expected: {line.rstrip()!r}")


# fixture values
HOME, REL1, REL2, SUN = (125.4, 59.6), (300.0, 900.0), (2000.0, 700.0), (1500.0, 4000.0)
ORBIT = int(12345.678 * 100) / 100
RANGE_NM = 1234.5 * 0.5399568034557235
LAT = pic(-33.87, 8, 2) + "°S"
LON = pic(-105.5, 8, 2) + "°W"
RNG = pic(RANGE_NM, 9, 2) + " nm"
ALT = "   " + pic(12.3, 6, 2) + "°"
AZM = "   " + pic(245.6, 6, 2) + "°"


def marker(pair):
    return "*" if pair[0] > pair[1] else " "


def world_panel():
    p = 26
    return [
        (2, 2, "(x10)"),
        (p - 3, 53, marker(REL1) + "TDRE AOS/LOS"), (p - 3, 67, countdown(REL1[0])), (p - 3, 74, countdown(REL1[1])),
        (p - 2, 53, marker(REL2) + "TDRW AOS/LOS"), (p - 2, 67, countdown(REL2[0])), (p - 2, 74, countdown(REL2[1])),
        (p - 1, 53, marker(SUN) + "SUN  AOS/LOS"), (p - 1, 67, countdown(SUN[0])), (p - 1, 74, countdown(SUN[1])),
        # node lines: orbit "##### ", longitude "####.##° ", day "####/", time (64800.4 s)
        (p - 2, 1, " Asc Node: " + pic(12345, 5, 0) + " " + pic(-112.25, 7, 2) + "° " + "   0/" + "18:00:00"),
        (p - 1, 1, " Dsc Node: "),
        (p, 1, " NORAD 25544"), (p, 15, "ISS (ZARYA)"), (p, 42, "T+Epoch:"),
        (p, 50, "   0/18:00:00"),  # 18 h after the epoch
        (p, 66, marker(HOME)), (p, 67, countdown(HOME[0])), (p, 74, countdown(HOME[1])),
        (p + 1, 1, " Orbit:"), (p + 1, 10, "VIS"), (p + 1, 17, pic(51.6416, 8, 4) + "°"),
        (p + 1, 27, pic(225.3, 9, 2) + " nm"), (p + 1, 42, "Orbit #:"),
        (p + 1, 52, pic(ORBIT, 8, 2) + "  ☼"), (p + 1, 64, "Rng:"), (p + 1, 68, RNG),
        (p + 2, 1, " Epoch:"), (p + 2, 15, "12/22/2026  18:00:00 UTC"), (p + 2, 42, "Latitude:"),
        (p + 2, 52, LAT), (p + 2, 64, "Alt:"), (p + 2, 68, ALT),
        (p + 3, 1, " UTC/GMT:"), (p + 3, 15, "12/23/2026"), (p + 3, 27, "12:00:00 UTC"),
        (p + 3, 42, "Longitude:"), (p + 3, 52, LON), (p + 3, 64, "Azm:"), (p + 3, 68, AZM),
        (p + 4, 2, "Local Time:"), (p + 4, 15, "12/23/2026"), (p + 4, 27, "05:00:00"), (p + 4, 35, " MST"),
        (p + 4, 42, "Location:  Corvin Ridge, CA"),
    ]


def world_help():
    p = 26
    rows = [" F1=Resume Data   F6=Pause (+,-)    TAB=Auto Maps On/Off  L=Location Maps",
            " F2=Select Clock  F7=Circle of Vis    W=World Maps        T=Tracking Maps",
            " F3=Printer Log                       Q=Quadrant Maps     M=Motion Map",
            " F4=Time Step     F9=Units (nm/km)    Z=Zoom Maps:        O=Orthographic",
            " F5=MET/T+Epoch  F10=Sat Coordinates    Home,PgUp,PgDn"]
    return [(1, 60, "KALVIRO Version 9415")] + [(p + i, 1, t) for i, t in enumerate(rows)]


def globe_top():
    return [(1, 62, "ISS (ZARYA)"), (2, 62, "NORAD #25544"), (3, 62, "File:  STATIONS.TXT"),
            (4, 67, "12/23/2026"), (5, 69, "12:00:00 UTC"), (6, 67, "12/23/2026"),
            (7, 69, "05:00:00 MST"), (8, 62, "     0/18:00:00 T+E")]


def globe_panel():
    return globe_top() + [
        (9, 62, "Incl:"), (9, 68, pic(51.6416, 8, 4) + "°"), (9, 78, "VIS"),
        (10, 62, "Orbit:"), (10, 69, pic(ORBIT, 8, 2) + "  ☼"),
        (11, 68, pic(225.3, 9, 2) + " nm"),
        (12, 62, "Lat:"), (12, 69, LAT), (13, 62, "Lon:"), (13, 69, LON),
        (14, 62, "Rng:"), (14, 68, RNG), (15, 62, "Alt:"), (15, 68, ALT), (16, 62, "Azm:"), (16, 68, AZM),
        (17, 62, "Corvin Ridge, CA".ljust(19)), (18, 71, "AOS    LOS"),
        (19, 62, marker(HOME) + "STN"), (19, 68, countdown(HOME[0])), (19, 75, countdown(HOME[1])),
        (20, 62, marker(REL1) + "TDRE"), (20, 68, countdown(REL1[0])), (20, 75, countdown(REL1[1])),
        (21, 62, " TDRW "), (21, 68, " " * 13),  # no countdowns set for the second relay here
        (22, 62, marker(SUN) + "SUN"), (22, 68, countdown(SUN[0])), (22, 75, countdown(SUN[1])),
        (24, 62, "Grid " + pic(10.0, 4, 1) + "°" + " MAG " + pic(150, 4, 0)),
        (25, 62, "EARTH3" + "      " + pic(1.25, 7, 2)),
        (29, 78, "MST"),  # the large local clock's zone label (globe radius above 100)
    ]


def globe_help():
    rows = ["F1 = Resume Data", "F2 = Select Clock", "F3 = Printer Log", "F4 = Time Step",
            "F5 = MET/T+Epoch", "F6 = Pause (+/-)", "F7 = Circle of Vis", "F8 = FRQ : AOS/LOS",
            "F9 = Units (nm/km)", "F10= Sat Coords", "W = World Maps", "L = Location Maps",
            "T = Tracking Maps", "M = Motion Map", "Change Zoom:", "Home,End,PgUp,PgDn",
            "ENTER = Main Menu"]
    return globe_top() + [(9 + i, 62, t) for i, t in enumerate(rows)] + [(29, 78, "UTC")]


check("vga_world_panel", world_panel())
check("vga_world_help", world_help())
check("vga_globe_panel", globe_panel(), (28, 29, 30))
check("vga_globe_help", globe_help(), (28, 29, 30))
for line in failures:
    print(line)
print("checked", "FAILED" if failures else "all OK")
sys.exit(1 if failures else 0)
