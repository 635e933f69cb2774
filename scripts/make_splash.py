#!/usr/bin/env python3
"""Draws the splash picture shown while the editor starts.

An embroidery hoop with a satin-stitched "M" in it, and the program's name
set in Loma beside it. Every shape is a polygon filled by one small
scanline rasteriser with 4 x 4 samples a pixel; the letters come from the
font's own outlines through fontTools.

Usage: make_splash.py FONT OUTPUT_PNG
"""
import math
import struct
import sys
import zlib

from fontTools.pens.basePen import BasePen
from fontTools.ttLib import TTFont

WIDTH = 520
HEIGHT = 200
SAMPLES = 4  # per pixel side

HOOP_OUTER = (214, 170, 110, 255)   # light wood
HOOP_INNER = (188, 140, 84, 255)
FABRIC = (250, 248, 242, 255)
THREAD = (32, 96, 192, 255)
THREAD_SHADE = (20, 64, 140, 255)
TEXT = (48, 48, 56, 255)
VERSION = (120, 120, 130, 255)


def write_png(path, pixels):
    """pixels: HEIGHT rows of WIDTH (r, g, b, a) tuples; 8-bit RGBA PNG."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + bytes(c for p in row for c in p) for row in pixels)
    header = struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def coverage(contours):
    """Share of each pixel inside the contours (even-odd), as a flat list."""
    cover = [0] * (WIDTH * HEIGHT)
    edges = []
    for contour in contours:
        for i in range(len(contour)):
            (x0, y0), (x1, y1) = contour[i], contour[(i + 1) % len(contour)]
            if y0 != y1:
                edges.append((x0 * SAMPLES, y0 * SAMPLES, x1 * SAMPLES, y1 * SAMPLES))
    for sy in range(HEIGHT * SAMPLES):
        y = sy + 0.5
        xs = []
        for x0, y0, x1, y1 in edges:
            if (y0 <= y) != (y1 <= y):
                xs.append(x0 + (y - y0) * (x1 - x0) / (y1 - y0))
        xs.sort()
        row = (sy // SAMPLES) * WIDTH
        for a, b in zip(xs[0::2], xs[1::2]):
            start = max(0, int(math.ceil(a - 0.5)))
            end = min(WIDTH * SAMPLES, int(math.floor(b - 0.5)) + 1)
            for sx in range(start, end):
                cover[row + sx // SAMPLES] += 1
    return cover


def paint(canvas, contours, colour):
    full = SAMPLES * SAMPLES
    for i, c in enumerate(coverage(contours)):
        if c == 0:
            continue
        a = colour[3] * min(c, full) / full / 255.0
        r, g, b, alpha = canvas[i]
        out_a = a + alpha / 255.0 * (1 - a)
        if out_a <= 0:
            continue
        mix = [(colour[k] * a + (r, g, b)[k] * alpha / 255.0 * (1 - a)) / out_a for k in range(3)]
        canvas[i] = (int(round(mix[0])), int(round(mix[1])), int(round(mix[2])), int(round(out_a * 255)))


def circle(cx, cy, r, steps=160):
    return [(cx + r * math.cos(2 * math.pi * i / steps), cy + r * math.sin(2 * math.pi * i / steps))
            for i in range(steps)]


def stroke(a, b, width):
    """The quad a thread of this width makes from a to b."""
    dx, dy = b[0] - a[0], b[1] - a[1]
    length = math.hypot(dx, dy) or 1.0
    nx, ny = -dy / length * width / 2, dx / length * width / 2
    return [(a[0] + nx, a[1] + ny), (b[0] + nx, b[1] + ny), (b[0] - nx, b[1] - ny), (a[0] - nx, a[1] - ny)]


def satin_column(spine, width, spacing):
    """Zigzag stitches across a polyline spine, one every `spacing` pixels."""
    stitches = []
    for (x0, y0), (x1, y1) in zip(spine, spine[1:]):
        length = math.hypot(x1 - x0, y1 - y0)
        ux, uy = (x1 - x0) / length, (y1 - y0) / length
        nx, ny = -uy * width / 2, ux * width / 2
        count = int(length / spacing)
        for i in range(count + 1):
            t = i * spacing
            cx, cy = x0 + ux * t, y0 + uy * t
            lean = spacing * 0.8 * (1 if i % 2 else -1)
            stitches.append(((cx + nx + ux * lean / 2, cy + ny + uy * lean / 2),
                             (cx - nx - ux * lean / 2, cy - ny - uy * lean / 2)))
    return stitches


class FlatPen(BasePen):
    """Collects a glyph's contours as polygons, curves cut into short lines."""

    def __init__(self, glyph_set, transform):
        super().__init__(glyph_set)
        self.transform = transform
        self.contours = []
        self.current = []

    def _moveTo(self, p):
        self.current = [self.transform(p)]

    def _lineTo(self, p):
        self.current.append(self.transform(p))

    def _curveToOne(self, p1, p2, p3):
        p0 = self._getCurrentPoint()
        for i in range(1, 9):
            t = i / 8.0
            s = 1 - t
            x = s**3 * p0[0] + 3 * s * s * t * p1[0] + 3 * s * t * t * p2[0] + t**3 * p3[0]
            y = s**3 * p0[1] + 3 * s * s * t * p1[1] + 3 * s * t * t * p2[1] + t**3 * p3[1]
            self.current.append(self.transform((x, y)))

    def _qCurveToOne(self, p1, p2):
        p0 = self._getCurrentPoint()
        for i in range(1, 7):
            t = i / 6.0
            s = 1 - t
            x = s * s * p0[0] + 2 * s * t * p1[0] + t * t * p2[0]
            y = s * s * p0[1] + 2 * s * t * p1[1] + t * t * p2[1]
            self.current.append(self.transform((x, y)))

    def _closePath(self):
        if len(self.current) > 2:
            self.contours.append(self.current)
        self.current = []

    _endPath = _closePath


