/*
 * Loads a pack file of glyph records into a map keyed by the low byte of each code, checking every
 * stitch stream. It turns one glyph into a standalone PES by patching the default PES and PEC
 * headers with the extent from the glyph's trailer. Text is composed in three steps:
 * StitchGlyph_textCodes maps code points to pack codes with the Thai substitutions, compose builds
 * the first held glyph and places each later one with StitchGlyph_placementMove, and a visitor
 * decides how each placed glyph joins the result. createPES(text) merges everything into one
 * design, while createPESList keeps one design per base glyph with its marks.
 */
#include "engine/lettering/StitchPack.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/core/GUI_Log.h"
#include "engine/core/wkFile.h"
#include "engine/core/wkFilePath.h"
#include "engine/design/PECStitchCodec.h"
#include "engine/design/PES.h"
#include "engine/lettering/FTSVGUTF8Iterator.h"
#include "engine/lettering/UnsewnCharacters.h"
#include "engine/net/PESResourcePath.h"

namespace StitchGlyphCodes {
bool isFishTail(int c) { return c == 0xBB || c == 0xBD || c == 0xBF; }
bool isElephantTail(int c) { return c == 0xAA || c == 0xAB || c == 0xC8 || c == 0xCA; }
// 0xD1 and 0xED are both upper marks and upper vowels; a vowel code has no tail, so rule A adds
// nothing after one.
bool isUpperMark(int c) { return c == 0xD1 || (c >= 0xD4 && c <= 0xD7) || (c >= 0xE7 && c <= 0xEE); }
bool isUpperVowel(int c) { return c == 0xD1 || (c >= 0xD4 && c <= 0xD7) || c == 0xED; }
bool isLowerVowel(int c) { return c >= 0xD8 && c <= 0xDA; }
bool isStackingMark(int c) { return c >= 0xE8 && c <= 0xEC; }
bool isToneMark(int c) { return c >= 0xE8 && c <= 0xEB; }
bool isLowerPartConsonant(int c) { return c >= 0xAD && c <= 0xB0; }
// 0xD1 (MAI HAN AKAT) is left out, so it still advances the pen in createPES.
bool isZeroAdvance(int c) { return (c >= 0xD4 && c <= 0xDA) || (c >= 0xE7 && c <= 0xEE); }
}  // namespace StitchGlyphCodes

using namespace StitchGlyphCodes;

namespace {

constexpr char kLoadTag[] = "StitchPack::loadPack";
constexpr char kCreateTag[] = "StitchPack::createPES";
constexpr int kThaiFirst = 0x0E01;
constexpr int kThaiLast = 0x0E5B;
constexpr int kThaiToTis620 = 0xD60;
constexpr int kPrintableFirst = 0x20;
constexpr int kPrintableLast = 0x7E;
constexpr int kPecLengthExtra = 19;  // the PEC length field counts 19 bytes more than the stitches
// Offsets in the default PES part and PEC header that carry a glyph's extent.
constexpr int kPesBoundsOffset = 31;
constexpr int kPesBoundsCopyOffset = 39;
constexpr int kPesMinXOffset = 73;
constexpr int kPesMaxYOffset = 75;
constexpr int kPesWidthOffset = 77;
constexpr int kPesHeightOffset = 79;
// Each origin coordinate is two bytes, high byte first with kPecOriginFlag ORed into it, then the
// low byte.
constexpr int kPecOriginXOffset = 528;
constexpr int kPecOriginYOffset = 530;
constexpr uint8_t kPecOriginFlag = 0x90;

// A name the metrics lack reads as 0, so the rule using it moves nothing.
int metric(const std::map<std::string, int>& metrics, const char* name) {
    const auto found = metrics.find(name);
    return found == metrics.end() ? 0 : found->second;
}

// A glyph's stitch stream must be a closed PEC stream whose last move is
// long in both values: composition rewrites that move to place the next glyph.
bool isGlyphStream(const uint8_t* s, size_t n) {
    size_t pos = 0;
    PECRecord lastMove;
    bool haveMove = false;
    while (true) {
        const PECRecord r = PEC_readRecord(s, n, pos);
        if (r.kind == PECRecord::Truncated) return false;
        // pos + 2 == n requires the End record to fill the last 2 bytes with nothing after it;
        // haveMove is reset by every other record, so only a move right before End counts.
        if (r.kind == PECRecord::End) return pos + 2 == n && haveMove && lastMove.isLongInBoth();
        haveMove = r.kind == PECRecord::Move;
        if (haveMove) lastMove = r;
        pos += r.length;
    }
}

// Stores value little-endian and keeps only its low 16 bits; a negative value is two's complement,
// e.g. -120 becomes 0x88 then 0xFF.
void put16(wkBuffer& b, int offset, int value) {
    b.getData()[offset] = static_cast<char>(value & 0xFF);
    b.getData()[offset + 1] = static_cast<char>((value >> 8) & 0xFF);
}

}  // namespace

