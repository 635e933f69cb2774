// Writes OXSF scalable fonts: SQLite databases whose glyphs are pairs of
// satin rails. Every stroke of a glyph is a centre line; the project's own
// satin-outline code lays a band of the font's stroke width along it, and
// the band's two rails become one satin column of the glyph.
//
//   make_oxsf_fonts content <folder>   fonts that ship: <folder>/OXSF/*.oxsf
//                                       and their list icons <folder>/OXSFIcon/*.png
//   make_oxsf_fonts fixture <folder>   the small fonts the tests read
//   make_oxsf_fonts effect-icons <font> <folder>
//                                       the pictures of the text-effect choice,
//                                       <folder>/icons/*.png and their @2x forms,
//                                       a sample laid out in <font> with each effect
//
// Latin letters come from the Hershey stroke fonts (Debian package
// hershey-fonts-data). The Thai letters are the centre lines of Thai
// TrueType faces of the TLWG collection (Debian packages fonts-tlwg-*-ttf):
// Loma for MaruvelSans (fonts-tlwg-loma-ttf; National Electronics and
// Computer Technology Center 2003), the looped, slanted Norasi Italic for
// MaruvelScript (fonts-tlwg-norasi-ttf; the National Font Project, Yannis
// Haralambous, Virach Sornlertlamvanich, Anutara Tantraporn and URW++ 1999,
// Chanop Silpa-Anan 2003-2004). Both faces are licensed "GPL-2+ with Font
// exception" (/usr/share/doc/fonts-tlwg-loma-ttf/copyright and
// fonts-tlwg-norasi-ttf/copyright). Strokes traced from them make the two
// fonts written here a modified version of those faces: the fonts are under
// the GPL version 2 or later, and the font exception, which a modified
// version may extend, is extended to them, so that a design stitched with
// them is not by itself covered by the GPL. This tool reads the faces at
// build time; no part of them is kept in the source tree.

#include <SDL.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <SDL_image.h>
#include <SQLiteCpp/SQLiteCpp.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/geometry/GUI_Math.h"
#include "engine/geometry/GUI_Path.h"
#include "engine/geometry/GUI_Polyline.h"
#include "GlyphCentreLines.h"
#include "engine/lettering/OXSF_LayerRebuild.h"
#include "engine/design/PESDataParameter.h"
#include "engine/lettering/ScalableFontTables.h"
#include "engine/lettering/OXSF_Effect.h"
#include "engine/lettering/OXSF_Reader.h"
#include "engine/stitch/SatinOutline.h"
#include "engine/core/UnicodeHelper.h"
#include "engine/core/wkDirectory.h"

