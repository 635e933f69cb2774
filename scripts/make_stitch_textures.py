#!/usr/bin/env python3
"""Writes the two pictures the canvas draws stitches with.

lineStitch.png: one stitch of thread seen from above, white so that the
renderer can tint it with the thread colour: full in the middle, shaded
towards the lower edge and softened at both ends where the needle enters.
lightMap.png: the light on a twisted thread, a highlight band along the
upper third with darker ends, laid over the strip at half strength.

Usage: make_stitch_textures.py OUTPUT_FOLDER
"""
import math
import os
import struct
import sys
import zlib

WIDTH = 64   # pixels along the stitch
HEIGHT = 8   # pixels across the thread


def write_png(path, rows):
    """rows: HEIGHT lists of WIDTH (r, g, b, a) tuples; 8-bit RGBA PNG."""
    raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in rows)

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def end_fade(x):
    """1 along the stitch, falling to 0.35 over the last pixels of each end."""
    d = min(x + 0.5, WIDTH - x - 0.5)
    return 0.6 + 0.4 * min(1.0, d / 4.0)


def thread_strip():
    rows = []
    for y in range(HEIGHT):
        v = (y + 0.5) / HEIGHT           # 0 top .. 1 bottom
        across = math.sin(math.pi * v)   # round thread profile
        shade = 1.0 - 0.45 * v           # lit from above
        rows.append([])
        for x in range(WIDTH):
            grey = int(255 * max(0.0, min(1.0, shade * (0.55 + 0.45 * across))))
            # Neighbouring rows of a fill touch: only the outermost pixel
            # rows are softened, so a fill reads as covered cloth.
            alpha = int(255 * min(1.0, 0.7 + across) * end_fade(x))
            rows[-1].append((grey, grey, grey, min(255, alpha)))
    return rows


def light_map():
    rows = []
    for y in range(HEIGHT):
        v = (y + 0.5) / HEIGHT
        highlight = math.exp(-((v - 0.3) / 0.15) ** 2)
        rows.append([])
        for x in range(WIDTH):
            ends = 1.0 - end_fade(x)
            if highlight * end_fade(x) > ends:
                rows[-1].append((255, 255, 255, int(255 * highlight * end_fade(x))))
            else:
                rows[-1].append((0, 0, 0, int(255 * ends)))
    return rows


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    write_png(os.path.join(folder, "lineStitch.png"), thread_strip())
    write_png(os.path.join(folder, "lightMap.png"), light_map())


if __name__ == "__main__":
    main()