void StitchGlyph_placementMove(int prevprev, int prev, int cur, const std::map<std::string, int>& m, int& dx,
                               int& dy) {
    // The outputs are reset first, so each call yields the move for cur alone; the rules below add
    // up.
    dx = 0;
    dy = 0;
    // The move of a mark by the tall part of consonant c.
    auto byTail = [&m](int c, int& x, int& y) {
        if (isFishTail(c)) {
            x -= metric(m, "FishTail");
        } else if (isElephantTail(c)) {
            x -= metric(m, "ElephantTail");
        } else if (c == kHoNokhuk) {
            x -= metric(m, "OwlTail");
        } else if (c == kLoChula) {
            y -= metric(m, "KiteY");
        }
    };
    if (isUpperMark(cur)) byTail(prev, dx, dy);       // A1 to A4
    // The tail that counts here is the consonant two codes back. Example: 0xBB, 0xD4, 0xE8 gives
    // dx = -FishTail and dy = -UpperVovelGap, and rule A adds nothing for the vowel 0xD4.
    if (isUpperVowel(prev) && isStackingMark(cur)) {  // B1
        byTail(prevprev, dx, dy);
        dy -= metric(m, "UpperVovelGap");
    } else if (isLowerVowel(prev) && isStackingMark(cur)) {  // B2
        byTail(prevprev, dx, dy);
    }
    if ((prev == kRu || prev == kLu) && isLowerVowel(cur)) dx -= metric(m, "FishTail");  // C1
    // The tail-less codes 0x9E and 0x9F lie outside 0xAD..0xB0, so this rule does not lower a
    // vowel after a substituted YO YING or THO THAN.
    if (isLowerPartConsonant(prev) && isLowerVowel(cur)) dy += metric(m, "BaseGap");     // D1
}

void StitchPack::loadPack(const std::string& path) {
    // The comparison comes before the clear, so a repeated path keeps the glyphs already loaded.
    if (path == packPath) {
        GUI_LogVerbose(kLoadTag) << "this pack is already loaded!";
        return;
    }
    // Glyphs are cleared before reading, so a failed read leaves only the records read before the
    // failure.
    glyphs.clear();
    const std::string file = getPESResourcePath() + path;
    const std::string packFolder = wkFilePath::getEnclosingDirectory(file, true);
    const wkBuffer bytes = wkBufferFromFile(file, true);
    const uint8_t* b = PEC_bytes(bytes);
    const size_t size = bytes.size();
    size_t pos = 0;
    // Each record is a 6-byte header (code, then length, both copied in host byte order) followed
    // by length bytes; starting one needs at least 7 bytes left.
    while (pos + kStitchPackRecordHeaderSize < size) {
        uint32_t code = 0;
        uint16_t n = 0;
        std::memcpy(&code, b + pos, 4);
        std::memcpy(&n, b + pos + 4, 2);
        pos += kStitchPackRecordHeaderSize;
        // Returning here leaves packPath and folder unchanged, so the same path is read again next
        // time, while glyphs keeps the records read so far.
        if (pos + n > size) {
            GUI_LogError(kLoadTag) << "Error out of length!";
            return;
        }
        // The last 8 bytes are the bounds trailer, not stream; at least 2 more bytes are needed
        // for the end record.
        if (n < kGlyphBoundsTrailerSize + 2 || !isGlyphStream(b + pos, n - kGlyphBoundsTrailerSize)) {
            GUI_LogError(kLoadTag) << "glyph " << code << " is damaged and left out";
        } else {
            // Only the low byte of the code is kept, so codes sharing it collide and the later
            // record wins; the stored buffer keeps its trailer.
            glyphs[static_cast<char>(code & 0xFF)] = wkBuffer(reinterpret_cast<const char*>(b + pos), n);
            GUI_LogVerbose(kLoadTag) << "stitch " << code;
        }
        pos += n;
    }
    // Reached even when no record passed, so such a file counts as loaded while hasData stays
    // false.
    packPath = path;
    folder = packFolder;
}