namespace {

constexpr char kHersheyFolder[] = "/usr/share/hershey-fonts/";
constexpr char kTlwgFolder[] = "/usr/share/fonts/truetype/tlwg/";
constexpr float kCapHeight = 300;          // glyph units of a Latin capital
constexpr int kHersheyCapTop = -12;        // Hershey units of the capital line
constexpr int kHersheyBaseline = 9;        // Hershey units of the baseline
constexpr double kSplitTurnDegrees = 100;  // a sharper corner ends the stroke: mitres would spike
constexpr double kPi = 3.14159265358979323846;
constexpr size_t kGlyphHeaderSize = 12;

using Stroke = std::vector<guiVec2f>;

struct Glyph {
    float originX = 0;
    float advance = 0;
    std::vector<Stroke> strokes;
};

struct FontSpec {
    std::string name;
    std::string hershey;  // Hershey file for ASCII; empty for none
    std::string thai;     // TrueType face whose centre lines are the Thai letters
    float strokeWidth;    // glyph units
    float thaiWidth;      // glyph units
    int letterSpace;      // glyph units
};

// --- Strokes into rails ---

Stroke withoutRepeats(const Stroke& stroke) {
    Stroke out;
    for (const guiVec2f& p : stroke) {
        if (out.empty() || std::fabs(out.back().x - p.x) > 0.01f || std::fabs(out.back().y - p.y) > 0.01f) {
            out.push_back(p);
        }
    }
    return out;
}

double turnDegrees(const guiVec2f& a, const guiVec2f& b, const guiVec2f& c) {
    const double a1 = std::atan2(b.y - a.y, b.x - a.x);
    const double a2 = std::atan2(c.y - b.y, c.x - b.x);
    double d = std::fabs(a2 - a1) * 180 / kPi;
    return d > 180 ? 360 - d : d;
}

// Splits at sharp corners; each piece reaches a little past the corner so
// that the two columns overlap there.
std::vector<Stroke> splitAtCorners(const Stroke& stroke, float width) {
    std::vector<Stroke> pieces;
    Stroke current;
    for (size_t i = 0; i < stroke.size(); i++) {
        current.push_back(stroke[i]);
        if (i > 0 && i + 1 < stroke.size() &&
            turnDegrees(stroke[i - 1], stroke[i], stroke[i + 1]) > kSplitTurnDegrees) {
            pieces.push_back(current);
            current = {stroke[i]};
        }
    }
    if (current.size() >= 2) pieces.push_back(current);
    const float reach = width / 4;
    for (size_t k = 0; k + 1 < pieces.size(); k++) {
        Stroke& a = pieces[k];
        const guiVec2f d(a.back().x - a[a.size() - 2].x, a.back().y - a[a.size() - 2].y);
        const float len = std::sqrt(d.x * d.x + d.y * d.y);
        if (len > 0) a.back() = guiVec2f(a.back().x + d.x / len * reach, a.back().y + d.y / len * reach);
        Stroke& b = pieces[k + 1];
        const guiVec2f e(b[0].x - b[1].x, b[0].y - b[1].y);
        const float lenE = std::sqrt(e.x * e.x + e.y * e.y);
        if (lenE > 0) b[0] = guiVec2f(b[0].x + e.x / lenE * reach, b[0].y + e.y / lenE * reach);
    }
    return pieces;
}

// Where a stroke turns tightly after a segment shorter than the band is
// wide (a hook, a loop's tail, a serif, a dot), the mitre of the inside rail
// lands behind the rail point before it and the rail folds back over
// itself: the satin between the rails then crosses and piles up. A rail
// point that would step back against its stroke is held where the rail
// already is, so the rail waits there until the stroke has turned; a rail
// that never folds is left exactly as it was.
void unfoldRail(const Stroke& stroke, std::vector<guiVec2f>& rail) {
    const size_t n = std::min(stroke.size(), rail.size());
    for (size_t i = 0; i + 1 < n; i++) {
        const float alongX = stroke[i + 1].x - stroke[i].x;
        const float alongY = stroke[i + 1].y - stroke[i].y;
        const float stepX = rail[i + 1].x - rail[i].x;
        const float stepY = rail[i + 1].y - rail[i].y;
        if (stepX * alongX + stepY * alongY < 0) rail[i + 1] = rail[i];
    }
}

// Appends the two rails of one stroke as two subpaths.
void appendRails(const Stroke& stroke, float width, std::vector<GUI_PathCommandRecord>& records) {
    SatinOutline_ band;
    satinOutlineGenerate(stroke, width, band, false);
    unfoldRail(stroke, band.side1);
    unfoldRail(stroke, band.side2);
    for (const std::vector<guiVec2f>* side : {&band.side1, &band.side2}) {
        for (int i = 0; i < band.length; i++) {
            GUI_PathCommandRecord r;
            r.type = i == 0 ? GUI_PathCommandRecord::moveTo : GUI_PathCommandRecord::lineTo;
            r.point = ofVec3f((*side)[i].x, (*side)[i].y, 0);
            records.push_back(r);
        }
    }
}

std::vector<GUI_PathCommandRecord> glyphRecords(const Glyph& glyph, float width) {
    std::vector<GUI_PathCommandRecord> records;
    for (const Stroke& raw : glyph.strokes) {
        const Stroke stroke = withoutRepeats(raw);
        if (stroke.size() < 2) continue;
        for (const Stroke& piece : splitAtCorners(stroke, width)) appendRails(piece, width, records);
    }
    return records;
}

std::vector<unsigned char> glyphBlob(const Glyph& glyph, const std::vector<GUI_PathCommandRecord>& records) {
    std::vector<unsigned char> blob(kGlyphHeaderSize + records.size() * kPathCommandRecordSize);
    const int32_t firstRecord = static_cast<int32_t>(kGlyphHeaderSize);
    std::memcpy(blob.data(), &glyph.originX, 4);
    std::memcpy(blob.data() + 4, &glyph.advance, 4);
    std::memcpy(blob.data() + 8, &firstRecord, 4);
    for (size_t i = 0; i < records.size(); i++) {
        std::memcpy(blob.data() + kGlyphHeaderSize + i * kPathCommandRecordSize, &records[i],
                    kPathCommandRecordSize);
    }
    return blob;
}

// --- Glyph sources ---

// Hershey ".jhf": per glyph a 5-digit number, a 3-digit vertex count, then
// count pairs of characters (the first pair the left and right bounds), each
// the coordinate plus 'R'; " R" lifts the pen. Long glyphs wrap lines.
std::map<uint32_t, Glyph> readHershey(const std::string& path) {
    std::map<uint32_t, Glyph> glyphs;
    std::ifstream in(path);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string text;
    size_t pos = 0;
    const float scale = kCapHeight / (kHersheyBaseline - kHersheyCapTop);
    uint32_t code = 0x20;
    while (pos + 8 <= all.size() && code <= 0x7E) {
        while (pos < all.size() && (all[pos] == '\n' || all[pos] == '\r')) pos++;
        if (pos + 8 > all.size()) break;
        const int count = std::atoi(all.substr(pos + 5, 3).c_str());
        pos += 8;
        std::string pairs;
        while (pos < all.size() && static_cast<int>(pairs.size()) < count * 2) {
            if (all[pos] != '\n' && all[pos] != '\r') pairs += all[pos];
            pos++;
        }
        if (static_cast<int>(pairs.size()) < count * 2) break;
        Glyph glyph;
        const int left = pairs[0] - 'R';
        const int right = pairs[1] - 'R';
        glyph.originX = left * scale;
        glyph.advance = (right - left) * scale;
        Stroke stroke;
        for (int i = 1; i < count; i++) {
            const char cx = pairs[2 * i];
            const char cy = pairs[2 * i + 1];
            if (cx == ' ' && cy == 'R') {
                if (!stroke.empty()) glyph.strokes.push_back(stroke);
                stroke.clear();
                continue;
            }
            stroke.emplace_back((cx - 'R') * scale, (cy - 'R' - kHersheyBaseline) * scale);
        }
        if (!stroke.empty()) glyph.strokes.push_back(stroke);
        glyphs[code++] = glyph;
    }
    return glyphs;
}

// --- Thai strokes from the centre lines of a TrueType face ---
//
// Each glyph is rendered large and its centre lines (GlyphCentreLines.h)
// are handed to the satin-rail code like Hershey strokes. Advances, the
// marks' places and the tone marks' low forms come from the face itself.

using GlyphCentreLines::Bitmap;

class ThaiFace {
public:
    explicit ThaiFace(const std::string& path) {
        if (FT_Init_FreeType(&library) != 0) return;
        if (FT_New_Face(library, path.c_str(), 0, &face) != 0) {
            face = nullptr;
            return;
        }
        // The consonant KO KAI sets the scale: its height is a Latin capital's.
        const float kaHeight = outlineBox(0x0E01).second;
        if (kaHeight <= 0) return;
        const float pixelsPerUnit = kSkeletonHeight / kaHeight;
        FT_Set_Pixel_Sizes(face, static_cast<FT_UInt>(std::lround(face->units_per_EM * pixelsPerUnit)), 0);
        pixelScale = kaHeight * face->size->metrics.x_ppem / face->units_per_EM;  // pixels of KO KAI
        glyphPerPixel = kCapHeight / pixelScale;
        glyphPerFontUnit = kCapHeight / kaHeight;
        Bitmap ka = render(0x0E01, 0);
        const size_t ink = ka.count();
        GlyphCentreLines::thin(ka);
        strokePixels = ka.count() > 0 ? static_cast<float>(ink) / static_cast<float>(ka.count()) : 0;
        usable = true;
    }
    ~ThaiFace() {
        if (face != nullptr) FT_Done_Face(face);
        if (library != nullptr) FT_Done_FreeType(library);
    }
    ThaiFace(const ThaiFace&) = delete;
    ThaiFace& operator=(const ThaiFace&) = delete;

