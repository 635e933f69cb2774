// Editing a PES's stitch bytes in place: moving the whole design through
// its first move, moving its end point through its last move, and joining
// another PES's stitches after it. PEC moves are relative, so changing one
// move shifts everything after it.
//
// The first move (from the pen origin to the first stitch) and the last
// move (to the pen's end point) are never sewn, so they are rewritten as
// long moves with the jump flag: a reader that sews unflagged long moves
// would otherwise draw thread across to them.

#include "engine/core/GUI_Log.h"
#include "engine/design/PECStitchCodec.h"
#include "engine/design/PES.h"

#include <cstring>

namespace {

// The move record that comes last before the final FF 00, if the stream
// ends with one; found by walking the records, not by guessing from bytes.
bool findLastMove(const wkBuffer& stitches, PECRecord& lastMove) {
    const uint8_t* s = PEC_bytes(stitches);
    const size_t n = stitches.size();
    size_t pos = 0;
    bool haveMove = false;
    while (true) {
        const PECRecord r = PEC_readRecord(s, n, pos);
        if (r.kind == PECRecord::End) {
            return r.length == 2 && pos + 2 == n && haveMove;
        }
        if (r.kind == PECRecord::Truncated) return false;
        haveMove = r.kind == PECRecord::Move;
        if (haveMove) lastMove = r;
        pos += r.length;
    }
}

bool endsWithEndMark(const wkBuffer& stitches) {
    const size_t n = stitches.size();
    if (n < 2) return false;
    const uint8_t* s = PEC_bytes(stitches);
    return s[n - 2] == kPecEndMark && s[n - 1] == 0x00;
}

// Rewrites the long move at offset (four bytes) with the given values.
void writeLongMove(uint8_t* at, int x, int y, uint8_t flags) {
    PEC_longBytes(x, flags, at);
    PEC_longBytes(y, flags, at + 2);
}

// Rewrites one coordinate keeping its byte form.
void writeCoordinate(uint8_t* at, bool isLong, int value, uint8_t longFlags) {
    if (isLong)
        PEC_longBytes(value, longFlags, at);
    else
        at[0] = PEC_shortByte(value);
}

}  // namespace

void PES::translate(int dx, int dy) {
    PECRecord first = PEC_readRecord(PEC_bytes(stitches), stitches.size(), 0);
    if (!(first.kind == PECRecord::Move && first.isLongInBoth())) {
        addFirstJump(0, 0);
        first = PEC_readRecord(PEC_bytes(stitches), stitches.size(), 0);
    }
    writeLongMove(PEC_bytes(stitches), first.dx + dx, first.dy + dy, kPecLongJumpFlag);
}

void PES::addFirstJump(int dx, int dy) {
    const PECRecord first = PEC_readRecord(PEC_bytes(stitches), stitches.size(), 0);
    wkBuffer edited;
    if (first.kind == PECRecord::Move) {
        PEC_appendLong(edited, first.dx + dx, kPecLongJumpFlag);
        PEC_appendLong(edited, first.dy + dy, kPecLongJumpFlag);
        // The former first move stays in place as a zero move of its form.
        if (first.longX)
            PEC_appendLong(edited, 0, 0);
        else
            edited.appendU8(0);
        if (first.longY)
            PEC_appendLong(edited, 0, 0);
        else
            edited.appendU8(0);
        edited.append(stitches.getData() + first.length, stitches.size() - first.length);
    } else {
        // No move to take over: the jump alone goes in front.
        PEC_appendLong(edited, dx, kPecLongJumpFlag);
        PEC_appendLong(edited, dy, kPecLongJumpFlag);
        edited.append(stitches.getData(), stitches.size());
    }
    stitches = edited;
    updateStitchLength();
}

bool PES::translateLastPoint(int dx, int dy) {
    PECRecord last;
    if (!findLastMove(stitches, last) || !last.isLongInBoth()) {
        GUI_LogError log("ERROR\n");
        return false;
    }
    writeLongMove(PEC_bytes(stitches) + last.offset, last.dx + dx, last.dy + dy, kPecLongJumpFlag);
    lastX = float(dx);
    lastY = float(dy);
    return true;
}

bool PES::appendPES(PES* other, float gap) {
    if (other == nullptr || !endsWithEndMark(stitches)) return false;
    PECRecord last;
    if (!findLastMove(stitches, last) || !last.longX) {
        GUI_LogError("PES::appendPES()") << "val1 error";
        return false;
    }
    if (!last.longY) {
        GUI_LogError("PES::appendPES()") << "val2 error";
        return false;
    }
    const PECRecord join = PEC_readRecord(PEC_bytes(other->stitches), other->stitches.size(), 0);
    if (join.kind != PECRecord::Move) {
        GUI_LogError("PES::appendPES()") << "no move to join";
        return false;
    }
    const int x = join.dx + int(float(last.dx) + gap);
    const int y = join.dy + last.dy;
    spliceAt(last.offset, *other, join, x, y);
    return true;
}

bool PES::appendPESLine(PES* other, float dy) {
    invalidate();
    createLineList(PEC_bytes(stitches));
    PECRecord last;
    const bool ready =
        other != nullptr && endsWithEndMark(stitches) && findLastMove(stitches, last) && last.isLongInBoth();
    const PECRecord join = other != nullptr
                               ? PEC_readRecord(PEC_bytes(other->stitches), other->stitches.size(), 0)
                               : PECRecord();
    if (!ready || join.kind != PECRecord::Move) {
        GUI_LogNotice log("ERROR1:\n");
        return false;
    }
    // The new line starts under the start of this one, centred under it.
    const double shift = double(last.dx) - (lastX - stitchMinX) +
                         ((stitchMaxX - stitchMinX) - (other->stitchMaxX - other->stitchMinX)) / 2.0;
    const int x = join.dx + int(shift);
    const int y = join.dy + int(float(last.dy) + dy);
    spliceAt(last.offset, *other, join, x, y);
    return true;
}

void PES::spliceAt(size_t keep, const PES& other, const PECRecord& join, int x, int y) {
    wkBuffer joined(stitches.getData(), keep);
    joined.append(other.stitches.getData(), other.stitches.size());
    uint8_t* at = PEC_bytes(joined) + keep;
    writeCoordinate(at, join.longX, x, kPecLongJumpFlag);
    writeCoordinate(at + (join.longX ? 2 : 1), join.longY, y, kPecLongJumpFlag);
    stitches = joined;
    appended = true;
    updateStitchLength();
}

void PES::center() {
    const float w = maxX - minX;
    const float h = maxY - minY;
    const float ty = float(lineHeight) >= h ? 0.0f : -h / 2;
    const float tx = -w / 2 - minX;
    translate(int(tx), int(ty));
    invalidate();
}
