#!/usr/bin/env python3
"""An X window dump (xwd, 24 or 32 bits a pixel, TrueColor) as a binary PPM on standard output.

Usage: xwd -id WINDOW -silent | tools/xwd_to_ppm.py > shot.ppm   (then pnmtopng)
"""
import struct
import sys


def main():
    data = sys.stdin.buffer.read()
    (header_size, _version, _format, _depth, width, height, _xoffset, byte_order, _unit, _bit_order, _pad,
     bits_per_pixel, bytes_per_line, _visual, red_mask, green_mask, blue_mask) = struct.unpack(">17I", data[:68])
    colours = struct.unpack(">I", data[76:80])[0]
    offset = header_size + colours * 12
    step = bits_per_pixel // 8
    order = "<" if byte_order == 0 else ">"

    def channel(value, mask):
        return (value & mask) >> ((mask & -mask).bit_length() - 1)

    out = bytearray()
    for y in range(height):
        row = data[offset + y * bytes_per_line:]
        for x in range(width):
            chunk = row[step * x: step * x + step] + b"\0" * (4 - step)
            value = struct.unpack(order + "I", chunk)[0]
            out += bytes((channel(value, red_mask), channel(value, green_mask), channel(value, blue_mask)))
    sys.stdout.buffer.write(b"P6 %d %d 255\n" % (width, height) + bytes(out))


main()
