"""The three files of a map database set, written and read back.

.MCX  segment index, 14-byte records: int32 first point record (from 1),
      int16 point count, int16 west and east longitude bounds, int16 north and
      south latitude bounds (arc-minutes).
.MCP  points for the rectangular maps, 4-byte records: int16 longitude,
      int16 latitude (arc-minutes, east and north positive).
.XYZ  points for the globe, 6-byte records numbered like .MCP: int16
      X, Y, Z = 10000 x the unit vector of the point.
All little-endian.
"""

import math
import struct

INDEX_RECORD = struct.Struct("<ihhhhh")
POINT_RECORD = struct.Struct("<hh")
GLOBE_RECORD = struct.Struct("<hhh")
GLOBE_SCALE = 10000


def _nearest(value):
    return int(math.floor(abs(value) + 0.5)) * (1 if value >= 0 else -1)


def globe_xyz(lon_arcmin, lat_arcmin):
    """The globe record of a point, computed from its stored arc-minutes so that
    the two point files of a set agree to within rounding."""
    lon = math.radians(lon_arcmin / 60.0)
    lat = math.radians(lat_arcmin / 60.0)
    return (_nearest(GLOBE_SCALE * math.cos(lat) * math.cos(lon)),
            _nearest(GLOBE_SCALE * math.cos(lat) * math.sin(lon)),
            _nearest(GLOBE_SCALE * math.sin(lat)))


def encode_set(segments):
    """Bytes of (.MCX, .MCP, .XYZ) for a list of segments (lists of (lon, lat) arc-minutes)."""
    index = bytearray()
    points = bytearray()
    globe = bytearray()
    next_record = 1
    for segment in segments:
        if not 1 <= len(segment) <= 32767:
            raise ValueError("segment with %d points does not fit its index record" % len(segment))
        lons = [p[0] for p in segment]
        lats = [p[1] for p in segment]
        index += INDEX_RECORD.pack(next_record, len(segment), min(lons), max(lons), max(lats), min(lats))
        for lon, lat in segment:
            if not (-10800 <= lon <= 10800 and -5400 <= lat <= 5400):
                raise ValueError("point out of range: %r" % ((lon, lat),))
            points += POINT_RECORD.pack(lon, lat)
            globe += GLOBE_RECORD.pack(*globe_xyz(lon, lat))
        next_record += len(segment)
    return bytes(index), bytes(points), bytes(globe)


def decode_set(index_bytes, point_bytes):
    """Segments of a set as lists of (lon, lat) arc-minutes, with their index records."""
    segments = []
    records = []
    for offset in range(0, len(index_bytes) - INDEX_RECORD.size + 1, INDEX_RECORD.size):
        first, count, west, east, north, south = INDEX_RECORD.unpack_from(index_bytes, offset)
        records.append((first, count, west, east, north, south))
        segment = []
        for r in range(first, first + count):
            segment.append(POINT_RECORD.unpack_from(point_bytes, (r - 1) * POINT_RECORD.size))
        segments.append(segment)
    return records, segments


def decode_globe(globe_bytes):
    return [GLOBE_RECORD.unpack_from(globe_bytes, o)
            for o in range(0, len(globe_bytes) - GLOBE_RECORD.size + 1, GLOBE_RECORD.size)]
