#!/usr/bin/python3
"""Checks the rectangular map pictures of docs/maps/ against geography known
apart from the bundled map data: grid lines must sit where the map window and
the pixel formula put every 10 degrees of latitude and 30 of longitude (world
maps), and a coastline pixel (cyan) must lie near each of a few capes taken
from an atlas (all maps; zoom maps are centred on the icon's point).

Usage: /usr/bin/python3 tools/references/check_map_coasts.py [docs/maps]
"""
import sys
from pathlib import Path

from PIL import Image

MAPS = Path(sys.argv[1] if len(sys.argv) > 1 else "docs/maps")
GRID = {(0, 0, 170), (85, 85, 255)}
COAST = (0, 170, 170)
WORLD_CAPES = [("Cape of Good Hope", 18.47, -34.36), ("Cape Horn", -67.27, -55.98),
               ("Strait of Gibraltar", -5.6, 36.0), ("Florida Keys", -80.9, 25.1),
               ("Cape York", 142.5, -10.7), ("Dondra Head, Sri Lanka", 80.6, 5.9),
               ("Cape Farewell, Greenland", -43.9, 59.8), ("South East Cape, Tasmania", 146.8, -43.6),
               ("Ras Hafun, Somalia", 51.4, 10.4), ("Cape Prince of Wales", -168.1, 65.6)]
ZOOM_CAPES = {
    "rect-zoom450-vga": [("Land's End", -5.71, 50.07), ("Pointe de Barfleur", -1.27, 49.70),
                         ("Cap Gris-Nez", 1.58, 50.87), ("Den Helder", 4.75, 52.96)],
    "rect-zoom1125-vga": [("Cape Mendocino", -124.41, 40.44), ("Point Conception", -120.47, 34.45),
                          ("Cape Hatteras", -75.53, 35.25), ("Cape San Lucas", -109.91, 22.88)],
    "rect-zoom2700-vga": [("Cape York", 142.5, -10.7), ("Steep Point", 113.15, -26.15),
                          ("Cape Leeuwin", 115.14, -34.37), ("South East Cape", 146.8, -43.6)],
    "rect-zoom450-ega": [("Cape Sounion", 24.03, 37.65), ("Cape Maleas", 23.2, 36.44),
                         ("Cape Baba", 26.08, 39.48), ("Cape Sidero, Crete", 26.31, 35.31)],
    "rect-zoom1125-ega": [("Cape Kolka", 22.6, 57.76), ("Hel Peninsula tip", 18.8, 54.6),
                          ("Hanko", 22.95, 59.82), ("Nordkapp", 25.78, 71.17)],
    "rect-zoom2700-ega": [("Cabo Branco", -34.8, -7.15), ("Punta Parinas", -81.33, -4.68),
                          ("Cape Horn", -67.27, -55.98), ("Cabo Frio", -42.0, -22.88)],
}
failures = []


def to_pixel(lat, lon, window, h, pacific):
    """The map's stated pixel formula: window in arc minutes, H map rows."""
    xmin, xmax, ymin, ymax = window
    if pacific and lon < 0:
        lon += 360
    return (1 + 638 * (60 * lon - xmin) / (xmax - xmin),
            h - h * (60 * lat - ymin) / (ymax - ymin) + 1)


def nearest_coast(im, x, y, h, reach=12):
    best = 99.0
    for xx in range(max(0, int(x) - reach), min(640, int(x) + reach + 1)):
        for yy in range(max(0, int(y) - reach), min(h + 1, int(y) + reach + 1)):
            if im.getpixel((xx, yy)) == COAST:
                best = min(best, ((xx - x) ** 2 + (yy - y) ** 2) ** 0.5)
    return best


def grid_lines(im, h, along_x):
    n, m = (h + 1, 640) if along_x else (639, h + 1)
    return [i for i in range(1, n) if sum(
        1 for j in range(m) if im.getpixel((j, i) if along_x else (i, j)) in GRID) > m // 2]


def check(name, window, h, pacific, capes, limit, grid=False):
    im = Image.open(MAPS / f"{name}.png").convert("RGB")
    if grid:
        rows, cols = grid_lines(im, h, True), grid_lines(im, h, False)
        want_rows = [round(to_pixel(lat, 0, window, h, pacific)[1]) for lat in range(-80, 81, 10)]
        lons = range(-150, 151, 30) if not pacific else list(range(30, 180, 30)) + list(range(-180, -29, 30))
        want_cols = [round(to_pixel(0, lon, window, h, pacific)[0]) for lon in lons]
        for want, got, what in ((want_rows, rows, "rows"), (want_cols, cols, "columns")):
            if any(min(abs(w - g) for g in got) > 1 for w in want):
                failures.append(f"{name}: grid {what} {got} not at {want}")
    worst = (0.0, "")
    for cape, lon, lat in capes:
        x, y = to_pixel(lat, lon, window, h, pacific)
        d = nearest_coast(im, x, y, h)
        worst = max(worst, (d, cape))
        if d > limit:
            failures.append(f"{name}: no coast within {limit} px of {cape} ({x:.0f},{y:.0f})")
    print(f"{name}: {len(capes)} capes, farthest coast {worst[0]:.1f} px ({worst[1]})")


def zoom(name, lon, lat, half, h):
    cx, cy = lon * 60, lat * 60
    check(name, (cx - 2 * half, cx + 2 * half, cy - half, cy + half), h, False, ZOOM_CAPES[name], 6)


VGA, EGA = 398, 278
check("rect-world-atlantic-vga", (-10800, 10800, -5100, 5100), VGA, False, WORLD_CAPES, 3, True)
check("rect-world-pacific-vga", (0, 21600, -5100, 5100), VGA, True, WORLD_CAPES, 3, True)
check("rect-world-atlantic-ega", (-10800, 10800, -5100, 5100), EGA, False, WORLD_CAPES, 3, True)
check("rect-quadrant4-vga", (-5400, 5400, -300, 5100), VGA, False, WORLD_CAPES[2:4] + WORLD_CAPES[6:7], 3)
zoom("rect-zoom450-vga", 5, 51, 450, VGA)
zoom("rect-zoom1125-vga", -106, 41, 1125, VGA)
zoom("rect-zoom2700-vga", 140, -30, 2700, VGA)
zoom("rect-zoom450-ega", 25, 38, 450, EGA)
zoom("rect-zoom1125-ega", 30, 55, 1125, EGA)
zoom("rect-zoom2700-ega", -60, -20, 2700, EGA)
for line in failures:
    print(line)
print("FAILED" if failures else "all OK")
sys.exit(1 if failures else 0)