    bool usable = false;
    bool has(uint32_t code) const { return face != nullptr && FT_Get_Char_Index(face, code) != 0; }
    // Glyph units between two forms of a mark: x of a minus x of b, and the same for the bottom.
    guiVec2f shift(uint32_t a, uint32_t b) {
        const auto [ax, ay] = outlineCorner(a);
        const auto [bx, by] = outlineCorner(b);
        return guiVec2f((ax - bx) * glyphPerFontUnit, (ay - by) * glyphPerFontUnit);
    }

    // The strokes of the face's glyph for the code point source, moved down by lower glyph units.
    Glyph glyph(uint32_t source, float lower) {
        Glyph g;
        Bitmap b = render(source, lower / glyphPerPixel);
        g.advance = advance;
        for (const std::vector<guiVec2f>& pts : GlyphCentreLines::strokes(b, strokePixels)) {
            const bool ring = GlyphCentreLines::isRing(pts);
            Stroke stroke;
            for (const guiVec2f& p : pts) {
                stroke.emplace_back((p.x - kPadding + originPixelX) * glyphPerPixel,
                                    (p.y - kPadding - originPixelY) * glyphPerPixel);
            }
            if (ring) stroke.push_back(stroke[1]);  // one point past the start closes the ring
            g.strokes.push_back(stroke);
        }
        return g;
    }

private:
    static constexpr float kSkeletonHeight = 112;  // pixels of a consonant when thinned
    static constexpr int kPadding = 2;

