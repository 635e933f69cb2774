// Extreme coordinates through every reader and writer: a generated corpus
// that the sanitizers of the test build watch. Nothing may overflow, read
// past its input or grow without bound; positions beyond the hoop range are
// refused with an error, everything else is written and reads back.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

#include "engine/design/DSTWriter.h"
#include "engine/design/EXPWriter.h"
#include "engine/design/GcodeWriter.h"
#include "engine/design/HoopRange.h"
#include "engine/design/JEFWriter.h"
#include "engine/design/MachineExport.h"
#include "engine/design/MachineTestDesigns.h"
#include "engine/design/PES.h"
#include "engine/design/PESWriter.h"
#include "engine/design/StitchListCSV.h"
#include "engine/design/VornRecord.h"
#include "engine/design/XXXWriter.h"
#include "support/LogRecorder.h"

using namespace machine_test;

namespace {

// A fixed generator, so a failure names a reproducible case.
class Random {
public:
    explicit Random(uint64_t seed) : state(seed) {}
    uint32_t next() {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return uint32_t(state >> 33);
    }
    int below(int n) { return int(next() % uint32_t(n)); }

private:
    uint64_t state;
};

const int kExtremes[] = {INT32_MIN, INT32_MIN + 1, -65536, -32768, -32767, -32766, -2049,    -2048,
                         -2047,     -64,           -63,    -1,     0,      1,      62,       63,
                         2047,      2048,          32766,  32767,  32768,  65536,  INT32_MAX};

int coordinate(Random& r, bool inRange) {
    if (r.below(3) == 0) {
        const int v = kExtremes[r.below(int(sizeof kExtremes / sizeof kExtremes[0]))];
        if (!inRange || (v >= -kHoopCoordinateLimit && v <= kHoopCoordinateLimit)) return v;
    }
    const int span = inRange ? kHoopCoordinateLimit : 40000;
    return r.below(2 * span + 1) - span;
}

PESData randomDesign(Random& r, bool inRange) {
    const uint8_t types[] = {StitchNormal, StitchNormal,      StitchNormal, StitchJump,
                             StitchTrim,   StitchColorChange, StitchEnd};
    const int palettes[] = {0, 1, 5, 16, 20, 64, 65, 255};
    std::vector<std::vector<Stitch>> blocks(size_t(1 + r.below(4)));
    std::vector<int> colours;
    for (auto& block : blocks) {
        colours.push_back(palettes[r.below(8)]);
        const int n = 1 + r.below(12);
        for (int i = 0; i < n; ++i)
            block.push_back(
                at(coordinate(r, inRange), coordinate(r, inRange), types[r.below(7)], r.below(5) == 0));
    }
    return makeDesign(blocks, colours);
}

bool reachesBeyondRange(const PESData& d) {
    for (const StitchBlock& b : d.blocks)
        for (const Stitch& s : b.stitches)
            if (s.type != StitchColorChange && s.type != StitchEnd && !isWithinHoopRange(s.x, s.y))
                return true;
    return false;
}

bool hasNeedlePosition(const PESData& d) {
    for (const StitchBlock& b : d.blocks)
        for (const Stitch& s : b.stitches)
            if (s.type != StitchColorChange && s.type != StitchEnd) return true;
    return false;
}

bool endsWithAStitch(const PESData& d) {
    for (size_t i = d.blocks.size(); i-- > 0;)
        for (size_t j = d.blocks[i].stitches.size(); j-- > 0;) {
            const Stitch& s = d.blocks[i].stitches[j];
            if (s.type == StitchColorChange || s.type == StitchEnd) continue;
            return !s.isJumpOrTrim();
        }
    return false;
}

PESData readBack(const wkBuffer& bytes, bool& ok) {
    PES pes(bytes);
    PESData d;
    d.parameter.setType(PESData::ObjectStitch);
    ok = pes.isLoaded() && d.createFromPES(&pes);
    return d;
}

TEST(StitchFileFuzz, ExtremeDesignsThroughEveryWriter) {
    testing_support::LogRecorder recorder;
    Random r(20261212);
    int fixedPoints = 0;
    for (int round = 0; round < 300; ++round) {
        const bool inRange = round % 3 != 0;
        PESData design = randomDesign(r, inRange);
        SCOPED_TRACE("round " + std::to_string(round));
        const bool beyond = reachesBeyondRange(design);
        if (!beyond) {
            design.translate(-design.centerX, -design.centerY);
            design.recalculate();
        }
        std::vector<wkBuffer> files;
        PESData copy = design;
        files.push_back(PES_CreatePES1Buffer(&copy, 0));
        copy = design;
        files.push_back(PES_CreatePES5Buffer(&copy, 0));
        copy = design;
        files.push_back(PES_CreateDSTBuffer(&copy));
        copy = design;
        files.push_back(PES_CreateEXPBuffer(&copy));
        copy = design;
        files.push_back(PES_CreateJEFBuffer(&copy));
        copy = design;
        files.push_back(PES_CreateXXXBuffer(&copy));
        copy = design;
        files.push_back(PES_CreateGcodeBuffer(&copy));
        for (MachineFormat f : {MachineFormat::DST, MachineFormat::EXP, MachineFormat::JEF,
                                MachineFormat::XXX, MachineFormat::Gcode})
            files.push_back(PES_exportMachineBuffer(design, f));
        copy = design;
        const wkBuffer vorn = PES_CreateVORNBuffer(&copy, kPESFlagDesignCoordinates);
        for (size_t i = 0; i < files.size(); ++i) {
            if (beyond) {
                EXPECT_EQ(files[i].size(), 0u) << "writer " << i << " wrote a design beyond the hoop range";
            } else {
                // One stitch of the widest hoop moves at most 65534 units:
                // a few hundred records, never millions.
                EXPECT_LT(files[i].size(), 200000u) << "writer " << i;
            }
        }
        if (beyond || !hasNeedlePosition(design)) continue;
        // A design ending in a long travel loses its last piece on every
        // read (a stream ends on a stitch): the fixed point holds for
        // designs that end sewing.
        const bool endsSewing = endsWithAStitch(design);

        // In range: the PES file reads back within range, and from the
        // second write on writing is a fixed point.
        bool ok = false;
        PESData once = readBack(files[0], ok);
        ASSERT_TRUE(ok);
        const wkBuffer second = PES_CreatePES1Buffer(&once, 0);
        PESData twice = readBack(second, ok);
        ASSERT_TRUE(ok);
        const wkBuffer third = PES_CreatePES1Buffer(&twice, 0);
        if (endsSewing) {
            ++fixedPoints;
            EXPECT_TRUE(third.getText() == second.getText()) << "write-read-write is no fixed point";
        }
        PESData fromVorn;
        EXPECT_TRUE(PES_DecodeVORN(vorn, fromVorn));
    }
    EXPECT_GT(fixedPoints, 50);  // the corpus keeps reaching the check
}

// Stitch bytes whose moves add up beyond the range: every reader stops and
// refuses them, without a signed overflow on the way.
TEST(StitchFileFuzz, ReadersRefusePositionsBeyondTheRange) {
    testing_support::LogRecorder recorder;
    PESData seed = makeDesign({{at(0, 0), at(10, 0)}});
    const wkBuffer file = PES_CreatePES1Buffer(&seed, kPESFlagDesignCoordinates);
    const uint32_t pec = u32At(bytesOf(file), 8);
    for (int moves : {15, 16, 17, 100000}) {
        SCOPED_TRACE(moves);
        // Long moves of +2047 in x: 16 of them pass 32767.
        wkBuffer stitches;
        for (int i = 0; i < moves; ++i) {
            stitches.appendU8(0x87);
            stitches.appendU8(0xFF);
            stitches.appendU8(0x80);
            stitches.appendU8(0x00);
        }
        stitches.appendU8(0xFF);
        stitches.appendU8(0x00);
        wkBuffer pes(file.getData(), pec + 532);
        const uint32_t length = uint32_t(stitches.size()) + 19;
        pes.getData()[pec + 514] = char(length & 0xFF);
        pes.getData()[pec + 515] = char((length >> 8) & 0xFF);
        pes.getData()[pec + 516] = char((length >> 16) & 0xFF);
        pes.append(stitches.getData(), stitches.size());
        pes.appendU8(0, 228);
        bool ok = false;
        readBack(pes, ok);
        EXPECT_EQ(ok, moves * 2047 <= kHoopCoordinateLimit);

        wkBuffer vorn;
        vorn.appendString("#VORN");
        vorn.appendU8(0);
        vorn.appendU8(5);
        vorn.append(stitches.getData(), stitches.size());
        PESData fromVorn;
        EXPECT_EQ(PES_DecodeVORN(vorn, fromVorn), moves * 2047 <= kHoopCoordinateLimit);
        // The check a project makes before it decodes refuses the same records.
        EXPECT_EQ(PES_CheckVORN(vorn), moves * 2047 <= kHoopCoordinateLimit);
    }
    EXPECT_TRUE(recorder.contains("beyond"));
}

TEST(StitchFileFuzz, StitchListsBeyondTheRangeAreRefused) {
    testing_support::LogRecorder recorder;
    struct Case {
        std::string text;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {"32767,-32767,0,5\n-32767,32767,0,5\n", true},
        {"32768,0,0,5\n", false},
        {"0,-32768,0,5\n", false},
        {"2147483647,0,0,5\n", false},
        {"-2147483648,0,0,5\n", false},
        {"99999999999999999999999,0,0,5\n", false},
        {"0,0,0,5\r\n10,0,0,5\r5,5,0,5", true},
        {"0,0,0,5,\n", false},
        {"0,0,256,5\n", false},
    };
    for (const Case& c : cases) {
        PESData d;
        std::string error;
        EXPECT_EQ(PES_ReadStitchCSV(wkBuffer(c.text), d, &error), c.accepted) << c.text << error;
    }
    // The two corners of the range: a bounded G-code file.
    PESData d;
    ASSERT_TRUE(PES_ReadStitchCSV(wkBuffer(cases[0].text), d));
    EXPECT_LT(PES_CreateGcodeBuffer(&d).size(), 20000u);
    EXPECT_LT(PES_exportMachineBuffer(d, MachineFormat::Gcode).size(), 20000u);
}

}  // namespace