PES* StitchPack::createPES(int code) {
    if (!hasData()) {
        GUI_LogError(kCreateTag) << "Pack have not load yet!";
        return nullptr;
    }
    const char key = static_cast<char>(code & 0xFF);
    const auto found = glyphs.find(key);
    if (found == glyphs.end()) {
        GUI_LogError(kCreateTag) << "Pack not contain a character " << key;
        return nullptr;
    }
    const wkBuffer& glyph = found->second;
    const uint8_t* g = PEC_bytes(glyph);
    // s is the stream length without the trailer; loadPack keeps only glyphs of at least 10 bytes,
    // so s is at least 2.
    const size_t s = glyph.size() - kGlyphBoundsTrailerSize;
    const uint8_t* trailer = g + s;
    const int minX = PES::readLSB(trailer[0], trailer[1]);
    const int minY = PES::readLSB(trailer[2], trailer[3]);
    const int maxX = PES::readLSB(trailer[4], trailer[5]);
    const int maxY = PES::readLSB(trailer[6], trailer[7]);
    // Example: minX -120 and maxX 80 give width 200.
    const int width = maxX - minX;
    const int height = maxY - minY;

    wkBuffer pes = PES::getDefaultHeader();
    wkBuffer pec = PES::getDefaultPecHeader();
    // The stream length plus 19 is stored as a 24-bit little-endian count.
    const int length = static_cast<int>(s) + kPecLengthExtra;
    pec.getData()[kPecStitchLengthOffset] = static_cast<char>(length & 0xFF);
    pec.getData()[kPecStitchLengthOffset + 1] = static_cast<char>((length >> 8) & 0xFF);
    pec.getData()[kPecStitchLengthOffset + 2] = static_cast<char>((length >> 16) & 0xFF);
    put16(pec, kPecWidthOffset, width);
    put16(pec, kPecHeightOffset, height);
    // The origin is the negated minimum: minX -120 gives the bytes 0x90 and 0x78.
    pec.getData()[kPecOriginXOffset] = static_cast<char>(kPecOriginFlag | ((-minX >> 8) & 0xFF));
    pec.getData()[kPecOriginXOffset + 1] = static_cast<char>(-minX & 0xFF);
    pec.getData()[kPecOriginYOffset] = static_cast<char>(kPecOriginFlag | ((-minY >> 8) & 0xFF));
    pec.getData()[kPecOriginYOffset + 1] = static_cast<char>(-minY & 0xFF);
    for (int offset : {kPesBoundsOffset, kPesBoundsCopyOffset}) {
        put16(pes, offset, minX);
        put16(pes, offset + 2, minY);
        put16(pes, offset + 4, maxX);
        put16(pes, offset + 6, maxY);
    }
    put16(pes, kPesMinXOffset, minX);
    put16(pes, kPesMaxYOffset, maxY);
    put16(pes, kPesWidthOffset, width);
    put16(pes, kPesHeightOffset, height);

    // The image is the patched PES part, the PEC header, the stream without its trailer and the
    // default graphics block, in that order.
    wkBuffer image = pes;
    image.append(pec.getData(), pec.size());
    image.append(glyph.getData(), s);
    const wkBuffer gfx = PES::getDefaultGfx();
    image.append(gfx.getData(), gfx.size());

    // The caller owns the returned PES. The design and stitch extents are both set from the
    // trailer before invalidate.
    PES* result = new PES(image, folder, code);
    result->stitchMinX = result->minX = static_cast<float>(minX);
    result->stitchMinY = result->minY = static_cast<float>(minY);
    result->stitchMaxX = result->maxX = static_cast<float>(maxX);
    result->stitchMaxY = result->maxY = static_cast<float>(maxY);
    result->invalidate();
    return result;
}

