#pragma once
// How every stitch-file writer sews a design: the one walk over the colour
// blocks that the PEC stitches, the PES segments, the thumbnails and the
// DST, EXP, JEF and XXX records share, so that every format sews the same.
//
// - Colour-change and end stitches (types 4 and 16) are markers: they are
//   skipped before any position is measured, so they never move the needle.
// - The travel to the first stitch of the design and of every later block
//   never sews: it is its own step (a jump, or a trim where the format cuts
//   there), followed by the stitch's own needle drop when that stitch is sewn.
// - Nothing is cut before the first needle drop: every move before it is a
//   jump, so a first travel split into pieces reads back as it was written.
// - Blocks that sew nothing are left out and runs of one thread joined
//   (PES_designAsSewn), so blocks, colour list and colour changes match.
// - Positions and moves are 64-bit, so no coordinate a design can hold
//   overflows a difference.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/wkBuffer.h"
#include "engine/design/PESData.h"

// One needle step of the walk.
struct SewnStep {
    int64_t x = 0, y = 0;      // needle position after the step
    int64_t dx = 0, dy = 0;    // the move from the position before
    int type = StitchNormal;   // StitchNormal (sewn), StitchJump or StitchTrim
    bool designStart = false;  // travel before the design's first needle drop (never a trim)
    bool blockStart = false;   // the travel to the first stitch of a block after the first
    size_t block = 0;
};

// The travel into a later block: always a trim (PEC: the machine cuts before
// the colour change), or the type of the block's first stitch, a trim
// staying a trim and anything else travelling as a jump.
enum class BlockTravel { Trim, StitchOwn };

// The type a writer gives a stitch: a trim when its type says trim, a jump
// when its jump flag is set or its type says jump, else a sewn stitch.
inline int machineStitchType(int type, bool jump) {
    if (type == StitchTrim) return StitchTrim;
    if (jump || type == StitchJump) return StitchJump;
    return StitchNormal;
}

inline bool isMarkerStitch(const Stitch& s) { return s.type == StitchColorChange || s.type == StitchEnd; }

// A block that sews nothing (no stitch, or only travel and markers), such
// as the empty stroke block of a fill-only layer or a colour of a file from
// elsewhere that holds only a jump, would still cost a colour change to a
// thread that is never used.
inline bool blockSewsNothing(const StitchBlock& block) {
    for (const Stitch& s : block.stitches)
        if (!isMarkerStitch(s) && machineStitchType(s.type, s.jump) == StitchNormal) return false;
    return true;
}

// The first and the last stitch of a block that are no marker, or null.
inline const Stitch* firstNeedlePosition(const StitchBlock& block) {
    for (const Stitch& s : block.stitches)
        if (!isMarkerStitch(s)) return &s;
    return nullptr;
}
inline const Stitch* lastNeedlePosition(const StitchBlock& block) {
    for (auto it = block.stitches.rbegin(); it != block.stitches.rend(); ++it)
        if (!isMarkerStitch(*it)) return &*it;
    return nullptr;
}

// Once the blocks that sew nothing are left out, blocks of one thread can
// meet (red, a jump-only blue, red). The colour list names such a run once,
// so the writers sew it as one block with no colour change inside, or every
// later block would get the thread of the one after it. Joined, the move
// into the later block would be sewn: when it starts with a needle drop
// elsewhere, a travel to that drop goes before it, as the move into a block
// of its own travels.
inline bool joinedRunNeedsTravel(const StitchBlock& before, const StitchBlock& block) {
    const Stitch* last = lastNeedlePosition(before);
    const Stitch* first = firstNeedlePosition(block);
    return last != nullptr && first != nullptr && machineStitchType(first->type, first->jump) == StitchNormal &&
           (first->x != last->x || first->y != last->y);
}