    FT_Library library = nullptr;
    FT_Face face = nullptr;
    float pixelScale = 1;
    float glyphPerPixel = 1;
    float glyphPerFontUnit = 1;
    float strokePixels = 0;
    float advance = 0;       // glyph units of the last rendered glyph
    float originPixelX = 0;  // bitmap position of the last rendered glyph
    float originPixelY = 0;

    // Left and bottom of the outline, font units (y up); {0, height} for KO KAI's height.
    std::pair<float, float> outlineBox(uint32_t code) {
        if (FT_Load_Char(face, code, FT_LOAD_NO_SCALE) != 0) return {0, 0};
        FT_BBox box;
        FT_Outline_Get_CBox(&face->glyph->outline, &box);
        return {static_cast<float>(box.xMin), static_cast<float>(box.yMax - box.yMin)};
    }
    std::pair<float, float> outlineCorner(uint32_t code) {
        if (FT_Load_Char(face, code, FT_LOAD_NO_SCALE) != 0) return {0, 0};
        FT_BBox box;
        FT_Outline_Get_CBox(&face->glyph->outline, &box);
        return {static_cast<float>(box.xMin), -static_cast<float>(box.yMin)};
    }

    // The glyph's ink, one pixel a bit, with kPadding empty pixels around it;
    // lowerPixels moves it down.
    Bitmap render(uint32_t code, float lowerPixels) {
        advance = 0;
        if (FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_NO_HINTING) != 0) return Bitmap(1, 1);
        const FT_GlyphSlot slot = face->glyph;
        advance = static_cast<float>(slot->linearHoriAdvance) / 65536.0f * glyphPerPixel;
        const FT_Bitmap& src = slot->bitmap;
        Bitmap b(static_cast<int>(src.width) + 2 * kPadding, static_cast<int>(src.rows) + 2 * kPadding);
        for (unsigned y = 0; y < src.rows; y++) {
            for (unsigned x = 0; x < src.width; x++) {
                if (src.buffer[y * src.pitch + x] >= 128) {
                    b.set(static_cast<int>(x) + kPadding, static_cast<int>(y) + kPadding, 1);
                }
            }
        }
        originPixelX = static_cast<float>(slot->bitmap_left) + 0.5f;
        originPixelY = static_cast<float>(slot->bitmap_top) - 0.5f - lowerPixels;
        return b;
    }
};

