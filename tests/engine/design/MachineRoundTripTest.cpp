// Every machine format is read back by an independent decoding of its
// record stream: each stitch must land exactly where the design put it,
// also after moves longer than a record holds.
#include <gtest/gtest.h>

#include <functional>

#include "engine/design/DSTWriter.h"
#include "engine/design/EXPWriter.h"
#include "engine/design/JEFWriter.h"
#include "engine/design/MachineTestDesigns.h"
#include "engine/design/XXXWriter.h"
#include "support/DSTRecord.h"

using namespace machine_test;
using Bytes = std::vector<uint8_t>;

namespace {

// Reads a delta byte as two's complement, so 0xFF is -1 and 0x80 is -128.
int8_t s8(uint8_t b) { return static_cast<int8_t>(b); }

// Walks three-byte records after the 512-byte header, adding each delta from dst_record::move to a
// running position. It stops at a record whose third byte is 0xF3 or at a trailing partial record.
std::vector<Point> decodeDST(const Bytes& file) {
    std::vector<Point> points;
    int x = 0;
    int y = 0;
    for (size_t i = 512; i + 3 <= file.size(); i += 3) {
        const uint8_t b0 = file[i], b1 = file[i + 1], b2 = file[i + 2];
        if (b2 == 0xF3) break;
        int64_t dx = 0, dy = 0;
        dst_record::move(b0, b1, b2, dx, dy);
        x += static_cast<int>(dx);
        y += static_cast<int>(dy);
        // The position is updated before this skip, so a record with all 0xC3 bits set still moves
        // later points but yields none. One with all 0x83 bits set yields an unsewn point.
        if ((b2 & 0xC3) == 0xC3) continue;
        points.push_back({x, y, (b2 & 0x83) != 0x83});
    }
    return points;
}

// Shared by EXP, which starts at 0, and JEF, which starts at the offset stored in its first four
// bytes. A 0x80 byte opens a four-byte control record: code 0x10 ends the stream. Otherwise the
// next two bytes move the needle; jumpCode adds an unsewn point, colourCode moves silently, and
// any other code fails the test. Any other byte starts a two-byte sewn stitch.
std::vector<Point> decodeTwoByte(const Bytes& bytes, size_t from, uint8_t colourCode, uint8_t jumpCode) {
    std::vector<Point> points;
    int x = 0;
    int y = 0;
    for (size_t i = from; i + 1 < bytes.size();) {
        if (bytes[i] == 0x80) {
            const uint8_t code = bytes[i + 1];
            if (code == 0x10) break;
            x += s8(bytes[i + 2]);
            y += s8(bytes[i + 3]);
            if (code == jumpCode) points.push_back({x, y, false});
            EXPECT_TRUE(code == jumpCode || code == colourCode) << "unknown code " << int(code);
            i += 4;
            continue;
        }
        x += s8(bytes[i]);
        y += s8(bytes[i + 1]);
        points.push_back({x, y, true});
        i += 2;
    }
    return points;
}

// Decodes from 0x100 up to the end offset stored at 0xFC. A 0x7E record carries 16-bit
// little-endian deltas and adds an unsewn point. A 0x7F record is skipped without moving. Anything
// else is a two-byte sewn stitch.
std::vector<Point> decodeXXX(const Bytes& file) {
    std::vector<Point> points;
    int x = 0;
    int y = 0;
    const size_t end = u32At(file, 0xFC);
    for (size_t i = 0x100; i < end;) {
        if (file[i] == 0x7E) {
            x += s16At(file, i + 1);
            y += s16At(file, i + 3);
            points.push_back({x, y, false});
            i += 5;
        } else if (file[i] == 0x7F) {
            i += 4;
        } else {
            x += s8(file[i]);
            y += s8(file[i + 1]);
            points.push_back({x, y, true});
            i += 2;
        }
    }
    return points;
}

// True when every wanted position appears in order among the decoded ones.
bool landsOnEveryStitch(const std::vector<Point>& decoded, const std::vector<Point>& wanted) {
    // The match is greedy and compares only x and y: extra decoded points between stitches, such
    // as the parts of a split move, are allowed. For example, wanted (0,0),(10,0) against decoded
    // (0,0),(5,0),(10,0) reaches k = 2. The last decoded point must still be the last wanted one.
    size_t k = 0;
    for (const Point& p : decoded) {
        if (k < wanted.size() && p.x == wanted[k].x && p.y == wanted[k].y) ++k;
    }
    return k == wanted.size() && !decoded.empty() && decoded.back().x == wanted.back().x &&
           decoded.back().y == wanted.back().y;
}

// Moves far beyond a signed byte (1000 across, -1780 across, 1944 up, -2499 both ways) sit beside
// deltas at the byte limits. For example, (0,0) to (127,0) is +127, and then to (127,-128) is
// -128.
PESData longMoveDesign() {
    return makeDesign({{at(0, 0), at(1000, -53, StitchJump, true), at(1003, -48), at(-777, 401),
                        at(-777, 405), at(-300, 2345, StitchTrim), at(-301, 2344), at(241, 2344)},
                       {at(500, 500, StitchNormal, true), at(500, 520), at(-1999, -2001), at(-1998, -2001)},
                       {at(0, 0, StitchJump, true), at(127, 0), at(127, -128), at(251, -128)}});
}

std::vector<Point> stitchPositions(const PESData& design) {
    std::vector<Point> points;
    for (const StitchBlock& block : design.blocks) {
        for (const Stitch& s : block.stitches) points.push_back({s.x, s.y, true});
    }
    return points;
}

}  // namespace

