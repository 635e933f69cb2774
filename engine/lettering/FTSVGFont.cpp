/*
 * Loads a font file with FreeType, shapes text with HarfBuzz, and turns glyph outlines into
 * GUI_Path shapes in whole pixels with y pointing down. load builds an OpenedFont that copies of a
 * Font share through a shared pointer, while each Font keeps its own map of decoded outlines. Text
 * goes through shaped(), and each glyph's outline is then taken from that map or decoded through
 * the FreeType callbacks, copied and moved to the pen position. Decoding reads the face's current
 * glyph slot, so each FT_Load_Glyph must come just before the read that depends on it.
 */
#include "engine/lettering/FTSVGFont.h"

#include <SDL_error.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <cstdint>

#include "engine/core/GUI_Log.h"
#include "engine/geometry/PolyWindingMode.h"

namespace FTSVG {

namespace {

// The cache is direct-mapped: each glyph index owns one slot, so two indices that differ by 257
// evict each other.
constexpr int kMetricSlots = 257;  // glyph-metric cache: glyph index mod 257
constexpr char kZeroWidth[] = "Text has zero width";

// Rounds 26.6 fixed point up to whole pixels: 65 gives 128, then 2; 64 gives 1; -65 gives -64,
// then -1.
long ceilPixels(FT_Pos v) { return ((v + 63) & -64) / 64; }

// 26.6 points to pixels, y flipped; each division truncates toward zero.
guiVec2f toPixels(const FT_Vector* v) {
    // For example, y 100 gives -100/64, which is -1, and x 127 gives 1.
    return guiVec2f(static_cast<float>(v->x / 64), static_cast<float>((-v->y) / 64));
}

int moveTo(const FT_Vector* to, void* user) {
    const guiVec2f p = toPixels(to);
    static_cast<GUI_Path*>(user)->moveTo(p.x, p.y);
    return 0;
}

int lineTo(const FT_Vector* to, void* user) {
    const guiVec2f p = toPixels(to);
    static_cast<GUI_Path*>(user)->lineTo(p.x, p.y);
    return 0;
}

int conicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
    GUI_Path* path = static_cast<GUI_Path*>(user);
    const std::vector<GUI_Path::Command>& commands = path->getCommands();
    // FreeType's conic callback gets no start point, so the last command's point is used; an empty
    // path starts from the origin.
    const guiVec2f last = commands.empty() ? guiVec2f() : guiVec2f(commands.back().point);
    path->quadBezierTo(last, toPixels(control), toPixels(to));
    return 0;
}

int cubicTo(const FT_Vector* control1, const FT_Vector* control2, const FT_Vector* to, void* user) {
    static_cast<GUI_Path*>(user)->bezierTo(toPixels(control1), toPixels(control2), toPixels(to));
    return 0;
}

// A buffer holding text shaped left to right as Thai; the caller destroys it.
hb_buffer_t* shaped(hb_font_t* shaper, const std::string& text) {
    hb_buffer_t* buffer = hb_buffer_create();
    // A failed buffer is returned without shaping.
    if (!hb_buffer_allocation_successful(buffer)) return buffer;
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer, HB_SCRIPT_THAI);
    // The -1 lengths take the whole text up to its terminating NUL.
    hb_buffer_add_utf8(buffer, text.c_str(), -1, 0, -1);
    hb_shape(shaper, buffer, nullptr, 0);
    return buffer;
}

}  // namespace

// The opened font file: a FreeType face at the pixel size and the HarfBuzz
// font made from it, shared by copies of a Font; released with the last.
struct OpenedFont {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    hb_font_t* shaper = nullptr;
    // Records the glyph last looked up at this index and whether FreeType loaded it.
    struct Slot {
        long glyph = -1;  // none
        bool ok = false;
    };
    Slot slots[kMetricSlots];

    // The shaper is released before the face, and the face before the library that owns it.
    ~OpenedFont() {
        if (shaper != nullptr) hb_font_destroy(shaper);
        if (face != nullptr) FT_Done_Face(face);
        if (library != nullptr) FT_Done_FreeType(library);
    }
    void flush() {
        for (Slot& s : slots) s = Slot();
    }
};

Font::Font() = default;

Font::~Font() { glyphCache.clear(); }

Font::Font(const Font& other) { *this = other; }

