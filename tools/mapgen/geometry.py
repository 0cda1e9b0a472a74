"""Measures, cutting into chunks and simplification of polylines.

Map units are whole arc-minutes, longitude east positive -10800..10800 and
latitude -5400..5400, as the point files store them.
"""

import math

EARTH_RADIUS_KM = 6371.0  # mean radius, only for ranking features by size


def ring_area_km2(points):
    """Area enclosed by a closed ring of (lon, lat) degrees, on a sphere.

    Longitude steps are taken the short way round, so rings across the date line
    measure right; Antarctica's ring, which circles the pole, measures the cap it
    cuts off (large, which is all the ranking needs).
    """
    total = 0.0
    for (lon1, lat1), (lon2, lat2) in zip(points, points[1:]):
        dlon = lon2 - lon1
        if dlon > 180.0:
            dlon -= 360.0
        elif dlon < -180.0:
            dlon += 360.0
        total += math.radians(dlon) * (2.0 + math.sin(math.radians(lat1)) + math.sin(math.radians(lat2)))
    return abs(total) * EARTH_RADIUS_KM ** 2 / 2.0


def line_length_km(points):
    total = 0.0
    for (lon1, lat1), (lon2, lat2) in zip(points, points[1:]):
        dlon = abs(lon2 - lon1)
        if dlon > 180.0:
            dlon = 360.0 - dlon
        x = math.radians(dlon) * math.cos(math.radians((lat1 + lat2) / 2.0))
        total += math.hypot(x, math.radians(lat2 - lat1)) * EARTH_RADIUS_KM
    return total


def _nearest(value):
    """Nearest integer, halves away from zero (sign-symmetric, so mirrored
    coordinates round alike)."""
    return int(math.floor(abs(value) + 0.5)) * (1 if value >= 0 else -1)


def to_arcmin(points):
    """(lon, lat) degrees to whole arc-minutes, dropping repeated points."""
    out = []
    for lon, lat in points:
        p = (_nearest(lon * 60.0), _nearest(lat * 60.0))
        if not out or out[-1] != p:
            out.append(p)
    return out


def cut_into_chunks(points, max_height, max_width):
    """Cuts a polyline in arc-minutes into consecutive chunks whose bounding
    boxes stay within max_height x max_width. Neighbouring chunks share their
    joining point, except across the date line, where one ends on +10800 and
    the next starts on -10800 (the same meridian). A single step longer than the
    box (none in the source data) stays whole, in a chunk of its own."""
    chunks = []
    current = [points[0]]
    south = north = points[0][1]
    west = east = points[0][0]
    for p in points[1:]:
        last = current[-1]
        if abs(p[0] - last[0]) > 10800:
            # the step crosses the date line: end here, start again on the other side
            chunks.append(current)
            current = [p]
            south = north = p[1]
            west = east = p[0]
            continue
        n_south, n_north = min(south, p[1]), max(north, p[1])
        n_west, n_east = min(west, p[0]), max(east, p[0])
        if len(current) > 1 and (n_north - n_south > max_height or n_east - n_west > max_width):
            chunks.append(current)
            current = [last, p]
            south, north = min(last[1], p[1]), max(last[1], p[1])
            west, east = min(last[0], p[0]), max(last[0], p[0])
        else:
            current.append(p)
            south, north, west, east = n_south, n_north, n_west, n_east
    if len(current) > 1 or not chunks:
        chunks.append(current)
    return chunks


def _deviation_sq(p, a, b):
    """Squared distance of p from the segment a-b (plain arc-minutes, as the
    rectangular maps draw them)."""
    ax, ay = a
    dx, dy = b[0] - ax, b[1] - ay
    px, py = p[0] - ax, p[1] - ay
    length_sq = dx * dx + dy * dy
    if length_sq == 0:
        return px * px + py * py
    t = (px * dx + py * dy) / length_sq
    if t < 0.0:
        t = 0.0
    elif t > 1.0:
        t = 1.0
    ex, ey = px - t * dx, py - t * dy
    return ex * ex + ey * ey


def simplify(points, tolerance):
    """Douglas-Peucker simplification keeping both end points. A closed chunk
    (first point = last point) keeps at least its farthest point and the
    farthest point of each half, so a small island stays a shape, not a stroke."""
    n = len(points)
    if n <= 2 or tolerance <= 0:
        return list(points)
    keep = [False] * n
    keep[0] = keep[-1] = True
    tol_sq = tolerance * tolerance
    forced = []
    if points[0] == points[-1]:
        far = max(range(1, n - 1), key=lambda i: (_deviation_sq(points[i], points[0], points[0]), -i))
        keep[far] = True
        for lo, hi in ((0, far), (far, n - 1)):
            if hi - lo > 1:
                mid = max(range(lo + 1, hi), key=lambda i: (_deviation_sq(points[i], points[lo], points[hi]), -i))
                keep[mid] = True
                forced.append((lo, mid))
                forced.append((mid, hi))
            else:
                forced.append((lo, hi))
    else:
        forced.append((0, n - 1))
    stack = forced
    while stack:
        lo, hi = stack.pop()
        if hi - lo < 2:
            continue
        worst, worst_i = -1.0, -1
        a, b = points[lo], points[hi]
        for i in range(lo + 1, hi):
            d = _deviation_sq(points[i], a, b)
            if d > worst:
                worst, worst_i = d, i
        if worst > tol_sq:
            keep[worst_i] = True
            stack.append((lo, worst_i))
            stack.append((worst_i, hi))
    return [p for p, k in zip(points, keep) if k]