TEST(MachineRoundTrip, EveryFormatLandsOnEveryStitch) {
    struct Format {
        const char* name;
        std::function<std::vector<Point>(PESData&)> writeAndDecode;
    };
    const std::vector<Format> formats = {
        {"DST", [](PESData& d) { return decodeDST(bytesOf(PES_CreateDSTBuffer(&d))); }},
        {"EXP", [](PESData& d) { return decodeTwoByte(bytesOf(PES_CreateEXPBuffer(&d)), 0, 0x01, 0x04); }},
        {"JEF",
         [](PESData& d) {
             const Bytes file = bytesOf(PES_CreateJEFBuffer(&d));
             return decodeTwoByte(file, u32At(file, 0), 0x01, 0x02);
         }},
        {"XXX", [](PESData& d) { return decodeXXX(bytesOf(PES_CreateXXXBuffer(&d))); }},
    };
    for (const Format& format : formats) {
        PESData design = longMoveDesign();
        // The design is passed by reference, so stitchPositions reads the positions the writer
        // left in it.
        const std::vector<Point> decoded = format.writeAndDecode(design);
        // The writer may centre the design first: compare with what it wrote from.
        EXPECT_TRUE(landsOnEveryStitch(decoded, stitchPositions(design))) << format.name;
    }
}

TEST(MachineRoundTrip, MovesIntoANewColourAndToLeadInsAreNeverSewn) {
    PESData design = makeDesign({{at(0, 0), at(10, 0)}, {at(400, 300, StitchNormal, true), at(410, 300)}});
    for (const Point& p : decodeTwoByte(bytesOf(PES_CreateEXPBuffer(&design)), 0, 0x01, 0x04)) {
        // Only points strictly between the two blocks are checked; the end of block one at x 10
        // and the lead-in at x 400 are left out.
        if (p.x > 10 && p.x < 400) {
            EXPECT_FALSE(p.sewn) << p.x << "," << p.y;
        }
    }
    for (const Point& p : decodeXXX(bytesOf(PES_CreateXXXBuffer(&design)))) {
        if (p.x > 10 && p.x < 400) {
            EXPECT_FALSE(p.sewn) << p.x << "," << p.y;
        }
    }
}

// Colour-change and end stitches write nothing, so they must not move the
// tracked needle either: a marker lying elsewhere would shift every stitch
// after it.
TEST(MachineRoundTrip, MarkerStitchesDoNotShiftLaterStitches) {
    const std::vector<std::pair<const char*, std::function<std::vector<Point>(PESData&)>>> formats = {
        {"DST", [](PESData& d) { return decodeDST(bytesOf(PES_CreateDSTBuffer(&d))); }},
        {"EXP", [](PESData& d) { return decodeTwoByte(bytesOf(PES_CreateEXPBuffer(&d)), 0, 0x01, 0x04); }},
        {"JEF",
         [](PESData& d) {
             const Bytes file = bytesOf(PES_CreateJEFBuffer(&d));
             return decodeTwoByte(file, u32At(file, 0), 0x01, 0x02);
         }},
        {"XXX", [](PESData& d) { return decodeXXX(bytesOf(PES_CreateXXXBuffer(&d))); }},
    };
    for (const auto& [name, writeAndDecode] : formats) {
        // If the writer tracked the marker at (500,500), the stitch (20,0) would be written
        // relative to it and land 480 across and 500 up from where it belongs. The end marker at
        // (-900,900) would likewise shift block two's (40,5).
        PESData design = makeDesign({{at(0, 0), at(10, 0), at(500, 500, StitchColorChange), at(20, 0),
                                      at(30, 5), at(-900, 900, StitchEnd)},
                                     {at(40, 5, StitchJump, true), at(45, 8)}});
        const std::vector<Point> decoded = writeAndDecode(design);
        // Markers are left out of the wanted list. landsOnEveryStitch also requires the last
        // decoded point to be (45,8).
        std::vector<Point> wanted;
        for (const StitchBlock& block : design.blocks) {
            for (const Stitch& s : block.stitches) {
                if (s.type != StitchColorChange && s.type != StitchEnd) wanted.push_back({s.x, s.y, true});
            }
        }
        EXPECT_TRUE(landsOnEveryStitch(decoded, wanted)) << name;
    }
}