Font& Font::operator=(const Font& other) {
    if (this == &other) return *this;
    loaded = other.loaded;
    lineHeight = other.lineHeight;
    glyphCache = other.glyphCache;
    // The copy shares the OpenedFont, slot cache included, while glyphCache is copied per Font.
    font = other.font;
    fontSize = other.fontSize;
    return *this;
}

bool Font::load(const std::string& path, int size) {
    fontSize = size;
    auto opened = std::make_shared<OpenedFont>();
    // Size is checked before FreeType starts. On any failure the partly opened font is freed with
    // opened, and close() drops any font loaded earlier, so a failed load leaves the Font
    // unloaded.
    if (size <= 0 || FT_Init_FreeType(&opened->library) != 0 ||
        FT_New_Face(opened->library, path.c_str(), 0, &opened->face) != 0 ||
        FT_Set_Pixel_Sizes(opened->face, 0, static_cast<FT_UInt>(size)) != 0) {
        SDL_SetError("Couldn't open font %s", path.c_str());
        GUI_LogError("FTSVG") << "cannot open " << path;
        close();
        return false;
    }
    // The HarfBuzz font holds its own reference on the face.
    opened->shaper = hb_ft_font_create_referenced(opened->face);
    font = opened;
    // Outlines decoded from any earlier font are thrown away.
    glyphCache.clear();
    loaded = true;
    return true;
}

void Font::clearCache() {
    if (font) font->flush();
    glyphCache.clear();
}

void Font::close() {
    clearCache();
    font.reset();
    loaded = false;
}

int Font::getAscenderHeight() const {
    if (!font) return 0;
    return static_cast<int>(ceilPixels(FT_MulFix(font->face->ascender, font->face->size->metrics.y_scale)));
}

float Font::getLineHeight() const {
    if (!font) return 0;
    return static_cast<float>(ceilPixels(FT_MulFix(font->face->height, font->face->size->metrics.y_scale))) *
           lineHeight;
}

int Font::measureWidth(const std::string& text) const {
    if (!font || text.empty()) return 0;
    hb_buffer_t* buffer = shaped(font->shaper, text);
    unsigned count = 0;
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    long width = 0;
    // Each advance is truncated on its own: two advances of 100 (1.56 px each) give 2, not 3.
    for (unsigned i = 0; i < count; i++) width += positions[i].x_advance >> 6;
    hb_buffer_destroy(buffer);
    return static_cast<int>(width);
}

SDL_Rect Font::getStringBoundingBox(const std::string& text, float x, float y) const {
    SDL_Rect r{static_cast<int>(x), static_cast<int>(y), 0, 0};
    if (!font) return SDL_Rect{0, 0, 0, 0};
    r.w = measureWidth(text);
    // FreeType's descender is negative, so the difference spans the full height above and below
    // the baseline.
    r.h = static_cast<int>(ceilPixels(
        FT_MulFix(font->face->ascender - font->face->descender, font->face->size->metrics.y_scale)));
    return r;
}

bool Font::findGlyph(unsigned glyph) {
    // A miss loads the glyph into the face's slot and replaces the current glyph; a hit loads
    // nothing.
    OpenedFont::Slot& slot = font->slots[glyph % kMetricSlots];
    if (slot.glyph != static_cast<long>(glyph)) {
        slot.glyph = glyph;
        slot.ok = FT_Load_Glyph(font->face, glyph, FT_LOAD_DEFAULT) == 0;
    }
    return slot.ok;
}

const GUI_Path* Font::outlineOf(unsigned glyph) {
    const auto cached = glyphCache.find(glyph);
    if (cached != glyphCache.end()) return &cached->second;
    // This load has to come before makeContoursForCharacter, which reads face->glyph.
    if (FT_Load_Glyph(font->face, glyph, FT_LOAD_DEFAULT) != 0) return nullptr;
    outlineLoads++;
    return &glyphCache.emplace(glyph, makeContoursForCharacter()).first->second;
}

