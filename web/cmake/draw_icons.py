#!/usr/bin/env python3
"""Draws the app's icon, a paw print on a round plaster, as PNG files at the sizes the web app
manifest names (192 and 512 px). Plain Python: a 4x4 supersampled coverage per pixel and a PNG
writer on zlib, so the build needs no imaging library.

    draw_icons.py OUT_DIR     writes icon-192.png and icon-512.png
"""
import math
import os
import struct
import sys
import zlib

SIZES = (192, 512)
BACKGROUND = (252, 219, 184)  # the page's and the manifest's background colour
PLASTER = (224, 120, 74)      # the theme colour
PAW = (255, 246, 236)
SAMPLES = 4                   # per axis, per pixel


def _ellipse(cx, cy, rx, ry, angle=0.0):
    cos, sin = math.cos(angle), math.sin(angle)

    def inside(x, y):
        dx, dy = x - cx, y - cy
        u = (dx * cos + dy * sin) / rx
        v = (-dx * sin + dy * cos) / ry
        return u * u + v * v <= 1.0
    return inside


# The shapes in a unit square, y down: the plaster disc and the paw's pad and four toes. The
# icon is "maskable": everything that matters lies inside the central 80 % circle.
PLASTER_DISC = _ellipse(0.5, 0.5, 0.40, 0.40)
PAW_SHAPES = [
    _ellipse(0.50, 0.60, 0.150, 0.125),
    _ellipse(0.31, 0.45, 0.058, 0.075, -0.35),
    _ellipse(0.43, 0.36, 0.060, 0.080, -0.12),
    _ellipse(0.57, 0.36, 0.060, 0.080, 0.12),
    _ellipse(0.69, 0.45, 0.058, 0.075, 0.35),
]


def colour_at(x, y):
    if any(shape(x, y) for shape in PAW_SHAPES):
        return PAW
    if PLASTER_DISC(x, y):
        return PLASTER
    return BACKGROUND


def draw(size):
    """Rows of RGB bytes, each sample of a pixel weighed alike."""
    rows = []
    step = 1.0 / (size * SAMPLES)
    for py in range(size):
        row = bytearray()
        for px in range(size):
            total = [0, 0, 0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    c = colour_at((px * SAMPLES + sx + 0.5) * step, (py * SAMPLES + sy + 0.5) * step)
                    total[0] += c[0]
                    total[1] += c[1]
                    total[2] += c[2]
            row.extend(round(t / (SAMPLES * SAMPLES)) for t in total)
        rows.append(bytes(row))
    return rows


def png(size, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + row for row in rows)  # filter type 0 on every row
    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)  # 8-bit RGB
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def write_icons(out_dir):
    """Writes icon-SIZE.png for every size; returns their paths."""
    os.makedirs(out_dir, exist_ok=True)
    paths = []
    for size in SIZES:
        path = os.path.join(out_dir, f"icon-{size}.png")
        with open(path + ".tmp", "wb") as out:
            out.write(png(size, draw(size)))
        os.replace(path + ".tmp", path)
        paths.append(path)
    return paths


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: draw_icons.py OUT_DIR")
    write_icons(sys.argv[1])