def text_contours(font, text, x, baseline, size):
    glyph_set = font.getGlyphSet()
    cmap = font.getBestCmap()
    scale = size / font["head"].unitsPerEm
    contours = []
    for ch in text:
        name = cmap.get(ord(ch))
        if name is None:
            continue
        origin = x
        pen = FlatPen(glyph_set, lambda p, o=origin: (o + p[0] * scale, baseline - p[1] * scale))
        glyph_set[name].draw(pen)
        contours.extend(pen.contours)
        x += glyph_set[name].width * scale
    return contours


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: make_splash.py FONT OUTPUT_PNG")
    font = TTFont(sys.argv[1])
    canvas = [(0, 0, 0, 0)] * (WIDTH * HEIGHT)

    cx, cy = 100, 100
    paint(canvas, [circle(cx, cy, 86), circle(cx, cy, 70)], HOOP_OUTER)
    paint(canvas, [circle(cx, cy, 80), circle(cx, cy, 76)], HOOP_INNER)
    paint(canvas, [circle(cx, cy, 70)], FABRIC)
    # The tightening screw of the hoop at the top.
    paint(canvas, [[(cx - 8, 6), (cx + 8, 6), (cx + 8, 18), (cx - 8, 18)]], HOOP_INNER)

    spine = [(62, 140), (70, 62), (100, 112), (130, 62), (138, 140)]
    for a, b in satin_column(spine, 14, 1.9):
        paint(canvas, [stroke(a, b, 1.3)], THREAD)
    for a, b in zip(spine, spine[1:]):
        paint(canvas, [stroke(a, b, 0.8)], THREAD_SHADE)

    paint(canvas, text_contours(font, "Vorn Maruvel", 210, 112, 46), TEXT)
    paint(canvas, text_contours(font, "4.0", 212, 150, 24), VERSION)

    write_png(sys.argv[2], [canvas[y * WIDTH:(y + 1) * WIDTH] for y in range(HEIGHT)])


if __name__ == "__main__":
    main()
