#include "engine/design/PECStitchDecoder.h"

#include "engine/design/PECStitchCodec.h"
#include "engine/design/PESData.h"
#include "engine/design/PESPalette.h"

#include <utility>

namespace {

// Palette index of colour run k; the last one carries on past the list.
int colourOfRun(const std::vector<int>& colors, size_t run) {
    if (colors.empty()) {
        return kFallbackPaletteIndex;
    }
    return colors[run < colors.size() ? run : colors.size() - 1];
}

// Hands the finished block's storage to the design.
void finishBlock(PESData& target, StitchBlock& block) {
    if (block.stitches.empty()) return;  // the design drops an empty block
    target.addStitchBlock(std::move(block));
}

// A new block with room for every move of its run (from the scan), so that
// the stitches are written once, where the design keeps them, with no
// reallocation on the way and no copy after.
void startBlock(StitchBlock& block, int paletteIndex, const PECStreamScan& scan, size_t run) {
    block.stitches = std::vector<Stitch>();
    // The scan refused every run of more moves than a block keeps.
    if (run < scan.movesPerRun.size()) block.stitches.reserve(scan.movesPerRun[run]);
    block.colorIndex = static_cast<uint8_t>(paletteIndex);
    block.color = getEmbroideryColor(paletteIndex);
}

// StitchBlock::addStitch, with the common case (a block far below the
// machine limit, its room reserved) written here where it inlines. The
// stitch is taken by value and stored field by field where the block
// keeps it: one put together in memory beside it and copied over makes
// every stitch wait for its own stores.
bool addDecoded(StitchBlock& block, Stitch s) {
    std::vector<Stitch>& stitches = block.stitches;
    if (stitches.empty() || stitches.size() + 1 >= kMachineStitchLimit) {
        const Stitch first = s;
        return block.addStitch(first);
    }
    if (stitches.back().isDuplicate(s)) return false;
    Stitch& kept = stitches.emplace_back();
    kept.x = s.x;
    kept.y = s.y;
    kept.jump = s.jump;
    kept.type = s.type;
    kept.flagsX = s.flagsX;
    kept.flagsY = s.flagsY;
    kept.color = s.color;
    return true;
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

PECStreamScan PEC_scanStitches(const uint8_t* bytes, size_t size, const std::vector<int>& colors) {
    PECStreamScan scan;
    size_t moves = 0;
    // The stitches the run keeps: a sewn move of no length after a sewn
    // move repeats that stitch, and the decoder drops it. The block the run
    // joins already holds `before`.
    size_t kept = 0;
    JoinedBlockCount blocks;
    size_t before = 0;
    bool lastSewn = false;
    int64_t x = 0, y = 0;
    size_t offset = 0;
    for (;;) {
        const PECRecord r = PEC_readRecord(bytes, size, offset);
        if (r.kind == PECRecord::End || r.kind == PECRecord::Truncated) break;
        offset += r.length;
        if (r.kind == PECRecord::ColorChange) {
            blocks.addRun(colourOfRun(colors, scan.movesPerRun.size()), kept);
            scan.movesPerRun.push_back(moves);
            before = blocks.joinedBefore(colourOfRun(colors, scan.movesPerRun.size()));
            moves = kept = 0;
            lastSewn = false;
            continue;
        }
        x += r.dx;
        y += r.dy;
        if (!isWithinHoopRange(x, y)) {
            scan.outOfRange = true;
            break;
        }
        ++moves;
        const bool sewn = typeOfMove(r) == StitchNormal;
        const bool repeat = sewn && lastSewn && r.dx == 0 && r.dy == 0;
        lastSewn = sewn;
        if (!repeat && before + ++kept > kMachineStitchLimit) {
            scan.overLimit = true;
            break;
        }
    }
    scan.movesPerRun.push_back(moves);
    return scan;
}

PECDecodeResult PEC_decodeStitches(const uint8_t* bytes, size_t size, const std::vector<int>& colors,
                                   const PECDecodeOptions& options, PESData& target) {
    const PECStreamScan ownScan = options.scan != nullptr ? PECStreamScan() : PEC_scanStitches(bytes, size, colors);
    const PECStreamScan& scan = options.scan != nullptr ? *options.scan : ownScan;
    PECDecodeResult result;
    // Cutting the run at the limit would lose its end without a word.
    if (scan.overLimit) {
        result.overLimit = true;
        return result;
    }
    size_t run = 0;
    StitchBlock block;
    startBlock(block, colourOfRun(colors, run), scan, run);

    int32_t previousX = 0, previousY = 0;
    bool firstMove = true;
    // Whether the last move read is the block's last stitch, and whether it
    // was in long form: the end mark drops a final jump, never a stitch
    // that was sewn before it.
    bool lastMoveAdded = false;
    bool lastMoveLong = false;
    // The last move was a zero-length long move without flags: the closing
    // move the reader puts before FF 00 when the last move is not long in
    // both axes.
    bool lastMoveZeroLong = false;

    size_t offset = 0;
    for (;;) {
        const PECRecord r = PEC_readRecord(bytes, size, offset);
        if (r.kind == PECRecord::End || r.kind == PECRecord::Truncated) {
            result.endMarkFound = r.kind == PECRecord::End;
            result.truncated = r.kind == PECRecord::Truncated && offset < size;
            // The reader's zero closing move after a final jump or trim is no
            // stitch (after a sewn stitch it is a repeat and was refused):
            // it goes, and the jump goes with the rule below.
            if (lastMoveAdded && lastMoveZeroLong && block.stitches.size() >= 2 &&
                block.stitches[block.stitches.size() - 2].isJumpOrTrim()) {
                block.stitches.pop_back();
            }
            if (lastMoveAdded && !block.stitches.empty()) {
                // A trailing travel goes only after something was sewn in
                // the block: a last colour that holds nothing but the
                // travel to its first stitch keeps it (else the colour and
                // that stitch are lost on every read).
                bool sewnBefore = false;
                for (size_t k = 0; k + 1 < block.stitches.size() && !sewnBefore; ++k)
                    sewnBefore = !block.stitches[k].isJumpOrTrim();
                const bool travel = block.stitches.back().isJumpOrTrim() && sewnBefore;
                const bool penMove = options.glyphStream && lastMoveLong;
                if (travel || penMove) {
                    block.stitches.pop_back();
                }
            }
            finishBlock(target, block);
            break;
        }
        offset += r.length;

        if (r.kind == PECRecord::ColorChange) {
            finishBlock(target, block);
            ++run;
            startBlock(block, colourOfRun(colors, run), scan, run);
            lastMoveAdded = false;
            continue;
        }

        if (!isWithinHoopRange(int64_t(previousX) + r.dx, int64_t(previousY) + r.dy)) {
            result.outOfRange = true;
            finishBlock(target, block);
            break;
        }
        Stitch s;
        s.x = previousX + r.dx;
        s.y = previousY + r.dy;
        s.type = typeOfMove(r);
        s.jump = s.type != StitchNormal || (options.glyphStream && firstMove && r.isLong());
        s.flagsX = r.flagsX;
        s.flagsY = r.flagsY;
        lastMoveAdded = addDecoded(block, s);
        if (!lastMoveAdded) {
            ++result.duplicates;
        }
        lastMoveLong = r.isLong();
        lastMoveZeroLong = r.isLong() && r.dx == 0 && r.dy == 0 && !r.hasJumpOrTrimFlag();
        previousX = s.x;
        previousY = s.y;
        firstMove = false;
    }
    return result;
}