// --- Font file ---

struct Metric {
    const char* name;
    int value;
};

bool writeFont(const std::string& path, const std::map<uint32_t, Glyph>& glyphs, float latinWidth,
               float thaiWidth, const std::vector<Metric>& metrics) {
    std::remove(path.c_str());
    try {
        SQLite::Database db(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db.exec("CREATE TABLE Config (name TEXT, value INTEGER)");
        db.exec("CREATE TABLE Data (unicode INTEGER PRIMARY KEY, data BLOB)");
        SQLite::Transaction transaction(db);
        SQLite::Statement config(db, "INSERT INTO Config VALUES (?, ?)");
        for (const Metric& m : metrics) {
            config.bind(1, m.name);
            config.bind(2, m.value);
            config.exec();
            config.reset();
        }
        SQLite::Statement data(db, "INSERT INTO Data VALUES (?, ?)");
        for (const auto& [code, glyph] : glyphs) {
            const float width = code >= 0x0E00 ? thaiWidth : latinWidth;
            const std::vector<unsigned char> blob = glyphBlob(glyph, glyphRecords(glyph, width));
            data.bind(1, static_cast<int64_t>(code));
            data.bind(2, blob.data(), static_cast<int>(blob.size()));
            data.exec();
            data.reset();
        }
        transaction.commit();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_oxsf_fonts: %s: %s\n", path.c_str(), e.what());
        return false;
    }
    return true;
}

// --- List icon: a sample of the font's own rails, filled band by band ---

void fillQuad(SDL_Surface* s, const guiVec2f q[4], Uint32 colour) {
    float minY = q[0].y, maxY = q[0].y;
    for (int i = 1; i < 4; i++) {
        minY = std::min(minY, q[i].y);
        maxY = std::max(maxY, q[i].y);
    }
    for (int y = std::max(0, static_cast<int>(minY)); y <= std::min(s->h - 1, static_cast<int>(maxY)); y++) {
        const float sy = y + 0.5f;
        std::vector<float> xs;
        for (int i = 0; i < 4; i++) {
            const guiVec2f& a = q[i];
            const guiVec2f& b = q[(i + 1) % 4];
            if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy))
                xs.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
        }
        std::sort(xs.begin(), xs.end());
        for (size_t k = 0; k + 1 < xs.size(); k += 2) {
            for (int x = std::max(0, static_cast<int>(xs[k]));
                 x <= std::min(s->w - 1, static_cast<int>(xs[k + 1])); x++) {
                static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = colour;
            }
        }
    }
}

bool writeIcon(const std::string& path, const std::map<uint32_t, Glyph>& glyphs, const std::u32string& sample,
               float latinWidth, float thaiWidth) {
    constexpr int kIconWidth = 240;
    constexpr int kIconHeight = 60;
    constexpr float kIconScale = 0.1f;  // pixels per glyph unit
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kIconWidth, kIconHeight, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return false;
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 0, 0, 0, 0));
    const Uint32 ink = SDL_MapRGBA(surface->format, 40, 40, 40, 255);
    float pen = 8 / kIconScale;
    const float baseline = 44 / kIconScale;
    for (char32_t c : sample) {
        const auto found = glyphs.find(static_cast<uint32_t>(c));
        if (found == glyphs.end()) continue;
        const Glyph& g = found->second;
        const std::vector<GUI_PathCommandRecord> records =
            glyphRecords(g, c >= 0x0E00 ? thaiWidth : latinWidth);
        // Subpaths come in pairs of equal length: rail 0 then rail 1.
        std::vector<std::vector<guiVec2f>> rails;
        for (const GUI_PathCommandRecord& r : records) {
            if (r.type == GUI_PathCommandRecord::moveTo) rails.emplace_back();
            rails.back().emplace_back((pen - g.originX + r.point.x) * kIconScale,
                                      (baseline + r.point.y) * kIconScale);
        }
        for (size_t k = 0; k + 1 < rails.size(); k += 2) {
            for (size_t i = 0; i + 1 < rails[k].size() && i + 1 < rails[k + 1].size(); i++) {
                const guiVec2f q[4] = {rails[k][i], rails[k][i + 1], rails[k + 1][i + 1], rails[k + 1][i]};
                fillQuad(surface, q, ink);
            }
        }
        pen += g.advance;
    }
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

