#!/usr/bin/env python3
"""Builds the interface font: SDL2_ttf has no font fallback, so one file must
hold Latin, Thai and Japanese glyphs. Loma (Latin and Thai) is merged with
Droid Sans Fallback (CJK), whose outlines are first scaled to Loma's 2048
units per em and whose vertical metrics tables are dropped (the merger
refuses tables that only one font has)."""
import os
import sys
import tempfile

from fontTools.merge import Merger, Options
from fontTools.ttLib import TTFont
from fontTools.ttLib.scaleUpem import scale_upem


def main(latin_thai, cjk, output):
    base = TTFont(latin_thai)
    units = base["head"].unitsPerEm
    fallback = TTFont(cjk)
    for tag in ("vhea", "vmtx", "VORG"):
        if tag in fallback:
            del fallback[tag]
    if fallback["head"].unitsPerEm != units:
        scale_upem(fallback, units)
    with tempfile.TemporaryDirectory() as scratch:
        scaled = os.path.join(scratch, "fallback.ttf")
        fallback.save(scaled)
        merged = Merger(options=Options(drop_tables=["vhea", "vmtx", "VORG"])).merge([latin_thai, scaled])
        merged.save(output + ".part")
    os.replace(output + ".part", output)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit("usage: make_interface_font.py LATIN_THAI.ttf CJK.ttf OUTPUT.ttf")
    main(sys.argv[1], sys.argv[2], sys.argv[3])
