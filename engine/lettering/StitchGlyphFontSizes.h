#pragma once

// Size folder numbers of the stitch-glyph fonts: row = font index, column =
// size index; 0 marks a size the font does not have. A font's pack for one
// size lives in "VORN_FONTS/VORNFONT_%03i/%02i/" with this number.

constexpr int kStitchGlyphFontCount = 37;
constexpr int kStitchGlyphSizeCount = 10;

extern const int fontSize[kStitchGlyphFontCount][kStitchGlyphSizeCount];
