// Writes a stitch-glyph font size from a TrueType font: every glyph's
// outline (FTSVG::Font) is filled with the project's own step fill, its
// stitches become a PEC stitch stream that starts with a long jump from the
// glyph's origin and ends with a long jump to its end point, and the
// streams go into "stitch.pack" with the folder's "config.plist".
//
//   make_stitch_packs <font.ttf> <pixels per em> <folder> [characters]
//
// One pixel is one PEC unit (0.1 mm). Without characters every printable
// ASCII letter and the Thai block are packed, with the tail-less YO YING and
// THO THAN from the font's private forms when it has them.

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "engine/core/wkDirectory.h"
#include "engine/core/wkFile.h"
#include "engine/design/PECStitchCodec.h"
#include "engine/design/PES.h"
#include "engine/design/PESData.h"
#include "engine/lettering/FTSVGFont.h"
#include "engine/lettering/FTSVGUTF8Iterator.h"
#include "engine/lettering/StitchPack.h"

namespace {

constexpr int kThaiToTis620 = 0xD60;
constexpr uint32_t kYoYingWithoutTail = 0xF70F;  // the font's private forms
constexpr uint32_t kThoThanWithoutBase = 0xF700;
constexpr uint32_t kLowToneForms = 0xF70A;  // MAI EK .. THANTHAKHAT, low
constexpr float kFillDensity = 4;           // lines per mm

struct Glyph {
    uint32_t source;  // the character whose outline is sewn
    int code;         // the 8-bit pack key
    bool mark;        // no advance
};

bool isThaiMark(uint32_t c) {
    return c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) || (c >= 0x0E47 && c <= 0x0E4E);
}

// The glyph stitches: the outline filled by the step fill, block by block.
std::vector<Stitch> glyphStitches(FTSVG::Font& font, uint32_t character) {
    GUI_Path outline = font.getCharacterAsShapes(static_cast<unsigned short>(character));
    if (outline.getCommands().empty()) return {};
    PESData object;
    object.parameter.setType(PESData::ObjectVector);
    object.parameter.fillType = PESData::FillStep;
    object.parameter.fill.density = kFillDensity;
    object.paths.push_back(new GUI_Path(outline));
    object.applyFill(false);
    std::vector<Stitch> stitches;
    for (const StitchBlock& block : object.blocks) {
        for (const Stitch& s : block.stitches) stitches.push_back(s);
    }
    return stitches;
}

void appendLongMove(wkBuffer& b, int dx, int dy, uint8_t flags) {
    PEC_appendLong(b, dx, flags);
    PEC_appendLong(b, dy, flags);
}

// Low byte first, in the form readLSB reads: 0..127 short, others 12-bit long.
void appendLSB(wkBuffer& b, int v) {
    if (v >= 0 && v <= 127) {
        b.appendU8(static_cast<uint8_t>(v));
        b.appendU8(0);
    } else {
        b.appendU8(static_cast<uint8_t>(v & 0xFF));
        b.appendU8(static_cast<uint8_t>(0x80 | ((v >> 8) & 0x0F)));
    }
}

// The pack data of one glyph: stitch stream, FF 00, bounds trailer.
wkBuffer glyphData(const std::vector<Stitch>& stitches, int endX) {
    wkBuffer b;
    int x = 0, y = 0;
    int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
    for (size_t i = 0; i < stitches.size(); i++) {
        const Stitch& s = stitches[i];
        const int dx = s.x - x, dy = s.y - y;
        if (i == 0 || s.jump) {
            appendLongMove(b, dx, dy, kPecLongJumpFlag);
        } else if (dx >= kPecShortMin && dx <= kPecShortMax && dy >= kPecShortMin && dy <= kPecShortMax) {
            b.appendU8(PEC_shortByte(dx));
            b.appendU8(PEC_shortByte(dy));
        } else {
            appendLongMove(b, dx, dy, 0);
        }
        x = s.x;
        y = s.y;
        minX = std::min(minX, x);
        minY = std::min(minY, y);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
    }
    appendLongMove(b, endX - x, -y, kPecLongJumpFlag);
    b.appendU8(kPecEndMark);
    b.appendU8(0);
    for (int v : {minX, minY, maxX, maxY}) appendLSB(b, v);
    return b;
}