std::vector<int> StitchGlyph_textCodes(const std::string& text, const std::function<bool(int)>& holds) {
    std::vector<int> codes;
    int prev = 0;
    FTSVG::UTF8Iterator walk(text);
    for (uint32_t cp : walk) {
        // The cap is checked before each code point, so a SARA AM read at 254 codes still adds
        // two, giving 256.
        if (codes.size() >= static_cast<size_t>(kMaxComposedCodes)) break;
        int c = 0;
        if (cp >= kPrintableFirst && cp <= kPrintableLast) {
            c = static_cast<int>(cp);
        } else if (cp >= kThaiFirst && cp <= kThaiLast) {
            // Thai maps by a fixed offset, e.g. U+0E01 to 0xA1 and U+0E33 to 0xD3.
            c = static_cast<int>(cp) - kThaiToTis620;
        } else {
            char hex[16];
            std::snprintf(hex, sizeof(hex), "U+%04X", cp);
            GUI_LogWarning(kCreateTag) << "character " << hex << " has no stitch glyph; skipped";
            // A skipped code point leaves prev unchanged, so the rules below see the last kept
            // code.
            continue;
        }
        // SARA AM is sewn as NIKHAHIT then SARA AA. After a tone mark, NIKHAHIT takes the tone
        // mark's place and the tone mark follows: 0xA1, 0xE8, SARA AM becomes 0xA1, 0xED, 0xE8,
        // 0xD2.
        if (c == kSaraAm) {
            if (isToneMark(prev) && !codes.empty()) {
                codes.back() = kNikhahit;
                codes.push_back(prev);
            } else {
                codes.push_back(kNikhahit);
            }
            c = kSaraAa;
        }
        // codes.back() equals prev here, since prev is set to each pushed code. holds tests the
        // vowel, not the tail-less form.
        if (isLowerVowel(c) && !codes.empty() && (prev == kYoYing || prev == kThoThan) && holds(c)) {
            codes.back() = prev == kYoYing ? kYoYingWithoutTail : kThoThanWithoutBase;
        }
        codes.push_back(c);
        prev = c;
    }
    return codes;
}

std::vector<int> StitchPack::textCodes(const std::string& text) const {
    return StitchGlyph_textCodes(text, [this](int code) { return holds(code); });
}

// Maps each code point as textCodes does, plus the two private forms; anything else counts as
// missing.
std::vector<uint32_t> StitchPack::unsewnCharacters(const std::string& text) const {
    return Lettering_unsewnCharacters(text, [this](uint32_t cp) {
        if (cp >= kPrintableFirst && cp <= kPrintableLast) return holds(static_cast<int>(cp));
        if (cp >= kThaiFirst && cp <= kThaiLast) return holds(static_cast<int>(cp) - kThaiToTis620);
        if (cp == ThaiShapingCodes::kYoYingWithoutTail) return holds(kYoYingWithoutTail);
        if (cp == ThaiShapingCodes::kThoThanWithoutBase) return holds(kThoThanWithoutBase);
        return false;  // the packs have no code for it
    });
}

