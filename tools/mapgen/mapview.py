#!/usr/bin/python3
"""Renders map database sets the way the tracking display draws them (VGA,
640 x 480), to judge the generated sets by eye.

    /usr/bin/python3 tools/mapgen/mapview.py [--data DIR] [--out DIR]

Writes one PNG per view in VIEWS to docs/maps/ (default). Rectangular views
follow the display's rules: the set chosen by the view's half-height, segments
skipped by their latitude bounds, lines across the window's seam split at both
edges, lakes and rivers left off the world map. Globe views use the .XYZ file.
"""

import argparse
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import map_files  # noqa: E402
from png_canvas import Canvas  # noqa: E402

COAST_RECORDS = 552
COAST_COLOUR = 3    # cyan
INLAND_COLOUR = 9   # light blue
FRAME_COLOUR = 9
GRID_COLOUR = 1

MAP_HEIGHT_PX = 398  # H on VGA: 2 x map half-height - 2
SEAM_STEP = 8000     # a step this wide (map units) crosses the window's seam

# VGA globe constants: viewport (1, 1)-(478, 478), window x -110..110, y 110..-110.
GLOBE_KX = 2.1628959
GLOBE_KY = 2.1628959
GLOBE_KY0 = 111

# (file name, kind, parameters)
VIEWS = [
    ("world-earth4.png", "rect", dict(window=(-10800, 10800, -5100, 5100), measure=5400, inland=False)),
    ("world-pacific-earth4.png", "rect", dict(window=(0, 21600, -5100, 5100), measure=5400, inland=False,
                                              pacific=True)),
    ("zoom1800-europe-earth3.png", "zoom", dict(centre=(900, 2700), half=1800)),
    ("zoom1125-north-america-earth2.png", "zoom", dict(centre=(-5100, 2700), half=1125)),
    ("zoom900-southeast-asia-earth1.png", "zoom", dict(centre=(6600, 600), half=900)),
    ("zoom450-aegean-earth1.png", "zoom", dict(centre=(1500, 2280), half=450)),
    ("zoom675-bering-pacific-earth1.png", "zoom", dict(centre=(10800, 3900), half=675, pacific=True)),
    ("globe100-atlantic-earth4.png", "globe", dict(centre=(-30.0, 20.0), radius=100)),
    ("globe200-pacific-earth3.png", "globe", dict(centre=(-170.0, 40.0), radius=200)),
    ("globe500-europe-earth2.png", "globe", dict(centre=(10.0, 50.0), radius=500)),
    ("globe2000-denmark-earth1.png", "globe", dict(centre=(10.5, 56.0), radius=2000)),
]


def rect_set_name(measure):
    if measure <= 900:
        return "EARTH1"
    if measure <= 1350:
        return "EARTH2"
    if measure <= 1800:
        return "EARTH3"
    return "EARTH4"


def globe_set_name(radius):
    if radius >= 2000:
        return "EARTH1"
    if radius >= 500:
        return "EARTH2"
    if radius < 150:
        return "EARTH4"
    return "EARTH3"


def zoom_window(cx, cy, h):
    ymin, ymax = cy - h, cy + h
    if ymin < -5400:
        ymin, ymax = -5400, 2 * h - 5400
    if ymax > 5400:
        ymin, ymax = 5400 - 2 * h, 5400
    return (cx - 2 * h, cx + 2 * h, ymin, ymax)


def load_set(data_dir, name):
    def read(ext):
        with open(os.path.join(data_dir, name + ext), "rb") as f:
            return f.read()
    records, segments = map_files.decode_set(read(".MCX"), read(".MCP"))
    return records, segments, map_files.decode_globe(read(".XYZ"))


