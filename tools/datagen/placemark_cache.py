"""Reader for the placemark cache files of Debian's marble-qt-data package
(/usr/share/marble/data/placemarks/*.cache): a big-endian Qt data stream.

Header: uint32 magic 0x31415926, uint32 version. Then records to the end:
QString name, double longitude (rad), double latitude (rad), double altitude (m),
QString role, QString description, QString country code, QString state,
double area, qint64 population, then 3 bytes that are skipped.
A QString is a uint32 byte length (0xFFFFFFFF for a null string) and UTF-16BE.
"""
import math
import struct
from dataclasses import dataclass

MAGIC = 0x31415926


@dataclass
class Placemark:
    name: str
    lon_deg: float
    lat_deg: float
    elev_m: float
    role: str
    description: str
    country: str
    state: str
    area: float
    population: int


class _Stream:
    def __init__(self, data):
        self.data = data
        self.pos = 0

    def take(self, fmt):
        size = struct.calcsize(fmt)
        if self.pos + size > len(self.data):
            raise EOFError
        value = struct.unpack_from(fmt, self.data, self.pos)
        self.pos += size
        return value[0]

    def text(self):
        length = self.take(">I")
        if length == 0xFFFFFFFF:
            return ""
        if length % 2 or self.pos + length > len(self.data):
            raise ValueError("bad string length")
        value = self.data[self.pos:self.pos + length].decode("utf-16-be")
        self.pos += length
        return value


def read_placemarks(path):
    stream = _Stream(open(path, "rb").read())
    if stream.take(">I") != MAGIC:
        raise ValueError(f"{path}: not a placemark cache")
    stream.take(">I")  # version
    marks = []
    while stream.pos < len(stream.data):
        name = stream.text()
        lon, lat, alt = stream.take(">d"), stream.take(">d"), stream.take(">d")
        role, description, country, state = (stream.text(), stream.text(),
                                             stream.text(), stream.text())
        area, population = stream.take(">d"), stream.take(">q")
        stream.pos += 3
        marks.append(Placemark(name, math.degrees(lon), math.degrees(lat), alt, role,
                               description, country, state, area, population))
    return marks
