/*
 * Reads an OXSF font, an SQLite file with a Config table of named integer metrics and a Data table
 * of glyph blobs keyed by code point. The constructor opens the file read-only, hardens the
 * connection and loads the metrics, clamped. shapingCodes rewrites Thai text into the codes the
 * font draws. getStringAsShapes looks each code up, places its outline along a pen with Thai mark
 * moves, then applies the effect and the scale. unsewnCharacters reports characters without a
 * usable glyph, and any SQLite exception sets queryFailed, which callers read after shaping.
 */
#include "engine/lettering/OXSF_Reader.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <exception>

#include "engine/core/GUI_Log.h"
#include "engine/core/UnicodeHelper.h"
#include "engine/geometry/GUI_Path.h"
#include "engine/lettering/FTSVGUTF8Iterator.h"
#include "engine/lettering/OXSF_Effect.h"
#include "engine/lettering/UnsewnCharacters.h"

namespace {

// Glyph blob header: float32 originX, float32 advance, int32 firstRecord.
constexpr size_t kGlyphHeaderSize = 12;
// Every glyph is moved by this in y; a mark adds its own dy on top.
constexpr int kPenStartY = -150;  // glyph units: the text line lies above the glyphs' own origin
// Anything larger than this in a glyph or a metric is damage, not a design:
// it is refused so that the pen arithmetic stays inside int32.
constexpr float kGlyphCoordinateLimit = 100000;  // glyph units
constexpr int32_t kMetricLimit = 100000;         // glyph units
// The pen is held within ±2^30 (1073741824), so adding a glyph origin, dx and metrics, each
// bounded by 100000, stays far inside int32.
constexpr int64_t kPenLimit = 1 << 30;           // glyph units

using namespace ThaiShapingCodes;
// Thai consonants whose tall or low parts move a mark that follows them; the remaining codes come
// from ThaiShapingCodes.
constexpr uint32_t kDoChada = 0x0E0E;
constexpr uint32_t kToPatak = 0x0E0F;
constexpr uint32_t kRu = 0x0E24;
constexpr uint32_t kLu = 0x0E26;
constexpr uint32_t kChoChang = 0x0E0A;
constexpr uint32_t kSoSo = 0x0E0B;
constexpr uint32_t kSoSala = 0x0E28;
constexpr uint32_t kSoSua = 0x0E2A;
constexpr uint32_t kLoChula = 0x0E2C;
constexpr uint32_t kHoNokhuk = 0x0E2E;

// Each kept glyph path is drawn unfilled with this stroke.
constexpr int kGlyphStrokeWidth = 2;
constexpr int kGlyphStrokeColor = 0x0000FF;

bool isUpperMark(uint32_t c) { return th_isAboveVowelAndDiacritic(c); }
bool isLowerVowel(uint32_t c) { return th_isBelowVowelAndDiacritic(c); }
bool isToneMark(uint32_t c) { return th_isToneAndDiacritic(c); }

// The move of a mark that sits by the tall part of consonant p.
void tailAdjustment(uint32_t p, const OXSF_Reader::Metrics& m, int& dx, int& dy) {
    // The moves add to dx and dy, so a caller can apply two of them for one mark.
    if (th_isAscenderConsonant(p)) {
        dx -= m.FishTail;
    } else if (p == kChoChang || p == kSoSo || p == kSoSala || p == kSoSua) {
        dx -= m.ElephantTail;
    } else if (p == kLoChula) {
        dy -= m.KiteY;
    } else if (p == kHoNokhuk) {
        dx -= m.OwlTail;
    }
}

// Rejects NaN, infinities and any magnitude above 100000.
bool finiteWithin(float v) { return std::isfinite(v) && std::fabs(v) <= kGlyphCoordinateLimit; }

bool recordIsSound(const GUI_PathCommandRecord& r) {
    // The range test relies on the record types running from moveTo to close in the enum.
    if (r.type < GUI_PathCommandRecord::moveTo || r.type > GUI_PathCommandRecord::close) return false;
    // All thirteen values are checked, even those the command type does not use.
    const float values[] = {r.point.x,    r.point.y,    r.point.z,    r.control1.x, r.control1.y,
                            r.control1.z, r.control2.x, r.control2.y, r.control2.z, r.xRadius,
                            r.yRadius,    r.startAngle, r.endAngle};
    for (float v : values) {
        if (!finiteWithin(v)) return false;
    }
    return true;
}

// Only the header values; zero advance means the pen does not move.
struct Glyph {
    float originX = 0;
    float advance = 0;
};

// Reads a glyph blob into path. A blob too short for its header, a first
// record outside the blob or unusable header values give no outline; a
// tail shorter than one record is ignored; a record with an unknown type or
// values out of range ends the outline there.
Glyph readGlyph(const unsigned char* blob, size_t size, uint32_t code, GUI_Path& path) {
    Glyph glyph;
    if (blob == nullptr || size < kGlyphHeaderSize) return glyph;
    int32_t firstRecord = 0;
    std::memcpy(&glyph.originX, blob, 4);
    std::memcpy(&glyph.advance, blob + 4, 4);
    std::memcpy(&firstRecord, blob + 8, 4);
    if (!finiteWithin(glyph.originX) || !finiteWithin(glyph.advance)) {
        GUI_LogError("OXSF_Reader") << "glyph " << code << " has an unusable origin or advance";
        // Origin and advance drop to zero, so a damaged header neither draws nor moves the pen.
        return Glyph();
    }
    // A first record exactly at the end keeps the header values with no outline, as a space glyph
    // needs.
    if (firstRecord < 0 || static_cast<size_t>(firstRecord) > size) return glyph;
    for (size_t offset = static_cast<size_t>(firstRecord); offset + kPathCommandRecordSize <= size;
         offset += kPathCommandRecordSize) {
        GUI_Path::Command command;
        // The bytes are copied into the record part of command.
        GUI_PathCommandRecord& record = command;
        std::memcpy(&record, blob + offset, kPathCommandRecordSize);
        if (!recordIsSound(record)) {
            GUI_LogError("OXSF_Reader") << "glyph " << code << " has a damaged outline record";
            // Commands read before the damaged record stay in path.
            break;
        }
        path.addCommand(command);
    }
    return glyph;
}

// For example, a Config value of 250000 becomes 100000 and -250000 becomes -100000.
int32_t clampedMetric(int value) {
    if (value > kMetricLimit) return kMetricLimit;
    if (value < -kMetricLimit) return -kMetricLimit;
    return value;
}

int clampedPen(int64_t value) {
    if (value > kPenLimit) return static_cast<int>(kPenLimit);
    if (value < -kPenLimit) return static_cast<int>(-kPenLimit);
    return static_cast<int>(value);
}

}  // namespace

