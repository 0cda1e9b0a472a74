#!/usr/bin/python3
"""Checks of the generator's pieces: /usr/bin/python3 tools/mapgen/test_mapgen.py"""

import math
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import geometry  # noqa: E402
import gshhg_dump  # noqa: E402
import map_files  # noqa: E402
import stitch  # noqa: E402


class StitchTest(unittest.TestCase):
    def test_shore_pieces_join_into_a_ring_across_the_date_line(self):
        pieces = [[(170.0, 60.0), (180.0, 61.0)], [(-180.0, 61.0), (-170.0, 60.0), (-175.0, 59.0)],
                  [(-175.0, 59.0), (170.0, 60.0)]]
        rings, lines = stitch.stitch(pieces, 0.0)
        self.assertEqual(lines, [])
        self.assertEqual(len(rings), 1)
        ring = rings[0]
        self.assertEqual(ring[0], ring[-1])
        # both sides of the date line are kept, the joint at (-175, 59) only once
        self.assertIn((180.0, 61.0), ring)
        self.assertIn((-180.0, 61.0), ring)
        self.assertEqual(ring.count((-175.0, 59.0)), 1)

    def test_river_pieces_join_within_the_tolerance_only(self):
        pieces = [[(0.0, 0.0), (1.0, 0.0)], [(1.05, 0.0), (2.0, 0.0)], [(2.5, 0.0), (3.0, 0.0)],
                  [(5.0, 5.0), (5.0, 5.0)]]  # a piece that is one point twice
        rings, lines = stitch.stitch(pieces, 0.12)
        self.assertEqual(rings, [])
        self.assertEqual(sorted(len(line) for line in lines), [2, 4])

    def test_pieces_met_end_to_end_are_reversed_as_needed(self):
        pieces = [[(0.0, 0.0), (1.0, 0.0)], [(2.0, 0.0), (1.0, 0.0)]]
        _, lines = stitch.stitch(pieces, 0.12)
        self.assertEqual(lines, [[(0.0, 0.0), (1.0, 0.0), (2.0, 0.0)]])


class GeometryTest(unittest.TestCase):
    def test_chunks_stay_in_their_box_and_share_ends(self):
        points = [(x, round(1000 * math.sin(x / 300.0))) for x in range(0, 5000, 10)]
        chunks = geometry.cut_into_chunks(points, 600, 1200)
        for chunk in chunks:
            self.assertLessEqual(max(p[1] for p in chunk) - min(p[1] for p in chunk), 600)
            self.assertLessEqual(max(p[0] for p in chunk) - min(p[0] for p in chunk), 1200)
        for a, b in zip(chunks, chunks[1:]):
            self.assertEqual(a[-1], b[0])
        self.assertEqual(sum(len(c) for c in chunks) - (len(chunks) - 1), len(points))

    def test_chunks_end_on_the_date_line(self):
        points = [(10700, 0), (10800, 10), (-10800, 10), (-10700, 20)]
        self.assertEqual(geometry.cut_into_chunks(points, 600, 1200),
                         [[(10700, 0), (10800, 10)], [(-10800, 10), (-10700, 20)]])

    def test_simplify_keeps_ends_and_shapes(self):
        line = [(0, 0), (10, 1), (20, 0), (30, 9), (40, 0)]
        self.assertEqual(geometry.simplify(line, 2.0), [(0, 0), (20, 0), (30, 9), (40, 0)])
        ring = [(0, 0), (5, 1), (10, 0), (10, 10), (5, 11), (0, 10), (0, 0)]
        small = geometry.simplify(ring, 100.0)
        self.assertEqual(small[0], small[-1])
        self.assertGreaterEqual(len(set(small)), 3)

    def test_area_of_a_one_degree_cell_at_the_equator(self):
        cell = [(0.0, 0.0), (1.0, 0.0), (1.0, 1.0), (0.0, 1.0), (0.0, 0.0)]
        # (pi/180)^2 R^2 cos(0.5 deg), about 12 364 km2
        self.assertAlmostEqual(geometry.ring_area_km2(cell), 12363.6, delta=2.0)


class FilesTest(unittest.TestCase):
    def test_round_trip(self):
        segments = [[(0, 0), (60, 30)], [(-10800, -5400)]]
        index, points, globe = map_files.encode_set(segments)
        self.assertEqual((len(index), len(points), len(globe)), (28, 12, 18))
        records, decoded = map_files.decode_set(index, points)
        self.assertEqual(decoded, segments)
        self.assertEqual(records[0], (1, 2, 0, 60, 30, 0))
        self.assertEqual(records[1], (3, 1, -10800, -10800, -5400, -5400))
        self.assertEqual(map_files.decode_globe(globe)[2], (0, 0, -10000))

    def test_dump_parser(self):
        text = "> Shore Bin # 1, Level 1\n1.5\t2.5\n3 4\n> Shore Bin # 2, Level 1\n> x\n5 6\n"
        self.assertEqual(gshhg_dump.parse_dump(text), [[(1.5, 2.5), (3.0, 4.0)], [(5.0, 6.0)]])


if __name__ == "__main__":
    unittest.main()