def draw_rect(canvas, data_dir, window, measure, inland=True, pacific=False):
    xmin, xmax, ymin, ymax = window
    records, segments, _ = load_set(data_dir, rect_set_name(measure))
    height = MAP_HEIGHT_PX

    def pixel(x, y):
        return (1 + 638 * (x - xmin) / (xmax - xmin), height - height * (y - ymin) / (ymax - ymin) + 1)

    canvas.clip = (1, 1, 638, height)
    for lat in range(-4800, 4801, 600):
        if ymin <= lat <= ymax:
            canvas.line(*pixel(xmin, lat), *pixel(xmax, lat), GRID_COLOUR)
    for lon in range(-10800 if not pacific else 0, 21601, 1800):
        if xmin <= lon <= xmax:
            canvas.line(*pixel(lon, ymin), *pixel(lon, ymax), GRID_COLOUR)
    count = len(segments) if inland else COAST_RECORDS
    for number in range(count):
        first, n, west, east, north, south = records[number]
        if north < ymin or south > ymax:
            continue
        colour = COAST_COLOUR if number < COAST_RECORDS else INLAND_COLOUR
        points = [((x + 21600 if pacific and x < 0 else x), y) for x, y in segments[number]]
        if len(points) == 1:
            px, py = pixel(*points[0])
            canvas.plot(int(round(px)), int(round(py)), colour)
            continue
        for p, q in zip(points, points[1:]):
            if abs(p[0] - q[0]) < SEAM_STEP:
                canvas.line(*pixel(*p), *pixel(*q), colour)
                continue
            # across the seam: the crossing latitude on the wrapped-round step
            if q[0] < p[0]:
                before, after = xmax - p[0], q[0] - xmin
                edge_p, edge_q = xmax, xmin
            else:
                before, after = p[0] - xmin, xmax - q[0]
                edge_p, edge_q = xmin, xmax
            span = before + after
            y_cross = p[1] + (q[1] - p[1]) * before / span if span else p[1]
            canvas.line(*pixel(*p), *pixel(edge_p, y_cross), colour)
            canvas.line(*pixel(edge_q, y_cross), *pixel(*q), colour)
    canvas.clip = (0, 0, canvas.width - 1, canvas.height - 1)
    canvas.rectangle(0, 0, 639, height + 1, FRAME_COLOUR)


def draw_globe(canvas, data_dir, centre, radius):
    lon_c, lat_c = (math.radians(v) for v in centre)
    records, _, globe = load_set(data_dir, globe_set_name(radius))
    cl, sl = math.cos(-lon_c), math.sin(-lon_c)
    cp, sp = math.cos(-lat_c), math.sin(-lat_c)

    def project(x, y, z):
        u = x * cl - y * sl
        gx = radius * (y * cl + x * sl)
        depth = u * cp - z * sp
        gy = radius * (u * sp + z * cp)
        return (gx + 111) * GLOBE_KX, (GLOBE_KY0 - gy) * GLOBE_KY, depth

    canvas.clip = (1, 1, 478, 478)
    steps = 360
    outline = [((radius * math.cos(2 * math.pi * i / steps) + 111) * GLOBE_KX,
                (GLOBE_KY0 - radius * math.sin(2 * math.pi * i / steps)) * GLOBE_KY) for i in range(steps + 1)]
    for a, b in zip(outline, outline[1:]):
        canvas.line(*a, *b, GRID_COLOUR)
    band = 9000.0 / radius
    lat_c_deg = centre[1]
    for number, (first, n, west, east, north, south) in enumerate(records):
        if radius > 200 and (north / 60.0 < lat_c_deg - band or south / 60.0 > lat_c_deg + band):
            continue
        colour = COAST_COLOUR if number < COAST_RECORDS else INLAND_COLOUR
        pts = [project(*(v / 10000.0 for v in globe[r - 1])) for r in range(first, first + n)]
        if len(pts) == 1:
            if pts[0][2] >= 0:
                canvas.plot(int(pts[0][0] + 0.5), int(pts[0][1] + 0.5), colour)
            continue
        for p, q in zip(pts, pts[1:]):
            if q[2] >= 0:
                canvas.line(p[0], p[1], q[0], q[1], colour)
    canvas.clip = (0, 0, canvas.width - 1, canvas.height - 1)
    canvas.rectangle(0, 0, 479, 479, FRAME_COLOUR)


def render(kind, params, data_dir):
    """PNG of one view: the map area only (640 x 400 rectangular, 480 x 480 globe)."""
    if kind == "rect":
        canvas = Canvas(640, MAP_HEIGHT_PX + 2)
        draw_rect(canvas, data_dir, **params)
    elif kind == "zoom":
        canvas = Canvas(640, MAP_HEIGHT_PX + 2)
        cx, cy = params["centre"]
        draw_rect(canvas, data_dir, zoom_window(cx, cy, params["half"]), params["half"],
                  pacific=params.get("pacific", False))
    else:
        canvas = Canvas(480, 480)
        draw_globe(canvas, data_dir, params["centre"], params["radius"])
    return canvas.png()


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--data", default=os.path.join(here, "..", "..", "data"))
    parser.add_argument("--out", default=os.path.join(here, "..", "..", "docs", "maps"))
    parser.add_argument("--only", help="render only views whose file name contains this text")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, kind, params in VIEWS:
        if args.only and args.only not in name:
            continue
        with open(os.path.join(args.out, name), "wb") as f:
            f.write(render(kind, params, args.data))
        print(name)


if __name__ == "__main__":
    main()
