"""A small indexed-colour canvas with line drawing, written out as PNG (zlib only)."""

import struct
import zlib

# The sixteen standard adapter colours (EGA/VGA palette).
PALETTE = [
    (0, 0, 0), (0, 0, 170), (0, 170, 0), (0, 170, 170),
    (170, 0, 0), (170, 0, 170), (170, 85, 0), (170, 170, 170),
    (85, 85, 85), (85, 85, 255), (85, 255, 85), (85, 255, 255),
    (255, 85, 85), (255, 85, 255), (255, 255, 85), (255, 255, 255),
]


class Canvas:
    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.pixels = bytearray(width * height)
        # clip rectangle, inclusive pixel bounds
        self.clip = (0, 0, width - 1, height - 1)

    def plot(self, x, y, colour):
        x0, y0, x1, y1 = self.clip
        if x0 <= x <= x1 and y0 <= y <= y1:
            self.pixels[y * self.width + x] = colour

    def line(self, xa, ya, xb, yb, colour):
        """Line between two pixel positions (floats allowed), clipped to self.clip."""
        clipped = self._clip(float(xa), float(ya), float(xb), float(yb))
        if clipped is None:
            return
        xa, ya, xb, yb = (int(round(v)) for v in clipped)
        dx, dy = abs(xb - xa), -abs(yb - ya)
        sx = 1 if xa < xb else -1
        sy = 1 if ya < yb else -1
        err = dx + dy
        while True:
            self.plot(xa, ya, colour)
            if xa == xb and ya == yb:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                xa += sx
            if e2 <= dx:
                err += dx
                ya += sy

    def _clip(self, xa, ya, xb, yb):
        """Liang-Barsky clipping against the clip rectangle (half a pixel margin)."""
        x0, y0, x1, y1 = self.clip
        x0, y0, x1, y1 = x0 - 0.49, y0 - 0.49, x1 + 0.49, y1 + 0.49
        dx, dy = xb - xa, yb - ya
        t0, t1 = 0.0, 1.0
        for p, q in ((-dx, xa - x0), (dx, x1 - xa), (-dy, ya - y0), (dy, y1 - ya)):
            if p == 0:
                if q < 0:
                    return None
                continue
            t = q / p
            if p < 0:
                if t > t1:
                    return None
                t0 = max(t0, t)
            else:
                if t < t0:
                    return None
                t1 = min(t1, t)
        return xa + t0 * dx, ya + t0 * dy, xa + t1 * dx, ya + t1 * dy

    def rectangle(self, xa, ya, xb, yb, colour):
        saved, self.clip = self.clip, (0, 0, self.width - 1, self.height - 1)
        for a, b, c, d in ((xa, ya, xb, ya), (xb, ya, xb, yb), (xb, yb, xa, yb), (xa, yb, xa, ya)):
            self.line(a, b, c, d, colour)
        self.clip = saved

    def png(self):
        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
        raw = bytearray()
        for y in range(self.height):
            raw.append(0)
            raw += self.pixels[y * self.width:(y + 1) * self.width]
        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 3, 0, 0, 0)
        palette = b"".join(bytes(c) for c in PALETTE)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"PLTE", palette)
                + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))
