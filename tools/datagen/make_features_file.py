#!/usr/bin/python3
"""Writes the bundled map features label file.

Usage: make_features_file.py MAP_REGIONS_CSV CITYPLACEMARKS_CACHE ELEVPLACEMARKS_CACHE
                             OTHERPLACEMARKS_CACHE OUTPUT

Record: "name", longitude, latitude, colour code, importance. The program draws
a record on a rectangular map when the map's threshold is at least the record's
importance: 50 on the world map, 100 on the quadrant maps, 270000 / zoom
half-height on the zoom maps (100, 150, 200, 240, 300, 400, 600 for the zoom
steps 2700 ... 450 arc-minutes). A positive code draws a dot and the name above
it, a negative one only the name, in colour |code|.

Importance is chosen here by placing labels in order of the widest map each may
appear on, then of rank (oceans, seas, regions, peaks, then places by
population): a candidate gets the threshold of
the widest map on which its label (in the program's 10-pixel map font) and dot
fit without touching a label already placed there or on any closer map, so each
map shows as many labels as it can hold readably and no more.
"""
import csv
import sys
from dataclasses import dataclass

from ascii_names import ascii_name, number_text
from placemark_cache import read_placemarks

MAP_WIDTH_PX = 638     # map viewport width
MAP_HEIGHT_PX = 278    # EGA map height, the tightest of the adapters
GLYPH_STEP_PX = 10     # map font advance per character
GAP_X_PX = 8           # clear space kept left and right of every label
GAP_Y_PX = 6           # and above and below it

# (threshold, degrees of longitude, degrees of latitude the map spans)
LEVELS = [(50, 360, 170), (100, 180, 90)] + [
    (round(270000 / h), 4 * h / 60, 2 * h / 60) for h in (1800, 1350, 1125, 900, 675, 450)]

# Colour numbers of the 16-colour palette and the widest map a kind may appear on.
STYLE = {  # kind: (code, first threshold, rank)
    "continent": (-7, 100, 7),
    "ocean": (-9, 50, 8),
    "sea": (-11, 100, 6),
    "land": (-6, 100, 5),
    "island": (-7, 100, 4),
    "peak": (6, 100, 4),
    "cape": (3, 150, 3),
    "capital": (14, 50, 1),
    "city": (15, 50, 1),
    "observatory": (13, 300, 1.5),
}
MAX_LABEL_CHARS = 18
MIN_CITY_POPULATION = 50000


@dataclass
class Feature:
    name: str
    lon: float
    lat: float
    kind: str
    weight: float = 0.0  # order within a rank: population, height


def city_first_threshold(population, capital):
    """Crowded scales take only the largest places."""
    if population >= 5_000_000 or (capital and population >= 2_000_000):
        return 50
    if population >= 1_000_000 or capital:
        return 100
    if population >= 300_000:
        return 150
    return 200


def label_name(text):
    name = ascii_name(text)
    if name is None:
        return None
    # A comma would only be a gap on the map; keep the field free of it.
    name = " ".join(name.upper().replace(",", " ").split())
    return name if len(name) <= MAX_LABEL_CHARS else None


def candidates(regions_csv, cities_cache, elev_cache, other_cache):
    feats = []
    with open(regions_csv, encoding="ascii") as f:
        for row in csv.reader(line for line in f if not line.startswith("#")):
            if len(row[0]) > MAX_LABEL_CHARS:
                sys.exit(f"{row[0]}: longer than {MAX_LABEL_CHARS} characters")
            feats.append(Feature(row[0], float(row[1]), float(row[2]), row[3]))
    for m in read_placemarks(elev_cache):
        name = label_name(m.name)
        if name:
            feats.append(Feature(name, m.lon_deg, m.lat_deg, "peak", abs(m.elev_m)))
    for m in read_placemarks(other_cache):
        name = ascii_name(m.name)
        if name and "Observ" in name:
            for long, short in (("Observatoire de ", "Obs. "), ("Observatorio ", "Obs. "),
                                ("Osservatorio di ", "Obs. "), ("Observatoire du ", "Obs. "),
                                (" Observatory", " Obs.")):
                name = name.replace(long, short)
            name = label_name(name)
            if name:
                feats.append(Feature(name, m.lon_deg, m.lat_deg, "observatory"))
    for m in read_placemarks(cities_cache):
        capital = m.role == "PPLC"
        if m.population < MIN_CITY_POPULATION and not capital:
            continue
        name = label_name(m.name)
        if name:
            # A capital counts as a city of twice its size when labels compete.
            feats.append(Feature(name, m.lon_deg, m.lat_deg, "capital" if capital else "city",
                                 float(m.population) * (2 if capital else 1)))
    return feats


