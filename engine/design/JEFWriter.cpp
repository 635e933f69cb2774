/*
 * Writes a design as a JEF file: a 116-byte header, a thread table, then the stitch records. The
 * thread table holds one palette index and one type word per colour. PES_CreateJEFBuffer reduces
 * the design to the blocks it sews, checks it and centres it. It then writes the header around the
 * records from PES_CreateJEFStitchBuffer, whose two counters give the header's record count.
 * walkMachineRecords splits every move into pieces of at most kJefMaxMove, and encodeRecord turns
 * each piece into bytes.
 */
#include "engine/design/JEFWriter.h"

#include <cmath>
#include <cstdio>
#include <ctime>

#include "engine/core/SystemClock.h"
#include "engine/design/HoopRange.h"
#include "engine/design/MachineStitchWalk.h"
#include "engine/design/PESData.h"
#include "engine/design/PESPalette.h"

namespace {
// Passed to walkMachineRecords: a 300-unit jump becomes (300 + 127) / 127 = 3 pieces of 100.
constexpr int kJefMaxMove = 127;          // one signed byte, design units
constexpr uint32_t kJefHeaderSize = 116;  // bytes before the thread table
constexpr uint32_t kJefHeaderFlag = 10;
constexpr uint32_t kJefThreadType = 13;  // written once per colour after the indexes
constexpr unsigned char kJefEscape = 0x80;

struct Hoop {
    int width;  // 0.1 mm
    int height;
};
// Clearance groups in header order: 110 x 110, 50 x 50, 140 x 200 mm.
constexpr Hoop kJefClearanceHoops[] = {{1100, 1100}, {500, 500}, {1400, 2000}};

// Writes the signed value's bits, so -1 goes out as 0xFFFFFFFF.
void appendS32(wkBuffer& out, int32_t value) { out.appendU32(static_cast<uint32_t>(value)); }
}  // namespace

const PESThread jefThreads[kJefThreadCount] = {
    {{0, 0, 0, 0}, "Black", ""},
    {{0, 0, 0, 0}, "Black", ""},
    {{255, 255, 255, 0}, "White", ""},
    {{255, 255, 23, 0}, "Yellow", ""},
    {{250, 160, 96, 0}, "Orange", ""},
    {{92, 118, 73, 0}, "Olive Green", ""},
    {{64, 192, 48, 0}, "Green", ""},
    {{101, 194, 200, 0}, "Sky", ""},
    {{172, 128, 190, 0}, "Purple", ""},
    {{245, 188, 203, 0}, "Pink", ""},
    {{255, 0, 0, 0}, "Red", ""},
    {{192, 128, 0, 0}, "Brown", ""},
    {{0, 0, 240, 0}, "Blue", ""},
    {{228, 195, 93, 0}, "Gold", ""},
    {{165, 42, 42, 0}, "Dark Brown", ""},
    {{213, 176, 212, 0}, "Pale Violet", ""},
    {{252, 242, 148, 0}, "Pale Yellow", ""},
    {{240, 208, 192, 0}, "Pale Pink", ""},
    {{255, 192, 0, 0}, "Peach", ""},
    {{201, 164, 128, 0}, "Beige", ""},
    {{155, 61, 75, 0}, "Wine Red", ""},
    {{160, 184, 204, 0}, "Pale Sky", ""},
    {{127, 194, 28, 0}, "Yellow Green", ""},
    {{185, 185, 185, 0}, "Silver Grey", ""},
    {{160, 160, 160, 0}, "Grey", ""},
    {{152, 214, 189, 0}, "Pale Aqua", ""},
    {{184, 240, 240, 0}, "Baby Blue", ""},
    {{54, 139, 160, 0}, "Powder Blue", ""},
    {{79, 131, 171, 0}, "Bright Blue", ""},
    {{56, 106, 145, 0}, "Slate Blue", ""},
    {{0, 32, 107, 0}, "Nave Blue", ""},
    {{229, 197, 202, 0}, "Salmon Pink", ""},
    {{249, 103, 107, 0}, "Coral", ""},
    {{227, 49, 31, 0}, "Burnt Orange", ""},
    {{226, 161, 136, 0}, "Cinnamon", ""},
    {{181, 148, 116, 0}, "Umber", ""},
    {{228, 207, 153, 0}, "Blonde", ""},
    {{225, 203, 0, 0}, "Sunflower", ""},
    {{225, 173, 212, 0}, "Orchid Pink", ""},
    {{195, 0, 126, 0}, "Peony Purple", ""},
    {{128, 0, 75, 0}, "Burgundy", ""},
    {{160, 96, 176, 0}, "Royal Purple", ""},
    {{192, 64, 32, 0}, "Cardinal Red", ""},
    {{202, 224, 192, 0}, "Opal Green", ""},
    {{137, 152, 86, 0}, "Moss Green", ""},
    {{0, 170, 0, 0}, "Meadow Green", ""},
    {{33, 138, 33, 0}, "Dark Green", ""},
    {{93, 174, 148, 0}, "Aquamarine", ""},
    {{76, 191, 143, 0}, "Emerald Green", ""},
    {{0, 119, 114, 0}, "Peacock Green", ""},
    {{112, 112, 112, 0}, "Dark Grey", ""},
    {{242, 255, 255, 0}, "Ivory White", ""},
    {{177, 88, 24, 0}, "Hazel", ""},
    {{203, 138, 7, 0}, "Toast", ""},
    {{247, 146, 123, 0}, "Salmon", ""},
    {{152, 105, 45, 0}, "Cocoa Brown", ""},
    {{162, 113, 72, 0}, "Sienna", ""},
    {{123, 85, 74, 0}, "Sepia", ""},
    {{79, 57, 70, 0}, "Dark Sepia", ""},
    {{82, 58, 151, 0}, "Violet Blue", ""},
    {{0, 0, 160, 0}, "Blue Ink", ""},
    {{0, 150, 222, 0}, "Solar Blue", ""},
    {{178, 221, 83, 0}, "Green Dust", ""},
    {{250, 143, 187, 0}, "Crimson", ""},
    {{222, 100, 158, 0}, "Floral Pink", ""},
    {{181, 80, 102, 0}, "Wine", ""},
    {{94, 87, 71, 0}, "Olive Drab", ""},
    {{76, 136, 31, 0}, "Meadow", ""},
    {{228, 220, 121, 0}, "Mustard", ""},
    {{203, 138, 26, 0}, "Yellow Ochre", ""},
    {{198, 170, 66, 0}, "Old Gold", ""},
    {{236, 176, 44, 0}, "Honeydew", ""},
    {{248, 128, 64, 0}, "Tangerine", ""},
    {{255, 229, 5, 0}, "Canary Yellow", ""},
    {{250, 122, 122, 0}, "Vermillion", ""},
    {{107, 224, 0, 0}, "Bright Green", ""},
    {{56, 108, 174, 0}, "Ocean Blue", ""},
    {{227, 196, 180, 0}, "Beige Grey", ""},
    {{227, 172, 129, 0}, "Bamboo", ""},
};