PES* StitchPack::compose(const std::string& text, const GlyphVisitor& visit) {
    if (!hasData()) {
        GUI_LogError(kCreateTag) << "Pack have not load yet!";
        return nullptr;
    }
    const std::vector<int> codes = textCodes(text);
    if (codes.empty()) {
        // Nothing to sew; a glyph of code 0 must not stand in for it.
        GUI_LogError(kCreateTag) << "text has no character of the pack";
        return nullptr;
    }
    // Leading codes the pack lacks are skipped, but never the last code. If the last one is not
    // held either, createPES below logs and returns null.
    size_t first = 0;
    while (first + 1 < codes.size() && !holds(codes[first])) first++;
    PES* base = createPES(codes[first]);
    if (base == nullptr) return nullptr;

    // The metrics come from the first glyph's PES and serve every later placement.
    const std::map<std::string, int> metrics = base->config;
    int prev = codes[first];
    int prevprev = 0;
    // Unheld codes still reach visit with a null glyph and still shift prev and prevprev, so a
    // missing mark can change which rule applies to the next code.
    for (size_t i = first + 1; i < codes.size(); i++) {
        const int cur = codes[i];
        std::unique_ptr<PES> g(holds(cur) ? createPES(cur) : nullptr);
        if (g) {
            // The rule moves the stitches; the pen after the glyph stays.
            int dx = 0, dy = 0;
            StitchGlyph_placementMove(prevprev, prev, cur, metrics, dx, dy);
            if (dx != 0 || dy != 0) {
                g->translate(dx, dy);
                g->translateLastPoint(-dx, -dy);
            }
        }
        // visit takes ownership of g; base is the PES handed back to the caller.
        visit(*base, cur, std::move(g), metrics);
        prevprev = prev;
        prev = cur;
    }
    return base;
}

PES* StitchPack::createPES(const std::string& text, int extraLetterSpace, int extraSpace) {
    PES* base = compose(text, [extraLetterSpace, extraSpace](PES& composed, int cur, std::unique_ptr<PES> g,
                                                             const std::map<std::string, int>& metrics) {
        if (g) {
            float advance = 0;
            // MAI HAN AKAT advances like a letter, but it is first moved left by extraLetterSpace.
            if (!isZeroAdvance(cur)) {
                if (cur == kMaiHanAkat) g->translate(-extraLetterSpace, 0);
                // InterCharacter counts twice: the map's value and the glyph's own copy.
                advance = static_cast<float>(metric(metrics, "InterCharacter") + g->interCharacter +
                                             extraLetterSpace);
            }
            composed.appendPES(g.get(), advance);
        } else if (cur == kSpace) {
            composed.translateLastPoint(metric(metrics, "SpaceGap") + extraSpace, 0);
        }
    });
    if (base == nullptr) return nullptr;
    // After all appends, the line list is rebuilt from the merged stitches and the design is
    // centred.
    base->invalidate();
    base->createLineList(PEC_bytes(base->stitches));
    base->center();
    return base;
}

std::vector<PES*> StitchPack::createPESList(const std::string& text) {
    std::vector<PES*> list;
    PES* head = compose(text, [&list](PES& first, int cur, std::unique_ptr<PES> g,
                                      const std::map<std::string, int>& metrics) {
        // The base enters on the first visit; a text of one code never calls the visitor, which is
        // why head is added below.
        if (list.empty()) list.push_back(&first);
        if (g) {
            // 0xEE YAMAKKAN is outside this set, so it gets its own entry without the spacing
            // shift.
            const bool attached =
                cur == kMaiHanAkat || (cur >= 0xD4 && cur <= 0xDA) || (cur >= 0xE7 && cur <= 0xED);
            if (attached) {
                list.back()->appendPES(g.get(), 0);
                list.back()->invalidate();
            } else {
                if (cur != kYamakkan) g->translate(metric(metrics, "InterCharacter") + g->interCharacter, 0);
                g->invalidate();
                // release hands the PES to the list; every entry, head included, is owned by the
                // caller.
                list.push_back(g.release());
            }
        } else if (cur == kSpace) {
            // A missing space moves only the base's pen, not that of the latest entry.
            first.translateLastPoint(metric(metrics, "SpaceGap"), 0);
            first.getTotalStitch();
        }
    });
    // A null head means compose failed, and the list is returned empty.
    if (head == nullptr) return list;
    if (list.empty()) list.push_back(head);
    head->invalidate();
    head->createLineList(PEC_bytes(head->stitches));
    return list;
}
