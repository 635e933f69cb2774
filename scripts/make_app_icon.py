#!/usr/bin/env python3
"""Draws the program's icon shown in the About panel.

The splash picture's hoop with its satin-stitched "M", alone, on a square:
the same shapes and rasteriser as make_splash.py, scaled to the icon size.
Written once at its size and once at twice that ("@2x") for scaled screens.

Usage: make_app_icon.py OUTPUT_PNG [SIZE]
"""
import os
import sys

import make_splash as art

SPLASH_HOOP_BOX = 192.0  # the splash hoop's square, pixels of the splash picture
SPLASH_HOOP_ORIGIN = (4.0, 4.0)


def draw(size):
    art.WIDTH = art.HEIGHT = size
    k = size / SPLASH_HOOP_BOX

    def at(p):
        return ((p[0] - SPLASH_HOOP_ORIGIN[0]) * k, (p[1] - SPLASH_HOOP_ORIGIN[1]) * k)

    def shape(points):
        return [at(p) for p in points]

    canvas = [(0, 0, 0, 0)] * (size * size)
    cx, cy = 100, 100
    art.paint(canvas, [shape(art.circle(cx, cy, 86)), shape(art.circle(cx, cy, 70))], art.HOOP_OUTER)
    art.paint(canvas, [shape(art.circle(cx, cy, 80)), shape(art.circle(cx, cy, 76))], art.HOOP_INNER)
    art.paint(canvas, [shape(art.circle(cx, cy, 70))], art.FABRIC)
    art.paint(canvas, [shape([(cx - 8, 6), (cx + 8, 6), (cx + 8, 18), (cx - 8, 18)])], art.HOOP_INNER)
    spine = [(62, 140), (70, 62), (100, 112), (130, 62), (138, 140)]
    # Fewer, thicker stitches than the splash: at icon size they must still read as satin.
    for a, b in art.satin_column(spine, 16, 3.2):
        art.paint(canvas, [shape(art.stroke(a, b, 2.2))], art.THREAD)
    for a, b in zip(spine, spine[1:]):
        art.paint(canvas, [shape(art.stroke(a, b, 1.4))], art.THREAD_SHADE)
    return [canvas[y * size:(y + 1) * size] for y in range(size)]


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit("usage: make_app_icon.py OUTPUT_PNG [SIZE]")
    size = int(sys.argv[2]) if len(sys.argv) == 3 else 64
    folder = os.path.dirname(sys.argv[1])
    if folder:
        os.makedirs(folder, exist_ok=True)
    art.write_png(sys.argv[1], draw(size))


if __name__ == "__main__":
    main()