namespace {

template <class Out>
void encodeRecord(Out& out, char dx, char dy, int type) {
    // A colour change is always 80 01 00 00 and an end 80 10, whatever dx and dy are; a jump or
    // trim is 80 02 plus the move, and a stitch is the bare move.
    switch (type) {
        case StitchColorChange:
            out.appendU8(kJefEscape);
            out.appendU8(0x01);
            out.appendU8(0);
            out.appendU8(0);
            return;
        case StitchEnd:
            out.appendU8(kJefEscape);
            out.appendU8(0x10);
            return;
        case StitchTrim:
        case StitchJump:
            // Readers of JEF take 80 02 as the move without sewing; 80 04
            // is not a JEF code and they stop reading at it. The cut of a
            // trim is the same code without a move (80 02 00 00).
            out.appendU8(kJefEscape);
            out.appendU8(0x02);
            break;
        default:
            break;
    }
    out.appendU8(static_cast<uint8_t>(dx));
    out.appendU8(static_cast<uint8_t>(dy));
}

}  // namespace

void PES_jefEncode(wkBuffer& out, char dx, char dy, int type) { encodeRecord(out, dx, dy, type); }

int PES_jefFindNearestColorIndex(SDL_Color colour) {
    // Above any RGB distance (at most about 442), so entry 1 always sets the first best.
    double best = 9999999;
    int bestIndex = 1;
    for (int i = 1; i < kJefThreadCount; ++i) {
        const double dr = double(colour.r) - jefThreads[i].color.r;
        const double dg = double(colour.g) - jefThreads[i].color.g;
        const double db = double(colour.b) - jefThreads[i].color.b;
        const double d = std::sqrt(dr * dr + dg * dg + db * db);
        if (best >= d) {
            best = d;
            bestIndex = i;
        }
    }
    return bestIndex;
}

// First match wins: 400 x 400 gets 1, 1200 x 900 gets 3, and 2000 or more on either side falls
// through to 0.
int jefGetHoopSize(int width, int height) {
    if (width < 500 && height < 500) return 1;
    if (width < 1100 && height < 1100) return 0;
    if (width < 1260 && height < 1100) return 3;
    if (width < 1400 && height < 2000) return 2;
    if (width < 2000 && height < 2000) return 4;
    return 0;
}

