/*
 * Builds a Melco EXP record stream: PES_CreateEXPBuffer takes the design as sewn, checks its hoop
 * range and blocks, and walks its machine records with moves of at most 127 units, each written by
 * encodeRecord as two signed bytes behind a two-byte escape for jumps, trims and colour changes.
 */
#include "engine/design/EXPWriter.h"

#include "engine/design/HoopRange.h"
#include "engine/design/MachineStitchWalk.h"
#include "engine/design/PESData.h"

namespace {
constexpr int kExpMaxMove = 127;  // one signed byte, design units
constexpr unsigned char kExpEscape = 0x80;
constexpr unsigned char kExpJump = 0x04;
constexpr unsigned char kExpColorChange = 0x01;

template <class Out>
void encodeRecord(Out& out, char dx, char dy, int type) {
    // The end type writes nothing, so the stream simply stops after the last move.
    if (type == StitchEnd) {
        return;
    }
    if (type == StitchColorChange) {
        out.appendU8(kExpEscape);
        out.appendU8(kExpColorChange);
    } else if (type == StitchJump || type == StitchTrim) {
        out.appendU8(kExpEscape);
        out.appendU8(kExpJump);
    }
    // Each move is its two's-complement byte: dx -3 is written as 0xFD.
    out.appendU8(static_cast<uint8_t>(dx));
    out.appendU8(static_cast<uint8_t>(dy));
}

}  // namespace

void PES_expEncode(wkBuffer& out, char dx, char dy, int type) { encodeRecord(out, dx, dy, type); }

wkBuffer PES_CreateEXPBuffer(PESData* design) {
    PESData sewnOnly;
    design = PES_designAsSewn(design, sewnOnly);
    if (!PES_checkHoopRange(*design, "PES_CreateEXPBuffer")) return wkBuffer();
    if (!PES_checkBlockLimit(design->blocks, "PES_CreateEXPBuffer")) return wkBuffer();
    RecordBytes out;
    out.bytes.reserve(size_t(design->stitchCount) * 2 + 64);
    // Each colour change becomes four bytes: the escape pair, then a zero move.
    walkMachineRecords(
        *design, kExpMaxMove, [&](int) { encodeRecord(out, 0, 0, StitchColorChange); },
        // A trim stays a jump: the EXP trim code upsets some machines.
        [&](const MachineRecord& r) {
            encodeRecord(out, static_cast<char>(r.dx), static_cast<char>(r.dy), r.type);
        });
    encodeRecord(out, 0, 0, StitchEnd);
    wkBuffer file;
    out.appendTo(file);
    return file;
}
