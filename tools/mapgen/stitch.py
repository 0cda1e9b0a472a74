"""Stitching the bin-cut pieces of a GMT dump back into whole polylines.

Shoreline pieces meet exactly (with +180 and -180 being the same meridian);
river pieces can miss each other by up to about 0.1 degree and some are two
copies of one point. Joining is done greedily on the closest pairs of free
piece ends, so the result does not depend on anything but the input order.
"""

import math


def _same_place(a, b):
    """Whether two points are the same place, treating +180 and -180 as one meridian."""
    if a[1] != b[1]:
        return False
    return a[0] == b[0] or (abs(a[0]) == 180.0 and abs(b[0]) == 180.0)


def _distance_deg(a, b):
    dlon = abs(a[0] - b[0])
    if dlon > 180.0:
        dlon = 360.0 - dlon
    return math.hypot(dlon, a[1] - b[1])


def _is_closed(piece):
    return len(piece) > 2 and _same_place(piece[0], piece[-1])


def stitch(pieces, tolerance_deg):
    """Joins pieces whose ends lie within tolerance_deg of each other.

    Returns (rings, lines): rings are closed polylines (last point repeats the
    first place), lines are open ones. Pieces whose points all coincide are dropped.
    """
    rings = []
    open_pieces = []
    for piece in pieces:
        if all(_same_place(p, piece[0]) for p in piece):
            continue
        if _is_closed(piece):
            rings.append(list(piece))
        else:
            open_pieces.append(piece)

    # Candidate joins between piece ends: (distance, end a, end b); end = 2 * piece + side,
    # side 0 = first point, 1 = last point. Ends are bucketed by a grid of the tolerance.
    def end_point(end):
        piece = open_pieces[end // 2]
        return piece[0] if end % 2 == 0 else piece[-1]

    cell = max(tolerance_deg, 1e-6)
    buckets = {}
    for end in range(2 * len(open_pieces)):
        lon, lat = end_point(end)
        if lon == 180.0:
            lon = -180.0
        buckets.setdefault((math.floor(lon / cell), math.floor(lat / cell)), []).append(end)
    columns = math.floor(360.0 / cell)
    candidates = []
    for (cx, cy), ends in buckets.items():
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                nx = cx + dx
                # wrap the grid across the date line
                if nx < math.floor(-180.0 / cell):
                    nx += columns
                elif nx >= math.floor(180.0 / cell) + 1:
                    nx -= columns
                for a in ends:
                    for b in buckets.get((nx, cy + dy), ()):
                        if a < b and a // 2 != b // 2:
                            pa, pb = end_point(a), end_point(b)
                            d = 0.0 if _same_place(pa, pb) else _distance_deg(pa, pb)
                            if d <= tolerance_deg:
                                candidates.append((d, a, b))
    candidates = sorted(set(candidates))

    partner = {}
    # union-find over pieces so that a join never closes a chain on itself
    # unless it is the last free pair of that chain (a ring).
    parent = list(range(len(open_pieces)))

    def root(i):
        while parent[i] != i:
            parent[i] = parent[parent[i]]
            i = parent[i]
        return i

    for d, a, b in candidates:
        if a in partner or b in partner:
            continue
        ra, rb = root(a // 2), root(b // 2)
        if ra == rb:
            # closes a chain into a ring: only for exact meets (shorelines)
            if d > 0.0:
                continue
        else:
            parent[ra] = rb
        partner[a] = b
        partner[b] = a

    used = [False] * len(open_pieces)

    def walk(start_piece, start_side):
        """Walks a chain entering start_piece at start_side; returns (points, closed)."""
        points = []
        piece_index, side = start_piece, start_side
        while True:
            used[piece_index] = True
            piece = open_pieces[piece_index]
            run = piece if side == 0 else piece[::-1]
            if points and _same_place(points[-1], run[0]) and points[-1][0] == run[0][0]:
                run = run[1:]
            points.extend(run)
            exit_end = 2 * piece_index + (1 - side)
            if exit_end not in partner:
                return points, False
            next_end = partner[exit_end]
            piece_index, side = next_end // 2, next_end % 2
            if used[piece_index]:
                return points, True

    lines = []
    # open chains start at a free end
    for i in range(len(open_pieces)):
        if used[i]:
            continue
        if 2 * i not in partner:
            points, _ = walk(i, 0)
            lines.append(points)
        elif 2 * i + 1 not in partner:
            points, _ = walk(i, 1)
            lines.append(points)
    # what is left are rings
    for i in range(len(open_pieces)):
        if used[i]:
            continue
        points, closed = walk(i, 0)
        if closed and not _same_place(points[0], points[-1]):
            points.append(points[0])
        (rings if closed else lines).append(points)
    return rings, lines