GUI_Path Font::makeContoursForCharacter() const {
    GUI_Path path;
    path.setUseShapeColor(false);
    path.setPolyWindingMode(WindingNonZero);
    FT_Outline_Funcs funcs{};
    funcs.move_to = moveTo;
    funcs.line_to = lineTo;
    funcs.conic_to = conicTo;
    funcs.cubic_to = cubicTo;
    funcs.shift = 0;
    funcs.delta = 0;
    // The path reaches the callbacks as their user pointer; shift and delta of 0 pass the 26.6
    // points unchanged to toPixels.
    FT_Outline_Decompose(&font->face->glyph->outline, &funcs, &path);
    // A glyph without contours (a space) stays without commands, so it adds no path.
    if (!path.getCommands().empty()) path.close(false);
    return path;
}

std::vector<GUI_Path*> Font::getStringAsShapes(const std::string& text, bool simplify, float tolerance) {
    std::vector<GUI_Path*> shapes;
    GUI_LogNotice("FTSVG") << "Harfbuzz Layouting...";
    if (!font || measureWidth(text) == 0) {
        SDL_SetError(kZeroWidth);
        GUI_LogError("FTSVG") << kZeroWidth;
        return shapes;
    }
    hb_buffer_t* buffer = shaped(font->shaper, text);
    if (!hb_buffer_allocation_successful(buffer)) {
        SDL_SetError("Cannot create harfbuzz buffer");
        hb_buffer_destroy(buffer);
        return shapes;
    }
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    // Both calls report the same glyph count for the buffer.
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);

    const bool kerning = FT_HAS_KERNING(font->face);
    int penX = 0;
    unsigned previous = 0;
    const int ascent = getAscenderHeight();
    for (unsigned i = 0; i < count; i++) {
        const unsigned g = infos[i].codepoint;
        if (g == 0) continue;  // the font lacks the character: no glyph, no advance
        const GUI_Path* outline = outlineOf(g);
        if (outline == nullptr || !findGlyph(g)) {
            SDL_SetError("Couldn't find glyph");
            GUI_LogError("FTSVG") << "Couldn't find glyph " << g;
            // Shapes built before the failing glyph are still returned.
            break;
        }
        // FreeType kerning between the previous drawn glyph and this one is added on top of
        // HarfBuzz's own positions.
        if (kerning && previous != 0) {
            FT_Vector delta;
            if (FT_Get_Kerning(font->face, previous, g, FT_KERNING_DEFAULT, &delta) == 0)
                penX += delta.x >> 6;
        }
        const int xo = positions[i].x_offset >> 6;
        const int yo = positions[i].y_offset >> 6;
        const int xa = positions[i].x_advance >> 6;
        GUI_Path copy = *outline;
        // The y offset is subtracted because y points down, and adding the ascent moves the
        // baseline from 0 down to the ascender height.
        copy.translate(static_cast<float>(penX + xo), static_cast<float>(ascent - yo));
        penX += xa;
        previous = g;
        if (simplify) copy.simplify(tolerance);
        if (!copy.getCommands().empty()) {
            // The caller owns each returned GUI_Path.
            GUI_Path* shape = new GUI_Path(copy);
            shape->flagShapeChanged();
            shapes.push_back(shape);
        }
    }
    hb_buffer_destroy(buffer);
    GUI_LogNotice("FTSVG", "getStringAsShapes numShape=%ld", static_cast<long>(shapes.size()));
    return shapes;
}

GUI_Path Font::getCharacterAsShapes(unsigned short character) {
    if (!font) return GUI_Path();
    const FT_UInt g = FT_Get_Char_Index(font->face, character);
    if (g == 0) return GUI_Path();
    // The width of the one-character text as drawn: its ink and its advance
    // together, so a combining mark (no advance) still has one.
    if (FT_Load_Glyph(font->face, g, FT_LOAD_DEFAULT) != 0) {
        SDL_SetError(kZeroWidth);
        return GUI_Path();
    }
    const FT_Glyph_Metrics& m = font->face->glyph->metrics;
    // For example, a mark with advance 0, bearing -3 and width 5 gives minX -3 and maxX 2, a width
    // of 5.
    const long minX = std::min<long>(0, m.horiBearingX >> 6);
    const long maxX = std::max<long>(font->face->glyph->advance.x >> 6, (m.horiBearingX + m.width) >> 6);
    if (maxX - minX <= 0) {
        SDL_SetError(kZeroWidth);
        return GUI_Path();
    }
    const GUI_Path* outline = outlineOf(g);
    // The cached outline is returned as a copy.
    return outline == nullptr ? GUI_Path() : *outline;
}

}  // namespace FTSVG