std::vector<Glyph> glyphList(FTSVG::Font& font, const std::string& characters) {
    std::vector<uint32_t> wanted;
    if (characters.empty()) {
        for (uint32_t c = 0x21; c <= 0x7E; c++) wanted.push_back(c);
        for (uint32_t c = 0x0E01; c <= 0x0E5B; c++) wanted.push_back(c);
    } else {
        for (uint32_t c : FTSVG::UTF8Iterator(characters)) {
            if (c != 0x20 && std::find(wanted.begin(), wanted.end(), c) == wanted.end()) wanted.push_back(c);
        }
    }
    std::vector<Glyph> glyphs;
    for (uint32_t c : wanted) {
        const int code = c >= 0x0E01 ? static_cast<int>(c) - kThaiToTis620 : static_cast<int>(c);
        uint32_t source = c;
        // Tone marks are stored low: the composition lifts them over upper vowels.
        if (c >= 0x0E48 && c <= 0x0E4C &&
            !font.getCharacterAsShapes(kLowToneForms + (c - 0x0E48)).getCommands().empty()) {
            source = kLowToneForms + (c - 0x0E48);
        }
        glyphs.push_back({source, code & 0xFF, isThaiMark(c)});
        if (c == 0x0E0D) glyphs.push_back({kYoYingWithoutTail, StitchGlyphCodes::kYoYingWithoutTail, false});
        if (c == 0x0E10)
            glyphs.push_back({kThoThanWithoutBase, StitchGlyphCodes::kThoThanWithoutBase, false});
    }
    return glyphs;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: make_stitch_packs <font.ttf> <pixels per em> <folder> [characters]\n");
        return 2;
    }
    const int size = std::atoi(argv[2]);
    std::string folder = argv[3];
    if (folder.back() != '/') folder += '/';
    FTSVG::Font font;
    if (size <= 0 || !font.load(argv[1], size)) {
        std::fprintf(stderr, "make_stitch_packs: cannot open %s at %s\n", argv[1], argv[2]);
        return 1;
    }
    wkDirectory::createDirectory(folder, false, true);
    wkBuffer pack;
    int written = 0;
    for (const Glyph& g : glyphList(font, argc > 4 ? argv[4] : "")) {
        const std::vector<Stitch> stitches = glyphStitches(font, g.source);
        if (stitches.empty()) continue;
        const GUI_Path outline = font.getCharacterAsShapes(static_cast<unsigned short>(g.source));
        const int advance = g.mark ? 0 : static_cast<int>(outline.getBoundingBox().getMaxX()) + 1;
        const wkBuffer data = glyphData(stitches, advance);
        pack.appendU32(static_cast<uint32_t>(g.code));
        pack.appendU16(static_cast<uint16_t>(data.size()));
        pack.append(data.getData(), data.size());
        written++;
    }
    if (!wkBufferToFile(folder + "stitch.pack", pack, true)) {
        std::fprintf(stderr, "make_stitch_packs: cannot write %sstitch.pack\n", folder.c_str());
        return 1;
    }
    // Placement metrics in PEC units, proportional to the size.
    PES config;
    config.folder = folder;
    config.config = {
        {"InterCharacter", size / 25},      {"SpaceGap", size * 3 / 10},  {"LineHeight", size * 3 / 2},
        {"UpperVovelGap", size * 15 / 100}, {"BaseGap", size * 12 / 100}, {"FishTail", size / 10},
        {"ElephantTail", size * 3 / 100},   {"OwlTail", size * 3 / 100},  {"KiteY", size * 5 / 100}};
    config.saveConfig();
    std::printf("make_stitch_packs: %d glyphs in %sstitch.pack\n", written, folder.c_str());
    return 0;
}