// Calls visit(i, joins, travel) for every block i that sews, in order:
// joins when it continues the thread of the block that sews before it,
// travel when it joins and a travel must go before it.
template <class Visit>
void forEachSewnBlock(const std::vector<StitchBlock>& blocks, Visit&& visit) {
    const StitchBlock* before = nullptr;
    for (size_t i = 0; i < blocks.size(); ++i) {
        const StitchBlock& block = blocks[i];
        if (blockSewsNothing(block)) continue;
        const bool joins = before != nullptr && before->colorIndex == block.colorIndex;
        visit(i, joins, joins && joinedRunNeedsTravel(*before, block));
        before = &block;
    }
}

// True when some block sews; a design that sews nothing is written as it is.
inline bool designSews(const PESData& design) {
    for (const StitchBlock& block : design.blocks)
        if (!blockSewsNothing(block)) return true;
    return false;
}

// The stitches of the largest block the machine writers write of the
// design: blocks that sew nothing left out, runs of one thread joined with
// the travels put between them (as PES_designAsSewn writes them).
inline size_t PES_largestSewnBlock(const PESData& design) {
    if (!designSews(design)) return PES_largestJoinedBlock(design.blocks);
    JoinedBlockCount count;
    forEachSewnBlock(design.blocks, [&](size_t i, bool, bool travel) {
        count.addRun(design.blocks[i].colorIndex, design.blocks[i].stitches.size() + (travel ? 1 : 0));
    });
    return count.largest();
}

// The design every writer sews: the design itself, or, when some block sews
// nothing while another sews, or blocks of one thread follow each other, a
// copy in `sewn` without the blocks that sew nothing and with every run of
// one thread joined into one block. Its blocks, its colour list and the
// colour changes the writers put between blocks then stay one to one.
// Designs without such blocks are written from the caller's object, byte
// for byte as before; a design that sews nothing at all is left as it is.
inline PESData* PES_designAsSewn(PESData* design, PESData& sewn) {
    if (design == nullptr || !designSews(*design)) return design;
    bool leftOut = false;
    for (const StitchBlock& block : design->blocks) leftOut = leftOut || blockSewsNothing(block);
    bool joined = false;
    forEachSewnBlock(design->blocks, [&](size_t, bool joins, bool) { joined = joined || joins; });
    if (!leftOut && !joined) return design;
    sewn = *design;
    std::vector<StitchBlock> kept;
    // The walk reads the caller's blocks; the stitches are taken from the copy.
    forEachSewnBlock(design->blocks, [&](size_t i, bool joins, bool travel) {
        StitchBlock& block = sewn.blocks[i];
        if (!joins) {
            kept.push_back(std::move(block));
            return;
        }
        std::vector<Stitch>& run = kept.back().stitches;
        if (travel) {
            Stitch to = *firstNeedlePosition(block);
            to.jump = true;
            to.type = StitchJump;
            to.flagsX = to.flagsY = 0;
            run.push_back(to);
        }
        run.insert(run.end(), block.stitches.begin(), block.stitches.end());
    });
    sewn.blocks = std::move(kept);
    sewn.recalculate();
    return &sewn;
}

// Walks the design moved by (offsetX, offsetY), the needle starting at
// (0, 0). blockChange(i) runs before the steps of every block i > 0.
template <class BlockChange, class Visit>
void forEachSewnStep(const PESData& design, int64_t offsetX, int64_t offsetY, BlockTravel blockTravel,
                     BlockChange&& blockChange, Visit&& visit) {
    int64_t px = 0, py = 0;
    bool sewn = false;  // a needle drop was made
    SewnStep step;
    auto emit = [&](int64_t x, int64_t y, int type, bool designStart, bool blockStart) {
        step.dx = x - px;
        step.dy = y - py;
        step.x = px = x;
        step.y = py = y;
        step.type = type;
        step.designStart = designStart;
        step.blockStart = blockStart;
        visit(static_cast<const SewnStep&>(step));
    };
    for (size_t i = 0; i < design.blocks.size(); ++i) {
        if (i > 0) blockChange(i);
        step.block = i;
        bool blockFirst = i > 0;
        for (const Stitch& s : design.blocks[i].stitches) {
            if (isMarkerStitch(s)) continue;
            const int64_t x = int64_t(s.x) + offsetX, y = int64_t(s.y) + offsetY;
            const int type = machineStitchType(s.type, s.jump);
            if (!sewn) {
                // Nothing was sewn yet: every move is part of the travel from
                // the origin, a jump (a trim here would only cut air, and
                // some machines refuse it), then the first needle drop.
                blockFirst = false;
                if (type != StitchNormal) {
                    emit(x, y, StitchJump, true, false);
                    continue;
                }
                if (x != px || y != py) emit(x, y, StitchJump, true, false);
                emit(x, y, StitchNormal, false, false);
                sewn = true;
                continue;
            }
            if (blockFirst) {
                blockFirst = false;
                const int travel =
                    blockTravel == BlockTravel::Trim || type == StitchTrim ? StitchTrim : StitchJump;
                emit(x, y, travel, false, true);
                if (type == StitchNormal) emit(x, y, StitchNormal, false, false);
                continue;
            }
            emit(x, y, type, false, false);
        }
    }
}