std::vector<Metric> defaultMetrics(int letterSpace) {
    return {{"LetterSpace", letterSpace},
            {"LineHeight", 764},
            {"SpaceGap", 150},
            {"LowerGap", 25},
            {"BaseGap", 120},
            {"UpperGap", 16},
            {"UpperVovelGap", 145},
            {"FishTail", 65},
            {"ElephantTail", 25},
            {"OwlTail", 25},
            {"KiteY", 50}};
}

void setMetric(std::vector<Metric>& metrics, const char* name, float value) {
    for (Metric& m : metrics) {
        if (std::strcmp(m.name, name) == 0) m.value = static_cast<int>(std::lround(value));
    }
}

// The Thai letters of the face at path, and the mark moves that the face's
// own shifted mark forms show: how far left a mark goes beside a tall
// consonant, how far a tone goes up over an upper vowel, how far a lower
// vowel goes down under a consonant with a foot.
bool addThai(const std::string& path, std::map<uint32_t, Glyph>& glyphs, std::vector<Metric>& metrics) {
    ThaiFace face(path);
    if (!face.usable) {
        std::fprintf(stderr, "make_oxsf_fonts: cannot read the Thai face %s\n", path.c_str());
        return false;
    }
    constexpr uint32_t kMaiEk = 0x0E48;
    constexpr uint32_t kMaiEkLow = 0xF70A;      // the tone right over a consonant
    constexpr uint32_t kMaiEkLowLeft = 0xF705;  // and moved left beside a tall one
    constexpr uint32_t kSaraU = 0x0E38;
    constexpr uint32_t kSaraULow = 0xF718;
    // The tone marks are stored at their low place: the layout lifts them over an upper vowel.
    const bool lowTones = face.has(kMaiEkLow);
    const float toneDrop = lowTones ? face.shift(kMaiEkLow, kMaiEk).y : 0;
    for (uint32_t code = 0x0E01; code <= 0x0E5B; code++) {
        if (!face.has(code)) continue;
        const bool tone = th_isToneAndDiacritic(code);
        const uint32_t lowForm = code >= kMaiEk && code <= 0x0E4C ? kMaiEkLow + (code - kMaiEk) : 0;
        if (tone && lowForm != 0 && face.has(lowForm)) {
            glyphs[code] = face.glyph(lowForm, 0);
        } else {
            glyphs[code] = face.glyph(code, tone ? toneDrop : 0);
        }
    }
    for (uint32_t code : {0xF700u, 0xF70Fu}) {
        if (!face.has(code)) {
            std::fprintf(stderr, "make_oxsf_fonts: %s has no U+%04X\n", path.c_str(), code);
            return false;
        }
        glyphs[code] = face.glyph(code, 0);
    }
    if (lowTones && face.has(kMaiEkLowLeft)) {
        setMetric(metrics, "FishTail", face.shift(kMaiEkLow, kMaiEkLowLeft).x);
    }
    if (lowTones) setMetric(metrics, "UpperVovelGap", toneDrop);
    if (face.has(kSaraULow)) setMetric(metrics, "BaseGap", face.shift(kSaraULow, kSaraU).y);
    return true;
}

// The ids a layer stores for the bundled fonts: far above the content
// server's (which number their fonts from 0, a few dozen of them), so a
// downloaded font never shares one, and fixed for good, since projects keep them.
struct BundledFontId {
    const char* name;
    int id;
};
constexpr BundledFontId kBundledFontIds[] = {{"MaruvelSans", 1001}, {"MaruvelScript", 1002}};

