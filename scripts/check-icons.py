#!/usr/bin/python3
"""Checks that small PNG icons still show the exit dot.

Usage: check-icons.py ICON.png...

The icon's ion leaves the dees at the top right as a white dot. Drawn too
small it blurs into the disc; so each icon must have, in its top-right
quarter, a white pixel (every channel at least 240, opaque) with a dark
pixel beside it. Reads 8-bit RGB or RGBA PNGs without interlacing, as
rsvg-convert writes them.
"""

import struct
import sys
import zlib


def pixels(path):
    """Width, height and rows of (r, g, b, a) tuples."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise ValueError(f"depth {depth}, colour type {colour}, interlace {interlace}: not read here")
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    channels = 4 if colour == 6 else 3
    raw, stride = zlib.decompress(idat), width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * channels:(x + 1) * channels]) + ((255,) if channels == 3 else ())
                     for x in range(width)])
        previous = line
    return width, height, rows


def main():
    failed = False
    for path in sys.argv[1:]:
        width, height, rows = pixels(path)

        def white(x, y):
            r, g, b, a = rows[y][x]
            return a == 255 and min(r, g, b) >= 240

        def dark(x, y):
            r, g, b, a = rows[y][x]
            return a == 255 and max(r, g, b) <= 80

        dot = [(x, y) for y in range(height // 2) for x in range(width // 2, width) if white(x, y)]
        seen = any(dark(x + dx, y + dy) for x, y in dot for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))
                   if 0 <= x + dx < width and 0 <= y + dy < height)
        if not seen:
            print(f"{path}: {width} x {height}: no white exit dot on a dark edge in the top-right quarter",
                  file=sys.stderr)
            failed = True
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
