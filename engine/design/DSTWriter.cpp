/*
 * Builds a Tajima DST file. PES_CreateDSTBuffer takes the design as sewn, checks its hoop range
 * and blocks, shifts it by the machine home position and recalculates it, then writes the text
 * header, the records from PES_createDSTStitch and the trailer. Each record passes through
 * encodeRecord, which spells dx and dy in balanced ternary over three bytes.
 */
#include "engine/design/DSTWriter.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/GUI_Log.h"
#include "engine/design/HoopRange.h"
#include "engine/design/MachineStitchWalk.h"
#include "engine/design/PESData.h"

namespace {

// Largest move one record holds on an axis: the sum of all five ternary weights. encodeRecord logs
// any move beyond it.
constexpr int kDstMaxMove = 121;  // 1 + 3 + 9 + 27 + 81, design units
// DST has no trim code: machines cut at a run of jumps. Three small jumps
// that come back where they started, design units.
constexpr int kDstTrimJumps[][2] = {{2, 2}, {-4, -4}, {2, 2}};
constexpr size_t kDstHeaderSize = 512;  // bytes
constexpr unsigned char kDstHeaderEnd = 0x1A;
const unsigned char kDstTrailer[] = {0xA1, 0x00, 0x00};

// Where one weight of an axis goes: a byte of the record and its bit for a positive or a negative
// step.
struct TernaryWeight {
    int weight;
    int byteIndex;
    int plusBit;
    int minusBit;
};

// Largest weight first: balanced ternary, one signed bit per weight.
constexpr TernaryWeight kXWeights[] = {
    {81, 2, 2, 3}, {27, 1, 2, 3}, {9, 0, 2, 3}, {3, 1, 0, 1}, {1, 0, 0, 1}};
constexpr TernaryWeight kYWeights[] = {
    {81, 2, 5, 4}, {27, 1, 5, 4}, {9, 0, 5, 4}, {3, 1, 7, 6}, {1, 0, 7, 6}};

// Thresholds at which the next weight must be taken: (w + 1) / 2.
int encodeAxis(int value, const TernaryWeight (&weights)[5], unsigned char (&bytes)[3]) {
    // Greedy from 81 down, each weight added or taken at most once. Example 50: 50 >= 41 sets +81
    // leaving -31; -31 <= -14 sets -27 leaving -4; 9 is skipped as -4 > -5; -4 <= -2 sets -3
    // leaving -1; -1 <= -1 sets -1 leaving 0. A nonzero return means the value lay beyond ±121.
    for (const TernaryWeight& w : weights) {
        const int threshold = (w.weight + 1) / 2;
        if (value >= threshold) {
            bytes[w.byteIndex] |= PES_dstSetBit(w.plusBit);
            value -= w.weight;
        }
        if (value <= -threshold) {
            bytes[w.byteIndex] |= PES_dstSetBit(w.minusBit);
            value += w.weight;
        }
    }
    return value;
}

std::string formatLine(const char* format, int value) {
    char line[64];
    std::snprintf(line, sizeof line, format, value);
    return line;
}

}  // namespace

unsigned char PES_dstSetBit(int bit) { return static_cast<unsigned char>(1u << bit); }

namespace {

template <class Out>
void encodeRecord(Out& out, int x, int y, int flags) {
    unsigned char bytes[3] = {0, 0, 0};
    // A move out of range is logged but still encoded: 130 sets every positive bit, is written as
    // 121, and the remainder 9 is logged below.
    if (x < -kDstMaxMove || x > kDstMaxMove) {
        GUI_LogError("dst_encode_record", "x is not in valid range [-121,121] , x = %d\n", x);
    }
    if (y < -kDstMaxMove || y > kDstMaxMove) {
        GUI_LogError("dst_encode_record", "y is not in valid range [-121,121] , y = %d\n", y);
    }
    const int restX = encodeAxis(x, kXWeights, bytes);
    if (restX != 0) {
        GUI_LogError("dst_encode_record", "x should be zero yet x = %d\n", restX);
    }
    const int restY = encodeAxis(y, kYWeights, bytes);
    if (restY != 0) {
        GUI_LogError("dst_encode_record", "y should be zero yet y = %d\n", restY);
    }
    // Bits 0x03 of the third byte are set in every record; the flags below only add bits, except
    // the end record, which replaces all three bytes and so drops any move.
    bytes[2] |= 0x03;
    if (flags & StitchEnd) {
        bytes[0] = 0;
        bytes[1] = 0;
        bytes[2] = 0xF3;
    }
    if (flags & (StitchJump | StitchTrim)) {
        bytes[2] |= 0x83;
    }
    if (flags & StitchColorChange) {
        bytes[2] |= 0xC3;
    }
    out.appendU8(bytes[0]);
    out.appendU8(bytes[1]);
    out.appendU8(bytes[2]);
}

}  // namespace

