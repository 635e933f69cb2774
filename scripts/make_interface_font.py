#!/usr/bin/env python3
"""Builds the interface font: SDL2_ttf has no font fallback, so one file must
hold Latin, Thai and Japanese glyphs, and the few symbols the interface's own
texts use (the check mark of the send dialog). Loma (Latin and Thai) is
merged with Droid Sans Fallback (CJK), whose outlines are first scaled to
Loma's 2048 units per em and whose vertical metrics tables are dropped (the
merger refuses tables that only one font has), and with those symbols cut
out of DejaVu Sans. The letters' line metrics are kept, so that the symbols
never move a line of text."""
import os
import sys
import tempfile

from fontTools import subset
from fontTools.merge import Merger, Options
from fontTools.ttLib import TTFont
from fontTools.ttLib.scaleUpem import scale_upem

# Symbols that neither Loma nor Droid Sans Fallback draw.
SYMBOLS = [0x2713]  # CHECK MARK

LINE_METRICS = {
    "hhea": ("ascent", "descent", "lineGap"),
    "OS/2": ("sTypoAscender", "sTypoDescender", "sTypoLineGap", "usWinAscent", "usWinDescent"),
}


def symbols_font(path, units, base, scratch):
    options = subset.Options()
    options.layout_features = []
    options.drop_tables += ["MATH", "FFTM"]
    font = TTFont(path)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=SYMBOLS)
    subsetter.subset(font)
    for tag in list(font.keys()):
        if tag != "GlyphOrder" and tag not in base:
            del font[tag]
    if font["head"].unitsPerEm != units:
        scale_upem(font, units)
    out = os.path.join(scratch, "symbols.ttf")
    font.save(out)
    return out


def main(latin_thai, cjk, symbols, output):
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
        letters = Merger(options=Options(drop_tables=["vhea", "vmtx", "VORG"])).merge([latin_thai, scaled])
        letters_path = os.path.join(scratch, "letters.ttf")
        letters.save(letters_path)
        marks = symbols_font(symbols, units, base, scratch)
        merged = Merger().merge([letters_path, marks])
        for tag, fields in LINE_METRICS.items():
            for field in fields:
                setattr(merged[tag], field, getattr(letters[tag], field))
        merged.save(output + ".part")
    os.replace(output + ".part", output)


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit("usage: make_interface_font.py LATIN_THAI.ttf CJK.ttf SYMBOLS.ttf OUTPUT.ttf")
    main(sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4])
