// Composing stitch-glyph text from a folder of single-glyph PES files: the
// code conversion and placement rules of the packs, the glyphs read from
// their own files, joined with twice InterCharacter and no extra spacing.

#include <cstdio>
#include <memory>

#include "engine/core/GUI_Log.h"
#include "engine/core/wkFile.h"
#include "engine/design/PECStitchCodec.h"
#include "engine/design/PES.h"
#include "engine/lettering/StitchPack.h"

namespace {

// The glyph file of code in folder, upper-case name first; empty when there is none.
std::string glyphFile(const std::string& folder, int code) {
    // 16 bytes fit any int printed at least three digits wide plus the extension and terminator:
    // code 65 gives "065.PES".
    char name[16];
    // The upper-case extension is tried first; the lower-case name is used only when the
    // upper-case file is absent.
    for (const char* format : {"%03i.PES", "%03i.pes"}) {
        std::snprintf(name, sizeof(name), format, code);
        if (wkFile::doesFileExist(folder + name, true)) return name;
    }
    return std::string();
}

}  // namespace

PES::PES(std::string fontFolder, std::string text) {
    folder = fontFolder;
    using namespace StitchGlyphCodes;
    // The pack's conversion rules pick the codes, asking through the predicate which codes have a
    // glyph file in this folder.
    const std::vector<int> codes =
        StitchGlyph_textCodes(text, [&fontFolder](int code) { return !glyphFile(fontFolder, code).empty(); });
    // Leading codes without a file are skipped. The first code that has a file is loaded as this
    // PES itself, and later glyphs are appended to it.
    size_t first = 0;
    while (first < codes.size() && glyphFile(folder, codes[first]).empty()) first++;
    if (first == codes.size()) {
        GUI_LogError("PES(folder, text)") << "no glyph file of the text in " << folder;
        return;
    }
    name = glyphFile(folder, codes[first]);
    GUI_Log("Index: %i\n", static_cast<int>(first) + 1);
    GUI_Log("pathname: %s\n", folder.c_str());
    GUI_Log("Filename: %s\n", name.c_str());

    // The metrics must be loaded before the loop, because the join distance, the space gap and the
    // placement moves all read them.
    loadConfig();
    glyphCode = codes[first];
    data = wkBufferFromFile(folder + name, true);
    fileSize = int(data.size());
    if (fileSize == 0) return;
    if (!checkHeader(PEC_bytes(data))) {
        GUI_LogError("PES(folder, text)") << "ERROR: invalid header of PES";
        return;
    }
    if (!loadPES(PEC_bytes(data))) {
        GUI_LogError("PES(folder, text)") << "ERROR: invalid PES";
        return;
    }

    // loadConfig set interCharacter from the same InterCharacter key, so the sum is twice that
    // value: InterCharacter 10 joins glyphs 20 units apart.
    const int interCharacterSum = config["InterCharacter"] + interCharacter;
    int prev = codes[first];
    int prevprev = 0;
    for (size_t i = first + 1; i < codes.size(); i++) {
        const int cur = codes[i];
        const std::string file = glyphFile(folder, cur);
        if (!file.empty()) {
            std::unique_ptr<PES> g = std::make_unique<PES>(folder + file);
            if (!g->isLoaded()) {
                GUI_LogError("PES(folder, text)") << "glyph file " << file << " left out";
            } else {
                int dx = 0, dy = 0;
                // Placement looks at the two codes before this one, including codes that had no
                // file, because prev and prevprev move on for every code.
                StitchGlyph_placementMove(prevprev, prev, cur, config, dx, dy);
                if (dx != 0 || dy != 0) {
                    g->translate(dx, dy);
                    // The glyph is moved by (dx, dy), and then its last point is taken back by the
                    // same amount.
                    g->translateLastPoint(-dx, -dy);
                }
                // Codes of zero advance, such as marks, join with no gap.
                appendPES(g.get(), isZeroAdvance(cur) ? 0.0f : static_cast<float>(interCharacterSum));
            }
        } else if (cur == kSpace) {
            // A space without a glyph file only advances the last point by spaceGap. Other codes
            // without a file add nothing.
            translateLastPoint(spaceGap, 0);
        }
        prevprev = prev;
        prev = cur;
    }
    invalidate();
    // The line list is rebuilt once, from the stitches merged over all the appended glyphs.
    createLineList(PEC_bytes(stitches));
}
