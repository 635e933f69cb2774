#pragma once
// FTSVG::Font: a line of text in a TrueType font as vector outlines, one
// GUI_Path per visible glyph, for TrueType text objects. The font file is
// opened with FreeType at a pixel size (size pixels per em), the text is
// shaped by HarfBuzz (left to right, Thai script, so marks take their
// offsets from the shaping), and each glyph's outline is converted into
// move, line and Bezier commands once per opened font and copied from a
// cache afterwards.
//
//   FTSVG::Font font;
//   if (font.load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 450)) {
//       std::vector<GUI_Path*> glyphs = font.getStringAsShapes("AV", false, 0);  // caller owns them
//   }
//
// Coordinates are pixels of the opened size, x right, y down; the glyphs
// stand on the line y = ascent. Failures set the SDL error text and give an
// empty result; nothing is thrown.

#include <SDL_rect.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/geometry/GUI_Path.h"

namespace FTSVG {

struct OpenedFont;

class Font {
public:
    Font();
    virtual ~Font();
    Font(const Font& other);
    Font& operator=(const Font& other);

    // Opens the font file at size; false when it cannot be opened.
    bool load(const std::string& path, int size);
    bool isLoaded() const { return loaded; }
    void clearCache();
    void close();

    int getAscenderHeight() const;
    float getLineHeight() const;
    void setLineHeight(float factor) { lineHeight = factor; }
    SDL_Rect getStringBoundingBox(const std::string& text, float x, float y) const;

    // One new path per visible glyph, owned by the caller; empty on failure.
    std::vector<GUI_Path*> getStringAsShapes(const std::string& text, bool simplify, float tolerance);
    // The untranslated outline of one character; empty when the font lacks it.
    GUI_Path getCharacterAsShapes(unsigned short character);

    // Outlines made from the font file so far (cache misses), for tests.
    int getOutlineLoads() const { return outlineLoads; }

private:
    // The cached outline of glyph, loading and converting it on a miss;
    // null when the glyph cannot be loaded.
    const GUI_Path* outlineOf(unsigned glyph);
    // The outline of the glyph loaded in the face's slot as a new path: 26.6
    // fixed point with y up becomes whole units with y down.
    GUI_Path makeContoursForCharacter() const;
    // Loads glyph into the metric cache; false when it cannot be loaded.
    bool findGlyph(unsigned glyph);
    int measureWidth(const std::string& text) const;

    bool loaded = false;
    float lineHeight = 1.0f;
    std::map<unsigned, GUI_Path> glyphCache;
    std::shared_ptr<OpenedFont> font;
    int fontSize = 0;
    int outlineLoads = 0;
};

}  // namespace FTSVG
