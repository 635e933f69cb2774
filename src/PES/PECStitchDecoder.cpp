#include "PES/PECStitchDecoder.h"

#include "PES/PECStitchCodec.h"
#include "PES/PESData.h"
#include "PES/PESPalette.h"

namespace {

// Palette index of colour run k; the last one carries on past the list.
int colourOfRun(const std::vector<int>& colors, size_t run) {
    if (colors.empty()) {
        return kFallbackPaletteIndex;
    }
    return colors[run < colors.size() ? run : colors.size() - 1];
}

void startBlock(StitchBlock& block, int paletteIndex) {
    block.stitches.clear();
    block.colorIndex = static_cast<uint8_t>(paletteIndex);
    block.color = getEmbroideryColor(paletteIndex);
}

// Stitch type of a move: the trim and jump bits of x, then of y; the last
// assignment wins, so a y jump bit overrides an x trim bit.
uint8_t typeOfMove(const PECRecord& r) {
    uint8_t type = StitchNormal;
    if (r.flagsX & kPecLongTrimFlag) type = StitchTrim;
    if (r.flagsX & kPecLongJumpFlag) type = StitchJump;
    if (r.flagsY & kPecLongTrimFlag) type = StitchTrim;
    if (r.flagsY & kPecLongJumpFlag) type = StitchJump;
    return type;
}

}  // namespace

PECDecodeResult PEC_decodeStitches(const uint8_t* bytes, size_t size, const std::vector<int>& colors,
                                   const PECDecodeOptions& options, PESData& target) {
    PECDecodeResult result;
    size_t run = 0;
    StitchBlock block;
    startBlock(block, colourOfRun(colors, run));

    Stitch previous(0, 0, true);
    bool firstMove = true;
    // Whether the last move read is the block's last stitch, and whether it
    // was in long form: the end mark drops a final jump, never a stitch
    // that was sewn before it.
    bool lastMoveAdded = false;
    bool lastMoveLong = false;

    size_t offset = 0;
    for (;;) {
        const PECRecord r = PEC_readRecord(bytes, size, offset);
        if (r.kind == PECRecord::End || r.kind == PECRecord::Truncated) {
            result.endMarkFound = r.kind == PECRecord::End;
            result.truncated = r.kind == PECRecord::Truncated && offset < size;
            if (lastMoveAdded && !block.stitches.empty()) {
                const bool travel = block.stitches.back().isJumpOrTrim();
                const bool penMove = options.glyphStream && lastMoveLong;
                if (travel || penMove) {
                    block.stitches.pop_back();
                }
            }
            target.addStitchBlock(block);
            break;
        }
        offset += r.length;

        if (r.kind == PECRecord::ColorChange) {
            target.addStitchBlock(block);
            ++run;
            startBlock(block, colourOfRun(colors, run));
            lastMoveAdded = false;
            continue;
        }

        Stitch s(previous.x + r.dx, previous.y + r.dy, false);
        s.type = typeOfMove(r);
        s.jump = s.type != StitchNormal || (options.glyphStream && firstMove && r.isLong());
        s.flagsX = r.flagsX;
        s.flagsY = r.flagsY;
        lastMoveAdded = block.addStitch(s);
        if (!lastMoveAdded) {
            ++result.duplicates;
        }
        lastMoveLong = r.isLong();
        previous = s;
        firstMove = false;
    }
    return result;
}