// Counts in two-byte units for the header: a stitch adds 1 to normalCount and each four-byte
// record adds 1 to specialCount; neither counter is reset here.
wkBuffer PES_CreateJEFStitchBuffer(PESData* design, int& normalCount, int& specialCount) {
    RecordBytes out;
    out.bytes.reserve(size_t(design->stitchCount) * 2 + 64);
    walkMachineRecords(
        *design, kJefMaxMove,
        [&](int) {
            encodeRecord(out, 0, 0, StitchColorChange);
            ++specialCount;
        },
        [&](const MachineRecord& r) {
            // Only a trim's first piece has cut set; later pieces of a split trim are still 80 02
            // records counted as special.
            if (r.cut) {
                encodeRecord(out, 0, 0, StitchTrim);
                ++specialCount;
                // A cut with no move is the four bytes alone; a trim of (5, -3) is 80 02 00 00
                // followed by 80 02 05 FD.
                if (r.dx == 0 && r.dy == 0) return;
            }
            encodeRecord(out, static_cast<char>(r.dx), static_cast<char>(r.dy), r.type);
            if (r.type == StitchJump || r.type == StitchTrim) {
                ++specialCount;
            } else {
                ++normalCount;
            }
        });
    // The two-byte end mark is in neither counter; the header adds 1 for it.
    encodeRecord(out, 0, 0, StitchEnd);
    wkBuffer records;
    out.appendTo(records);
    return records;
}

wkBuffer PES_CreateJEFBuffer(PESData* design) {
    PESData sewnOnly;
    // When no blocks are dropped or joined, this is the caller's object, and the centring below
    // changes it.
    design = PES_designAsSewn(design, sewnOnly);
    // Either refusal gives an empty buffer.
    if (!PES_checkHoopRange(*design, "PES_CreateJEFBuffer")) return wkBuffer();
    if (!PES_checkBlockLimit(design->blocks, "PES_CreateJEFBuffer")) return wkBuffer();
    // The walk's needle starts at (0, 0), here the design's centre, and the extents below are
    // written as half sizes.
    if (design->centerX != 0 || design->centerY != 0) {
        design->translate(-design->centerX, -design->centerY);
        design->recalculate();
    }
    const uint32_t colorCount = static_cast<uint32_t>(design->colorList.size());
    const int width = design->textureWidth;
    const int height = design->textureHeight;

    wkBuffer out;
    // The fields below sum to 4 + 4 + 14 + 2 + 4 + 4 + 4 + 16 + 48 + 16 = 116 bytes, and each
    // colour adds eight more, so this is the offset of the records: 140 for three colours.
    out.appendU32(kJefHeaderSize + 8 * colorCount);
    out.appendU32(kJefHeaderFlag);

    const std::time_t now = systemClockNow();
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d%02d%02d%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    // Writes the 14 digits only, without the nul that snprintf adds; two zero bytes follow.
    out.append(stamp, 14);
    out.appendU8(0, 2);
    out.appendU32(colorCount);

    int normalCount = 0;
    int specialCount = 0;
    wkBuffer records = PES_CreateJEFStitchBuffer(design, normalCount, specialCount);
    // Equals records.size() / 2: 100 stitches, 2 colour changes and 3 jumps give 100 + 2 * 5 + 1 =
    // 111.
    out.appendU32(static_cast<uint32_t>(normalCount + 2 * specialCount + 1));
    out.appendU32(static_cast<uint32_t>(jefGetHoopSize(width, height)));
    // Half extents, written twice: 1000 x 800 gives 500, 400.
    for (int i = 0; i < 2; ++i) {
        out.appendU32(static_cast<uint32_t>(width / 2));
        out.appendU32(static_cast<uint32_t>(height / 2));
    }
    // Margins when the design fits strictly inside, else -1: 1000 x 800 gives (50, 150) for 1100 x
    // 1100, -1 for 500 x 500 and (200, 600) for 1400 x 2000, each pair written twice.
    for (const Hoop& hoop : kJefClearanceHoops) {
        const bool fits = width < hoop.width && height < hoop.height;
        for (int i = 0; i < 2; ++i) {
            appendS32(out, fits ? (hoop.width - width) / 2 : -1);
            appendS32(out, fits ? (hoop.height - height) / 2 : -1);
        }
    }
    for (int i = 0; i < 4; ++i) {
        appendS32(out, -1);
    }
    // One nearest-thread index per colour list entry, then one type word per colour.
    for (uint8_t index : design->colorList) {
        out.appendU32(static_cast<uint32_t>(PES_jefFindNearestColorIndex(getEmbroideryColor(index))));
    }
    for (uint32_t i = 0; i < colorCount; ++i) {
        out.appendU32(kJefThreadType);
    }
    // The records start right after the table, at the offset held in the first field.
    out.append(records.getData(), records.size());
    return out;
}