bool writeFontIds(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr) return false;
    std::fprintf(file, "; Ids of the fonts that ship with the program, by file name.\n[FONTID]\n");
    for (const BundledFontId& font : kBundledFontIds) std::fprintf(file, "%s = %d\n", font.name, font.id);
    return std::fclose(file) == 0;
}

int writeContent(const std::string& folder) {
    const FontSpec fonts[] = {
        {"MaruvelSans", "futural.jhf", kTlwgFolder + std::string("Loma.ttf"), 34, 30, 15},
        {"MaruvelScript", "scripts.jhf", kTlwgFolder + std::string("Norasi-Italic.ttf"), 28, 26, 0},
    };
    if (!writeFontIds(folder + "/fontid.ini")) {
        std::fprintf(stderr, "make_oxsf_fonts: cannot write the font ids\n");
        return 1;
    }
    wkDirectory::createDirectory(folder + "/OXSF", false, true);
    wkDirectory::createDirectory(folder + "/OXSFIcon", false, true);
    for (const FontSpec& spec : fonts) {
        std::map<uint32_t, Glyph> glyphs = readHershey(kHersheyFolder + spec.hershey);
        if (glyphs.empty()) {
            std::fprintf(stderr, "make_oxsf_fonts: no glyphs in %s%s\n", kHersheyFolder,
                         spec.hershey.c_str());
            return 1;
        }
        std::vector<Metric> metrics = defaultMetrics(spec.letterSpace);
        if (!addThai(spec.thai, glyphs, metrics)) return 1;
        if (!writeFont(folder + "/OXSF/" + spec.name + ".oxsf", glyphs, spec.strokeWidth, spec.thaiWidth,
                       metrics)) {
            return 1;
        }
        if (!writeIcon(folder + "/OXSFIcon/" + spec.name + ".png", glyphs, U"Aa \u0E01\u0E02\u0E04",
                       spec.strokeWidth, spec.thaiWidth)) {
            std::fprintf(stderr, "make_oxsf_fonts: cannot write the icon of %s\n", spec.name.c_str());
            return 1;
        }
    }
    return 0;
}

// Test fonts: every glyph one vertical column 20 units wide from the line to
// 100 above it (rails at x = 0 and x = 20), so a test reads a glyph's place
// from its box. Base glyphs advance 200, marks 0; the space advances 100
// and has no outline; 'X' is missing; 'T' advances 99.9.
std::map<uint32_t, Glyph> fixtureGlyphs() {
    std::map<uint32_t, Glyph> glyphs;
    auto add = [&glyphs](uint32_t code, float advance) {
        Glyph g;
        g.advance = advance;
        g.strokes.push_back({guiVec2f(10, 0), guiVec2f(10, -100)});
        glyphs[code] = g;
    };
    for (uint32_t c = 0x21; c <= 0x7E; c++) {
        if (c != 'X') add(c, c == 'T' ? 99.9f : 200);
    }
    for (uint32_t c = 0x0E01; c <= 0x0E5B; c++) {
        const bool mark = (c == 0x0E31) || (c >= 0x0E34 && c <= 0x0E3A) || (c >= 0x0E47 && c <= 0x0E4E);
        add(c, mark ? 0 : 200);
    }
    add(0xF700, 200);
    add(0xF70F, 200);
    Glyph space;
    space.advance = 100;
    glyphs[0x20] = space;
    return glyphs;
}

int writeFixtures(const std::string& folder) {
    wkDirectory::createDirectory(folder, false, true);
    const std::map<uint32_t, Glyph> glyphs = fixtureGlyphs();
    // Defaults: an empty Config table.
    if (!writeFont(folder + "/fixture_default.oxsf", glyphs, 20, 20, {})) return 1;
    // Every key set away from its default, and one unknown key.
    const std::vector<Metric> metrics = {{"LetterSpace", 10},    {"LineHeight", 700}, {"SpaceGap", 140},
                                         {"LowerGap", 20},       {"BaseGap", 110},    {"UpperGap", 12},
                                         {"UpperVovelGap", 130}, {"FishTail", 60},    {"ElephantTail", 21},
                                         {"OwlTail", 22},        {"KiteY", 44},       {"letterspace", 999}};
    if (!writeFont(folder + "/fixture_metrics.oxsf", glyphs, 20, 20, metrics)) return 1;
    return 0;
}

}  // namespace