void PES_dstEncodeRecord(wkBuffer& out, int x, int y, int flags) { encodeRecord(out, x, y, flags); }

wkBuffer PES_createDSTStitch(PESData* design, int* recordCount) {
    RecordBytes out;
    out.bytes.reserve(size_t(design->stitchCount) * 3 + 64);
    int count = 0;
    walkMachineRecords(
        *design, kDstMaxMove,
        [&](int) {
            // A colour change is two zero-move records, a trim and then the change, so the count
            // rises by two.
            encodeRecord(out, 0, 0, StitchTrim);
            encodeRecord(out, 0, 0, StitchColorChange);
            count += 2;
        },
        [&](const MachineRecord& r) {
            if (r.cut) {
                // A cut becomes the three trim jumps, which add up to no movement (2, -4, 2 on
                // each axis); a cut with no move of its own writes nothing more.
                for (const auto& jump : kDstTrimJumps) {
                    encodeRecord(out, jump[0], jump[1], StitchJump);
                    ++count;
                }
                if (r.dx == 0 && r.dy == 0) return;
            }
            encodeRecord(out, r.dx, r.dy, r.type);
            ++count;
        });
    // The end record is written but not counted, so the header's ST field excludes it.
    encodeRecord(out, 0, 0, StitchEnd);
    if (recordCount != nullptr) {
        *recordCount = count;
    }
    wkBuffer records;
    out.appendTo(records);
    return records;
}

wkBuffer PES_CreateDSTBuffer(PESData* design) {
    PESData sewnOnly;
    design = PES_designAsSewn(design, sewnOnly);
    // A design without stitches is still a file: the header, counting
    // nothing, and the end record.
    if (!PES_checkHoopRange(*design, "PES_CreateDSTBuffer")) return wkBuffer();
    if (!PES_checkBlockLimit(design->blocks, "PES_CreateDSTBuffer")) return wkBuffer();
    // The machine's home position is whole millimetres; either coordinate
    // alone moves the design.
    const int homeX = 10 * PESData::getHomePositionX();
    const int homeY = 10 * PESData::getHomePositionY();
    if (homeX != 0 || homeY != 0) {
        design->translate(homeX, homeY);
    }
    design->recalculate();

    int recordCount = 0;
    wkBuffer records = PES_createDSTStitch(design, &recordCount);

    std::string header;
    char label[32];
    std::snprintf(label, sizeof label, "LA:%-16s\r", "Untitled");
    header += label;
    header += formatLine("ST:%7d\r", recordCount);
    // One less than the colours: 3 colours give 2, none gives 0.
    header += formatLine("CO:%3d\r", std::max(static_cast<int>(design->colorList.size()) - 1, 0));
    header += formatLine("+X:%5d\r", std::abs(design->right));
    header += formatLine("-X:%5d\r", std::abs(design->left));
    header += formatLine("+Y:%5d\r", std::abs(design->bottom));
    header += formatLine("-Y:%5d\r", std::abs(design->top));
    header += formatLine("AX:+%5d\r", 0);
    header += formatLine("AY:+%5d\r", 0);
    header += formatLine("MX:+%5d\r", 0);
    header += formatLine("MY:+%5d\r", 0);
    header += "PD:******\r";
    // The header text ends with 0x1A, then spaces fill it to 512 bytes; a longer header is not
    // cut.
    header += static_cast<char>(kDstHeaderEnd);
    if (header.size() < kDstHeaderSize) {
        header.append(kDstHeaderSize - header.size(), ' ');
    }

    wkBuffer out;
    out.append(header);
    out.append(records.getData(), records.size());
    out.append(reinterpret_cast<const char*>(kDstTrailer), sizeof kDstTrailer);
    return out;
}