// Rounds a / b half away from zero, b > 0, exactly in integers.
inline int64_t pes_divideRounded(int64_t a, int64_t b) {
    return a < 0 ? -((-a * 2 + b) / (2 * b)) : (a * 2 + b) / (2 * b);
}

// Pieces of a move: 1 while the largest component is at most maxInOne,
// else n = ceil((1 + largest component) / limit).
inline int64_t pes_movePieceCount(int64_t dx, int64_t dy, int64_t maxInOne, int64_t limit) {
    const int64_t ax = dx < 0 ? -dx : dx, ay = dy < 0 ? -dy : dy;
    const int64_t largest = ax > ay ? ax : ay;
    return largest <= maxInOne ? 1 : (largest + limit) / limit;
}

// Where the k-th of n pieces of a long move ends, from the move's start:
// round(k * move / n). Piece k is the difference of two ends, so the
// pieces add up exactly to the move and nothing sewn after it shifts.
inline int64_t pes_movePieceEnd(int64_t move, int64_t k, int64_t n) { return pes_divideRounded(k * move, n); }

// One record of the DST, EXP, JEF and XXX walk: a relative move in design
// units that fits one record, and its type (0 stitch, 1 jump, 2 trim).
// cut marks the first piece of a trim: the writer puts its cut code there.
struct MachineRecord {
    int dx = 0;
    int dy = 0;
    int type = 0;
    bool cut = false;
};

// The sewing walk for the machine formats, each move split into pieces of
// at most maxMove in x and y. A jump or trim is never sewn, however short.
// blockChange(i) runs before the records of every block i > 0.
template <class BlockChange, class Record>
void walkMachineRecords(const PESData& design, int maxMove, BlockChange&& blockChange, Record&& record) {
    forEachSewnStep(
        design, 0, 0, BlockTravel::StitchOwn, [&](size_t i) { blockChange(static_cast<int>(i)); },
        [&](const SewnStep& step) {
            const int64_t n = pes_movePieceCount(step.dx, step.dy, maxMove, maxMove);
            if (n == 1) {
                record(MachineRecord{static_cast<int>(step.dx), static_cast<int>(step.dy), step.type,
                                     step.type == StitchTrim});
                return;
            }
            int64_t doneX = 0, doneY = 0;
            for (int64_t k = 1; k <= n; ++k) {
                const int64_t toX = pes_movePieceEnd(step.dx, k, n);
                const int64_t toY = pes_movePieceEnd(step.dy, k, n);
                record(MachineRecord{static_cast<int>(toX - doneX), static_cast<int>(toY - doneY), step.type,
                                     k == 1 && step.type == StitchTrim});
                doneX = toX;
                doneY = toY;
            }
        });
}

// Record bytes gathered in a plain vector with inline appends and handed to
// the file buffer once: a machine file is millions of single bytes.
struct RecordBytes {
    std::vector<uint8_t> bytes;

    void appendU8(uint8_t v) { bytes.push_back(v); }
    void appendS16(int16_t v) {
        bytes.push_back(uint8_t(uint16_t(v) & 0xFF));
        bytes.push_back(uint8_t(uint16_t(v) >> 8));
    }
    size_t size() const { return bytes.size(); }
    void appendTo(wkBuffer& out) const {
        out.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
};
