#pragma once
// StitchPack: one stitch-glyph font size held in memory — the glyphs of its
// "stitch.pack" (ready-made PEC stitch streams keyed by an 8-bit code) — and
// the composition of a text into one PES, glyph after glyph, with the font
// metrics of the pack's folder and the placement rules of Thai script.
//
//   StitchPack pack;
//   pack.loadPack("VORN_FONTS/VORNFONT_001/10/stitch.pack");
//   PES* text = pack.createPES("สวัสดี", 0, 0);   // owned by the caller; null on failure
//
// Codes: printable ASCII as it is, Thai U+0E01..U+0E5B as TIS-620 (minus
// 0xD60), 0x9E and 0x9F the tail-less YO YING and THO THAN. Packs are
// downloaded content: every glyph record is checked when it is loaded.
// Coordinates are PEC units (0.1 mm), y down.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/wkBuffer.h"

class PES;

constexpr int kStitchPackRecordHeaderSize = 6;  // u32 code, u16 length
constexpr int kGlyphBoundsTrailerSize = 8;      // minX, minY, maxX, maxY as readLSB pairs
constexpr int kMaxComposedCodes = 255;

class StitchPack {
public:
    StitchPack() = default;
    ~StitchPack() = default;

    // Reads getPESResourcePath() + path, replacing the glyphs; the same path
    // twice reads nothing. A glyph whose stream is not a closed PEC stream
    // ending in a long move is dropped with a log line.
    void loadPack(const std::string& path);
    bool hasData() const { return !glyphs.empty(); }

    // The glyph of key code & 0xFF as a PES of its own, or null (logged).
    PES* createPES(int code);
    // The composed text, centred on x = 0, or null (logged) when the pack is
    // empty or holds no glyph of the text.
    PES* createPES(const std::string& text, int extraLetterSpace, int extraSpace);
    // One PES per base glyph, each with its marks appended; owned by the caller.
    std::vector<PES*> createPESList(const std::string& text);

    // The composition codes of text (phase 1): unsupported characters are
    // skipped with a log line.
    std::vector<int> textCodes(const std::string& text) const;
    bool holds(int code) const { return glyphs.count(static_cast<char>(code & 0xFF)) != 0; }
    // The characters of text this pack cannot sew (Lettering_unsewnCharacters).
    std::vector<uint32_t> unsewnCharacters(const std::string& text) const;

    std::map<char, wkBuffer> glyphs;
    std::string packPath;
    std::string folder;

private:
    // Called for every code after the first held glyph: the glyph already
    // moved by the placement rules, or null when the pack lacks the code.
    using GlyphVisitor = std::function<void(PES& base, int code, std::unique_ptr<PES> glyph,
                                            const std::map<std::string, int>& metrics)>;
    // Phases 1 to 3: the first held glyph as a new PES (null, logged, when
    // there is none), every later code handed to visit in order.
    PES* compose(const std::string& text, const GlyphVisitor& visit);
};

// TIS-620 classes of the placement rules.
namespace StitchGlyphCodes {
bool isFishTail(int c);
bool isElephantTail(int c);
bool isUpperMark(int c);
bool isUpperVowel(int c);
bool isLowerVowel(int c);
bool isStackingMark(int c);
bool isToneMark(int c);
bool isLowerPartConsonant(int c);
// Marks that take no advance: SARA I..SARA UEE, the lower vowels, 0xE7..0xEE.
bool isZeroAdvance(int c);
constexpr int kHoNokhuk = 0xCE;
constexpr int kLoChula = 0xCC;
constexpr int kRu = 0xC4;
constexpr int kLu = 0xC6;
constexpr int kMaiHanAkat = 0xD1;
constexpr int kSaraAm = 0xD3;
constexpr int kSaraAa = 0xD2;
constexpr int kNikhahit = 0xED;
constexpr int kYamakkan = 0xEE;
constexpr int kYoYing = 0xAD;
constexpr int kThoThan = 0xB0;
constexpr int kYoYingWithoutTail = 0x9E;
constexpr int kThoThanWithoutBase = 0x9F;
constexpr int kSpace = 0x20;
}  // namespace StitchGlyphCodes

// The composition codes of text: printable ASCII, Thai as TIS-620, SARA AM
// split, and YO YING / THO THAN replaced by their tail-less forms before a
// lower vowel that holds(vowel) says the font has; at most 255 codes (one
// more for a final SARA AM). Other characters are skipped with a log line.
std::vector<int> StitchGlyph_textCodes(const std::string& text, const std::function<bool(int)>& holds);

// The (dx, dy) that rules A1 to D1 move glyph cur by, given the two codes before it.
void StitchGlyph_placementMove(int prevprev, int prev, int cur, const std::map<std::string, int>& metrics,
                               int& dx, int& dy);
