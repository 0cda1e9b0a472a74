#!/usr/bin/python3
"""Draws the features label file the way the program's rectangular maps show
it (map font, dots, colours, thresholds) over GMT's crude coastlines, to judge
by eye whether a map holds a readable number of labels. Needs python3-pil and gmt.

Usage: preview_features.py KALVIRO.LOC OUTPUT.png world
       preview_features.py KALVIRO.LOC OUTPUT.png quadrant N        (1..12)
       preview_features.py KALVIRO.LOC OUTPUT.png zoom LAT LON HALF_HEIGHT_ARCMIN
"""
import csv
import subprocess
import sys
import tempfile

from PIL import Image, ImageDraw

H = 278  # EGA map height
PALETTE = [(0, 0, 0), (0, 0, 170), (0, 170, 0), (0, 170, 170), (170, 0, 0), (170, 0, 170),
           (170, 85, 0), (170, 170, 170), (85, 85, 85), (85, 85, 255), (85, 255, 85),
           (85, 255, 255), (255, 85, 85), (255, 85, 255), (255, 255, 85), (255, 255, 255)]
GLYPHS = {  # the program's map font, 8 x 5, most significant bit leftmost
    "0": "7EC3C3C37E", "1": "3878181818", "2": "FE037EC0FF", "3": "FE037E03FE", "4": "C6C6FF0606",
    "5": "FFC0FE03FE", "6": "3060FEC37E", "7": "FF03060C18", "8": "7EC37EC37E", "9": "7EC37F060C",
    ".": "0000000060", "-": "00003E0000", ",": "0000180810", "A": "7EC3FFC3C3", "B": "FEC3FEC3FE",
    "C": "7FC0C0C07F", "D": "FEC3C3C3FE", "E": "FFC0F8C0FE", "F": "FFC0F8C0C0", "G": "7EC0C7C37E",
    "H": "C3C3FFC3C3", "I": "7C1818187C", "J": "030303C37E", "K": "C3C6FCC6C3", "L": "C0C0C0C0FF",
    "M": "C3E7DBC3C3", "N": "C3F3DBCFC3", "O": "7EC3C3C37E", "P": "FEC3FEC0C0", "Q": "7EC3DBCF7E",
    "R": "FEC3FECCC7", "S": "7FC07E03FE", "T": "FF18181818", "U": "C3C3C3C37E", "V": "C3C3666618",
    "W": "C3DBDBDBFF", "X": "C3661866C3", "Y": "C3663C1818", "Z": "FF063860FF"}


def window(args):
    if args[0] == "world":
        return -10800, 10800, -5100, 5100, 50
    if args[0] == "quadrant":
        n = int(args[1])
        x0 = {0: 10800, 1: -5400, 2: 0, 3: 5400}[(n - 1) // 3]
        y0, y1 = [(-300, 5100), (-2700, 2700), (-5100, 300)][(n - 1) % 3]
        return x0, x0 + 10800, y0, y1, 100
    lat, lon, h = float(args[1]), float(args[2]), int(args[3])
    cx, cy = round(lon * 60), round(lat * 60)
    return cx - 2 * h, cx + 2 * h, cy - h, cy + h, round(270000 / h)


def main(argv):
    xmin, xmax, ymin, ymax, threshold = window(argv[3:])
    pacific = xmax > 10800

    def to_px(lat, lon):
        if pacific and lon < 0:
            lon += 360
        return (round(1 + 638 * (60 * lon - xmin) / (xmax - xmin)),
                round(H - H * (60 * lat - ymin) / (ymax - ymin) + 1))

    img = Image.new("RGB", (640, H + 2))
    draw = ImageDraw.Draw(img)
    with tempfile.TemporaryDirectory() as tmp:  # gmt leaves its history file there
        coast = subprocess.run(["gmt", "coast", "-Rd", "-Dc", "-W", "-M"], capture_output=True,
                               text=True, check=True, cwd=tmp).stdout
    prev = None
    for line in coast.splitlines():
        if line.startswith(">"):
            prev = None
            continue
        lon, lat = map(float, line.split()[:2])
        lon = (lon + 180) % 360 - 180
        p = to_px(lat, lon)
        if prev and abs(prev[0] - p[0]) < 300:
            draw.line([prev, p], fill=PALETTE[3])
        prev = p
    shown = 0
    for name, lon, lat, code, importance in csv.reader(open(argv[1])):
        if threshold < int(importance):
            continue
        x, y = to_px(float(lat), float(lon))
        if not (0 < x < 639 and 0 < y < H - 1):
            continue
        code = int(code)
        shown += 1
        if code > 0:
            draw.ellipse([x - 2, y - 2, x + 2, y + 2], outline=PALETTE[12])
            y -= 10
        start = x - 5 * len(name) + 1
        for i, ch in enumerate(name.upper()):
            rows = GLYPHS.get(ch)
            for r in range(5) if rows else ():
                bits = int(rows[2 * r:2 * r + 2], 16)
                for c in range(8):
                    if bits & (0x80 >> c):
                        img.putpixel((min(639, max(0, start + 10 * i + c)),
                                      min(H + 1, max(0, y + r + (2 if ch == "," else 0)))),
                                     PALETTE[abs(code)])
    draw.rectangle([1, 1, 638, H], outline=PALETTE[9])
    img.save(argv[2])
    print(f"{shown} labels")


if __name__ == "__main__":
    main(sys.argv)