// The sample text in every effect, drawn dark into size x size pixels (and
// twice that for the "@2x" picture) with its satin columns filled.
int writeEffectIcons(const std::string& font, const std::string& folder) {
    constexpr int kIconSize = 24;  // logical pixels of a drop-down row's picture
    constexpr float kMargin = 2;
    const char* const kSample = "ABC";
    wkDirectory::createDirectory(folder + "/icons", false, true);
    std::unique_ptr<OXSF_Reader> reader;
    try {
        reader = std::make_unique<OXSF_Reader>(font.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_oxsf_fonts: cannot read %s: %s\n", font.c_str(), e.what());
        return 1;
    }
    // The tab's effect list, and italic, which only the TrueType text dialog offers.
    std::vector<std::pair<std::unique_ptr<OXSF_Effect>, std::string>> effects;
    for (int row = 0; row < kScalableEffectCount; row++) {
        if (iconfile[row] == nullptr) continue;
        PESDataTypes::Parameter p;
        p.shapeIndex = row;
        p.angleValue = p.radiusValue = -1;
        effects.emplace_back(OXSF_MakeEffect(p), iconfile[row]);
    }
    effects.emplace_back(std::make_unique<OXSF_EffectItalic>(), "icons/italic.png");
    for (const auto& [effect, iconName] : effects) {
        std::vector<GUI_Path*> paths = reader->getStringAsShapes(kSample, 1, effect.get(), 0, 0);
        const guiRectangle box = OXSF_Effect::getBoundingBox(paths);
        for (const int scale : {1, 2}) {
            const int size = kIconSize * scale;
            const float fit = (size - 2 * kMargin * scale) / std::max(box.width, box.height);
            const float dx = (size - box.width * fit) / 2 - box.x * fit;
            const float dy = (size - box.height * fit) / 2 - box.y * fit;
            SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
            if (surface == nullptr) return 1;
            SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 0, 0, 0, 0));
            const Uint32 ink = SDL_MapRGBA(surface->format, 40, 40, 40, 255);
            for (GUI_Path* path : paths) {
                // Every glyph path is pairs of rails: rail 0, then rail 1 of a column.
                const std::vector<GUI_Polyline>& rails = path->getOutline();
                for (size_t k = 0; k + 1 < rails.size(); k += 2) {
                    const GUI_Polyline& a = rails[k];
                    const GUI_Polyline& b = rails[k + 1];
                    for (size_t i = 0; i + 1 < a.size() && i + 1 < b.size(); i++) {
                        auto at = [&](const guiVec2f& v) { return guiVec2f(v.x * fit + dx, v.y * fit + dy); };
                        const guiVec2f q[4] = {at(a[i]), at(a[i + 1]), at(b[i + 1]), at(b[i])};
                        fillQuad(surface, q, ink);
                    }
                }
            }
            std::string name = std::string(folder) + "/" + iconName;
            if (scale == 2) name.replace(name.size() - 4, 4, "@2x.png");
            const bool ok = IMG_SavePNG(surface, name.c_str()) == 0;
            SDL_FreeSurface(surface);
            if (!ok) {
                std::fprintf(stderr, "make_oxsf_fonts: cannot write %s\n", name.c_str());
                vPathClear(paths);
                return 1;
            }
        }
        vPathClear(paths);
    }
    return 0;
}

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "effect-icons") return writeEffectIcons(argv[2], argv[3]);
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_oxsf_fonts content|fixture <folder>\n"
                             "       make_oxsf_fonts effect-icons <font> <folder>\n");
        return 2;
    }
    const std::string mode = argv[1];
    if (mode == "content") return writeContent(argv[2]);
    if (mode == "fixture") return writeFixtures(argv[2]);
    std::fprintf(stderr, "make_oxsf_fonts: unknown mode %s\n", mode.c_str());
    return 2;
}