class Placed:
    """Label boxes already on the map at one scale, in a coarse grid for speed."""

    CELL = 64

    def __init__(self):
        self.cells = {}

    def _keys(self, box):
        x0, y0, x1, y1 = box
        for cx in range(int(x0 // self.CELL), int(x1 // self.CELL) + 1):
            for cy in range(int(y0 // self.CELL), int(y1 // self.CELL) + 1):
                yield cx, cy

    def free(self, box):
        for key in self._keys(box):
            for other in self.cells.get(key, ()):
                if not (box[2] < other[0] or other[2] < box[0]
                        or box[3] < other[1] or other[3] < box[1]):
                    return False
        return True

    def add(self, box):
        for key in self._keys(box):
            self.cells.setdefault(key, []).append(box)


def label_boxes(feat, code, sx, sy):
    """The label's (and dot's) pixel box, with copies one map width east and west
    so that labels meeting across the date line are seen too."""
    px, py = feat.lon * sx, -feat.lat * sy
    half = GLYPH_STEP_PX * len(feat.name) / 2
    top, bottom = (py - 10, py + 2) if code > 0 else (py, py + 5)
    wrap = 360 * sx
    return [(px + s - half - GAP_X_PX, top - GAP_Y_PX, px + s + half + GAP_X_PX, bottom + GAP_Y_PX)
            for s in (0, wrap, -wrap)]


def first_threshold(feat):
    """The widest map a candidate may appear on."""
    first = STYLE[feat.kind][1]
    if feat.kind in ("city", "capital"):
        capital = feat.kind == "capital"
        population = feat.weight / 2 if capital else feat.weight
        first = max(first, city_first_threshold(population, capital))
    return first


def assign_importance(feats):
    """Candidates in order of the widest map they may appear on, then of rank,
    each at the widest map where its label is
    clear of every label already given to that map and to all closer maps; a
    lesser name can so never keep a greater one off a map."""
    order = sorted(feats, key=lambda f: (first_threshold(f), -STYLE[f.kind][2], -f.weight,
                                         f.name, f.lon, f.lat))
    scales = [(threshold, MAP_WIDTH_PX / width_deg, MAP_HEIGHT_PX / height_deg)
              for threshold, width_deg, height_deg in LEVELS]
    placed = [Placed() for _ in scales]
    chosen = []
    for i, feat in enumerate(order):
        code, first = STYLE[feat.kind][0], first_threshold(feat)
        boxes = [label_boxes(feat, code, sx, sy) for _t, sx, sy in scales]
        for level, (threshold, _sx, _sy) in enumerate(scales):
            if threshold < first:
                continue
            if all(placed[j].free(b) for j in range(level, len(scales)) for b in boxes[j]):
                for j in range(level, len(scales)):
                    for box in boxes[j]:
                        placed[j].add(box)
                chosen.append((threshold, i, feat))
                break
    return sorted(chosen, key=lambda c: (c[0], c[1]))


def main(argv):
    if len(argv) != 6:
        sys.exit("usage: make_features_file.py MAP_REGIONS_CSV CITIES ELEV OTHER OUTPUT")
    chosen = assign_importance(candidates(*argv[1:5]))
    with open(argv[5], "w", encoding="ascii", newline="") as f:
        for importance, _i, feat in chosen:
            code = STYLE[feat.kind][0]
            f.write(f'"{feat.name}",{number_text(feat.lon, 4)},{number_text(feat.lat, 4)},'
                    f"{code},{importance}\r\n")


if __name__ == "__main__":
    main(sys.argv)