// A file that cannot be opened, or that lacks a Config table, throws out of the constructor.
OXSF_Reader::OXSF_Reader(const char* path) {
    database = std::make_unique<SQLite::Database>(path, SQLite::OPEN_READONLY);
    // A font is downloaded content: no schema code of its own runs, and the
    // connection may not be turned against its file.
    sqlite3_db_config(database->getHandle(), SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    // Keeps functions named in the file's schema from running.
    database->exec("PRAGMA trusted_schema = OFF");

    struct Key {
        const char* name;
        int32_t Metrics::*field;
    };
    // Maps each Config name to its Metrics field; unknown names are ignored, an absent name leaves
    // the field as Metrics starts it, and a repeated name takes the last row.
    static const Key kKeys[] = {
        {"LetterSpace", &Metrics::LetterSpace},
        {"LineHeight", &Metrics::LineHeight},
        {"SpaceGap", &Metrics::SpaceGap},
        {"LowerGap", &Metrics::LowerGap},
        {"BaseGap", &Metrics::BaseGap},
        {"UpperGap", &Metrics::UpperGap},
        {"UpperVovelGap", &Metrics::UpperVovelGap},
        {"FishTail", &Metrics::FishTail},
        {"ElephantTail", &Metrics::ElephantTail},
        {"OwlTail", &Metrics::OwlTail},
        {"KiteY", &Metrics::KiteY},
    };
    SQLite::Statement query(*database, "SELECT name, value FROM Config");
    while (query.executeStep()) {
        const std::string name = query.getColumn(0).getString();
        for (const Key& key : kKeys) {
            if (name == key.name) metrics.*key.field = clampedMetric(query.getColumn(1).getInt());
        }
    }
}

OXSF_Reader::~OXSF_Reader() = default;

// Two passes over text: the first finds whether any Thai letter occurs, because the rewrites below
// apply only then.
std::vector<uint32_t> OXSF_Reader::shapingCodes(const std::string& text, bool* isThaiOut) {
    FTSVG::UTF8Iterator walk(text);
    bool isThai = false;
    for (uint32_t c : walk) {
        if (th_isThaiLetter(c)) isThai = true;
    }
    if (isThaiOut != nullptr) *isThaiOut = isThai;

    std::vector<uint32_t> codes;
    uint32_t prev = 0;
    bool hasPrev = false;
    for (uint32_t c : walk) {
        // Sara Am is drawn as Nikhahit plus Sara Aa; a tone mark before it moves between them, so
        // consonant, tone, Sara Am becomes consonant, Nikhahit, tone, Sara Aa.
        if (isThai && c == kSaraAm) {
            if (hasPrev && isToneMark(prev) && !codes.empty()) {
                codes.back() = kNikhahit;
                codes.push_back(prev);
                codes.push_back(kSaraAa);
            } else {
                codes.push_back(kNikhahit);
                codes.push_back(kSaraAa);
            }
        } else {
            // Before a lower vowel, Tho Than and Yo Ying take their forms without base or tail so
            // the vowel does not collide.
            if (isThai && hasPrev && isLowerVowel(c) && !codes.empty()) {
                if (prev == kThoThan) codes.back() = kThoThanWithoutBase;
                if (prev == kYoYing) codes.back() = kYoYingWithoutTail;
            }
            codes.push_back(c);
        }
        // prev is the input character, not the last code pushed.
        prev = c;
        hasPrev = true;
    }
    return codes;
}

// A character counts as sewn when its row exists and gives outline commands or a non-zero advance,
// so a space with only an advance passes.
std::vector<uint32_t> OXSF_Reader::unsewnCharacters(const std::string& text) {
    try {
        SQLite::Statement glyphQuery(*database, "SELECT data FROM Data WHERE unicode = ?");
        return Lettering_unsewnCharacters(text, [&glyphQuery](uint32_t code) {
            // The one statement is reused for each character, so it is reset before it is bound
            // again.
            glyphQuery.reset();
            glyphQuery.bind(1, static_cast<int64_t>(code));
            if (!glyphQuery.executeStep()) return false;
            const SQLite::Column data = glyphQuery.getColumn(0);
            GUI_Path outline;
            const Glyph glyph = readGlyph(static_cast<const unsigned char*>(data.getBlob()),
                                          static_cast<size_t>(data.getBytes()), code, outline);
            return !outline.getCommands().empty() || glyph.advance != 0;
        });
    } catch (const std::exception& e) {
        // queryFailed stays set for the reader's life, and an empty list is returned.
        queryFailed = true;
        GUI_LogError("Query DB") << "SQLite exception: " << e.what();
        return {};
    }
}

std::vector<GUI_Path*> OXSF_Reader::getStringAsShapes(const std::string& text, float scale,
                                                      OXSF_Effect* effect, int letterGap, int spaceGap) {
    std::vector<GUI_Path*> result;
    bool isThai = false;
    const std::vector<uint32_t> codes = shapingCodes(text, &isThai);
    const Metrics& m = metrics;
    // Gaps come from project files and the name list as well as from the user.
    letterGap = clampedMetric(letterGap);
    spaceGap = clampedMetric(spaceGap);

    // Declared outside the try so that the catch can free the glyph being built.
    GUI_Path* path = nullptr;
    try {
        SQLite::Statement glyphQuery(*database, "SELECT data FROM Data WHERE unicode = ?");
        int penX = 0;
        const int penY = kPenStartY;
        // prev starts at the first code, so a leading mark is measured against itself.
        uint32_t prev = codes.empty() ? 0 : codes[0];
        uint32_t prev2 = 0;
        for (size_t i = 0; i < codes.size(); i++) {
            const uint32_t c = codes[i];
            int dx = 0;
            int dy = 0;
            path = new GUI_Path();
            glyphQuery.bind(1, static_cast<int64_t>(c));
            // A code with no row gives no path and leaves the pen where it is.
            const bool found = glyphQuery.executeStep();
            Glyph glyph;
            if (found) {
                const SQLite::Column data = glyphQuery.getColumn(0);
                glyph = readGlyph(static_cast<const unsigned char*>(data.getBlob()),
                                  static_cast<size_t>(data.getBytes()), c, *path);

                const int gap = c == kSpace ? spaceGap : letterGap;
                if (isThai) {
                    if (isToneMark(c) &&
                        isLowerVowel(prev)) {  // a tone over a lower vowel follows the consonant
                        prev = prev2;
                        prev2 = 0;
                    }
                    if (isUpperMark(c) || isToneMark(c)) tailAdjustment(prev, m, dx, dy);
                    if (isUpperMark(prev) && isToneMark(c)) {
                        tailAdjustment(prev2, m, dx, dy);
                        // A tone over an upper vowel is also moved by the consonant before the
                        // vowel and lifted by UpperVovelGap.
                        dy -= m.UpperVovelGap;
                    }
                    if (isLowerVowel(c)) {
                        if (prev == kRu || prev == kLu) {
                            dx -= m.FishTail;
                        } else if (prev == kDoChada || prev == kToPatak) {
                            dy += m.BaseGap;
                        }
                    }
                    // The previous glyph's advance already added LetterSpace and the gap; taking
                    // them back sets the mark over that letter.
                    if (isUpperMark(c) || isLowerVowel(c) || isToneMark(c)) dx -= m.LetterSpace + gap;
                }
                path->translate(static_cast<float>(penX) - glyph.originX + static_cast<float>(dx),
                                static_cast<float>(penY + dy));
                // The pen keeps whole glyph units: the advance is truncated.
                int64_t next = static_cast<int64_t>(static_cast<float>(penX) + glyph.advance);
                // For example, penX 0, advance 250.7, LetterSpace 20 and gap 5 give 250 + 25 =
                // 275; a zero-advance mark adds no spacing.
                if (glyph.advance != 0) next += static_cast<int64_t>(m.LetterSpace) + gap;
                penX = clampedPen(next);

                // An empty outline is deleted below, but its advance has already moved the pen.
                if (!path->getCommands().empty()) {
                    path->setFilled(false);
                    path->setStrokeWidth(kGlyphStrokeWidth);
                    path->setStrokeHexColor(kGlyphStrokeColor);
                    result.push_back(path);
                    path = nullptr;
                }
            }
            delete path;
            path = nullptr;
            // At i = 0, prev already holds codes[0]; from then on prev2 and prev trail the current
            // code.
            if (i > 0) {
                prev2 = prev;
                prev = c;
            }
            glyphQuery.reset();
        }
    } catch (const std::exception& e) {
        // Paths collected before the exception are still returned, with the effect and the scale
        // applied.
        delete path;
        queryFailed = true;
        GUI_LogError("Query DB") << "SQLite exception: " << e.what();
    }

    // The effect works in glyph units, before scaling.
    if (effect != nullptr && effect->body) effect->body(result);
    // The scale is skipped only when it is exactly 1.
    if (scale != 1.0f) {
        for (GUI_Path* p : result) p->scale(scale, scale);
    }
    return result;
}
