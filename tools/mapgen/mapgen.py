#!/usr/bin/python3
"""Builds the map database sets EARTH1..EARTH4 from GSHHG (through GMT).

    /usr/bin/python3 tools/mapgen/mapgen.py [--dumps DIR] [--out DIR]

Every set holds the same 851 segments in the same order: 552 coastline chunks,
then 299 lake and river chunks. The chunks are cut once from the full-resolution
polylines, and each set simplifies every chunk with its own tolerance while
keeping the chunk's end points, so neighbouring chunks join in every set.
See README.md for the commands, versions and choices.
"""

import argparse
import math
import multiprocessing
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import geometry  # noqa: E402
import gshhg_dump  # noqa: E402
import map_files  # noqa: E402
import stitch  # noqa: E402

COAST_RECORDS = 552   # records 1..552 of every set
INLAND_RECORDS = 299  # records 553..851

# Chunk bounding box in arc-minutes: 10 degrees of latitude, so that the index's
# latitude bounds let a zoomed view skip most of the world; 20 degrees of longitude
# (the drawing has no longitude test, the width only keeps chunks compact).
CHUNK_HEIGHT_ARCMIN = 600
CHUNK_WIDTH_ARCMIN = 1200

# Simplification tolerance per set, arc-minutes: about half a pixel to a pixel of
# the largest view each set serves (EARTH1 zooms to 15 degrees high, EARTH4 the
# world map and the whole globe).
TOLERANCES_ARCMIN = {"EARTH1": 0.75, "EARTH2": 2.0, "EARTH3": 3.5, "EARTH4": 8.0}

# River pieces of the dump miss each other by up to about 0.1 degree.
RIVER_JOIN_TOLERANCE_DEG = 0.12

# A "lake" of GSHHG larger than this is the Caspian Sea: world maps show it with
# the coastlines (lakes are not drawn on the world map).
SEA_MIN_AREA_KM2 = 300000.0


def load_dumps(dump_dir):
    """The three dumps, from dump_dir when saved there, else from GMT (and saved)."""
    texts = {}
    for name in gshhg_dump.DUMP_COMMANDS:
        path = os.path.join(dump_dir, name + ".txt") if dump_dir else None
        if path and os.path.exists(path):
            with open(path) as f:
                texts[name] = f.read()
            continue
        texts[name] = gshhg_dump.run_dump(name)
        if path:
            os.makedirs(dump_dir, exist_ok=True)
            with open(path, "w") as f:
                f.write(texts[name])
    return texts


def ranked_features(texts):
    """(coast, inland): feature polylines in arc-minutes, largest first."""
    shore_rings, _ = stitch.stitch(gshhg_dump.parse_dump(texts["shore"]), 0.0)
    lake_rings, _ = stitch.stitch(gshhg_dump.parse_dump(texts["lakes"]), 0.0)
    river_rings, river_lines = stitch.stitch(gshhg_dump.parse_dump(texts["rivers"]),
                                             RIVER_JOIN_TOLERANCE_DEG)

    coast = [(geometry.ring_area_km2(r), r) for r in shore_rings]
    inland = []
    for ring in lake_rings:
        area = geometry.ring_area_km2(ring)
        if area >= SEA_MIN_AREA_KM2:
            coast.append((area, ring))
        else:
            # a lake weighs like a river as long as the perimeter of a circle of its area
            inland.append((2.0 * math.sqrt(math.pi * area), ring))
    for line in river_lines + river_rings:
        inland.append((geometry.line_length_km(line), line))

    def order(features):
        keyed = [(-size, i, geometry.to_arcmin(points)) for i, (size, points) in enumerate(features)]
        keyed.sort(key=lambda k: (k[0], k[1]))
        return [(-k[0], k[2]) for k in keyed]

    return order(coast), order(inland)


def fill_budget(features, budget):
    """Chunks of the largest features that fit exactly into budget records.

    A feature is taken whole or not at all; one that no longer fits is passed
    over and smaller ones fill the rest. Returns (chunks, smallest size taken)."""
    chunks = []
    smallest = None
    for size, points in features:
        if len(chunks) == budget:
            break
        if len(points) < 2:
            continue
        pieces = geometry.cut_into_chunks(points, CHUNK_HEIGHT_ARCMIN, CHUNK_WIDTH_ARCMIN)
        if len(chunks) + len(pieces) <= budget:
            chunks.extend(pieces)
            smallest = size
    if len(chunks) != budget:
        raise RuntimeError("only %d chunks for a budget of %d" % (len(chunks), budget))
    return chunks, smallest


def _simplify_all(job):
    chunks, tolerance = job
    return [geometry.simplify(c, tolerance) for c in chunks]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[1])
    parser.add_argument("--dumps", help="directory to keep the GMT dumps in (read when present)")
    parser.add_argument("--out", default=os.path.join(here, "..", "..", "data"),
                        help="directory for the twelve files (default: data/)")
    args = parser.parse_args()

    texts = load_dumps(args.dumps)
    coast, inland = ranked_features(texts)
    coast_chunks, smallest_coast = fill_budget(coast, COAST_RECORDS)
    inland_chunks, smallest_inland = fill_budget(inland, INLAND_RECORDS)
    chunks = coast_chunks + inland_chunks
    print("coastlines: %d chunks, smallest feature %.0f km2" % (len(coast_chunks), smallest_coast))
    print("lakes and rivers: %d chunks, smallest feature %.0f km" % (len(inland_chunks), smallest_inland))
    print("full resolution: %d points" % sum(len(c) for c in chunks))

    names = sorted(TOLERANCES_ARCMIN)
    with multiprocessing.Pool(len(names)) as pool:
        simplified = pool.map(_simplify_all, [(chunks, TOLERANCES_ARCMIN[n]) for n in names])
    os.makedirs(args.out, exist_ok=True)
    for name, segments in zip(names, simplified):
        index, points, globe = map_files.encode_set(segments)
        for ext, data in ((".MCX", index), (".MCP", points), (".XYZ", globe)):
            with open(os.path.join(args.out, name + ext), "wb") as f:
                f.write(data)
        print("%s: tolerance %.2f', %d points, %d bytes" % (
            name, TOLERANCES_ARCMIN[name], len(points) // 4, len(index) + len(points) + len(globe)))


if __name__ == "__main__":
    main()
