/*
 * Builds a Singer XXX file from a design. PES_CreateXXXBuffer takes the design as sewn and refuses
 * it when it leaves the hoop range or overfills a block. It then gets the stitch records from
 * PES_CreateXXXStitchBuffer, which walks the machine records and encodes each one. The header is
 * filled in around the records, because it needs the normal-stitch count and the trailer offset,
 * and the colour trailer follows the records.
 */
#include "engine/design/XXXWriter.h"

#include "engine/design/HoopRange.h"
#include "engine/design/MachineStitchWalk.h"
#include "engine/design/PESData.h"
#include "engine/design/PESPalette.h"

namespace {
constexpr int kXxxMaxMove = 124;          // design units
constexpr size_t kXxxHeaderSize = 0x100;  // bytes; records start here
constexpr size_t kXxxCountOffset = 0x17;
constexpr size_t kXxxColorCountOffset = 0x27;
constexpr size_t kXxxTrailerOffsetField = 0xFC;
constexpr unsigned char kXxxJump = 0x7E;
constexpr unsigned char kXxxControl = 0x7F;
constexpr unsigned char kXxxColorChange = 0x08;
constexpr unsigned char kXxxTrim = 0x03;
constexpr int kXxxColorSlots = 22;  // the trailer pads the colours to this many
constexpr uint32_t kXxxEmptyColorSlot = 0x10000000;
const unsigned char kXxxTrailerStart[] = {0x7F, 0x7F, 0x03, 0x14, 0x00, 0x00};
const unsigned char kXxxTrailerEnd[] = {0x00, 0x01};

// Both helpers write little-endian into bytes that already exist; 0x0123 at offset 0x27 puts 23 at
// 0x27 and 01 at 0x28.
void putU16(wkBuffer& buffer, size_t offset, uint16_t value) {
    buffer.getData()[offset] = static_cast<char>(value & 0xFF);
    buffer.getData()[offset + 1] = static_cast<char>(value >> 8);
}

void putU32(wkBuffer& buffer, size_t offset, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        buffer.getData()[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}
}  // namespace

namespace {

template <class Out>
void encodeRecord(Out& out, char dx, char dy, int type) {
    // Colour changes and ends produce no bytes here; the stop callback writes each colour change
    // as its own four-byte record.
    if (type == StitchColorChange || type == StitchEnd) {
        return;
    }
    // Jumps and trims share the five-byte form 7E, dx, dy, with each delta as a 16-bit value.
    if (type == StitchJump || type == StitchTrim) {
        out.appendU8(kXxxJump);
        out.appendS16(dx);
        out.appendS16(dy);
        return;
    }
    // A normal stitch is just its two deltas, each a signed byte written as unsigned.
    out.appendU8(static_cast<uint8_t>(dx));
    out.appendU8(static_cast<uint8_t>(dy));
}

template <class Out>
void encodeStop(Out& out) {
    out.appendU8(kXxxControl);
    out.appendU8(kXxxColorChange);
    out.appendU8(0);
    out.appendU8(0);
}

}  // namespace

void PES_xxxEncode(wkBuffer& out, char dx, char dy, int type) { encodeRecord(out, dx, dy, type); }

// A colour change is written as the four bytes 7F 08 00 00: readers take
// every 7F record as four bytes, and a block number in the second byte
// would reach the end code 7F 18 at the sixteenth colour.
void PES_xxxEncodeStop(wkBuffer& out, char /*block*/) { encodeStop(out); }

wkBuffer PES_CreateXXXStitchBuffer(PESData* design, int& stitchCount) {
    RecordBytes out;
    // About two bytes per stitch, plus room for stops and jumps.
    out.bytes.reserve(size_t(design->stitchCount) * 2 + 64);
    // The block number given to the stop callback goes unused, so every colour change has the same
    // bytes.
    walkMachineRecords(
        *design, kXxxMaxMove, [&](int) { encodeStop(out); },
        [&](const MachineRecord& r) {
            if (r.cut) {
                // The cut, then the move as a jump; four bytes like every 7F record.
                out.appendU8(kXxxControl);
                out.appendU8(kXxxTrim);
                out.appendU8(0);
                out.appendU8(0);
                // A cut with no movement writes only the trim record and no jump.
                if (r.dx == 0 && r.dy == 0) return;
            }
            encodeRecord(out, static_cast<char>(r.dx), static_cast<char>(r.dy), r.type);
            if (r.type == StitchNormal) {
                // Only normal stitches count towards the header's stitch count; trims, jumps and
                // stops do not.
                ++stitchCount;
            }
        });
    wkBuffer records;
    out.appendTo(records);
    return records;
}

wkBuffer PES_CreateXXXBuffer(PESData* design) {
    PESData sewnOnly;
    // design may now point at sewnOnly, which lives until this function returns.
    design = PES_designAsSewn(design, sewnOnly);
    if (!PES_checkHoopRange(*design, "PES_CreateXXXBuffer")) return wkBuffer();
    if (!PES_checkBlockLimit(design->blocks, "PES_CreateXXXBuffer")) return wkBuffer();
    int stitchCount = 0;
    wkBuffer records = PES_CreateXXXStitchBuffer(design, stitchCount);
    const int width = design->textureWidth;
    const int height = design->textureHeight;

    wkBuffer out;
    out.resize(kXxxHeaderSize);
    putU32(out, kXxxCountOffset, static_cast<uint32_t>(stitchCount));
    putU16(out, kXxxColorCountOffset, static_cast<uint16_t>(design->colorList.size()));
    // Seven 16-bit extents follow the colour count from 0x29: zero, width, height, then half width
    // and half height twice; a width of 301 gives 150.
    const int16_t extents[] = {0,
                               static_cast<int16_t>(width),
                               static_cast<int16_t>(height),
                               static_cast<int16_t>(width / 2.0),
                               static_cast<int16_t>(height / 2.0),
                               static_cast<int16_t>(width / 2.0),
                               static_cast<int16_t>(height / 2.0)};
    for (size_t i = 0; i < sizeof extents / sizeof extents[0]; ++i) {
        putU16(out, kXxxColorCountOffset + 2 + 2 * i, static_cast<uint16_t>(extents[i]));
    }
    // The trailer starts right after the records, at 0x100 plus their length.
    putU32(out, kXxxTrailerOffsetField, static_cast<uint32_t>(kXxxHeaderSize + records.size()));
    out.append(records.getData(), records.size());

    out.append(reinterpret_cast<const char*>(kXxxTrailerStart), sizeof kXxxTrailerStart);
    // Each thread takes four bytes: a zero, then its red, green and blue.
    for (uint8_t index : design->colorList) {
        const SDL_Color c = getEmbroideryColor(index);
        out.appendU8(0);
        out.appendU8(c.r);
        out.appendU8(c.g);
        out.appendU8(c.b);
    }
    // Unused slots up to 22 get the empty marker; with more than 22 colours no padding is added.
    for (int i = static_cast<int>(design->colorList.size()); i < kXxxColorSlots; ++i) {
        out.appendU32(kXxxEmptyColorSlot);
    }
    out.append(reinterpret_cast<const char*>(kXxxTrailerEnd), sizeof kXxxTrailerEnd);
    return out;
}
