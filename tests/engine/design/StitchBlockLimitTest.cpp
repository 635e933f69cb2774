// The most stitches one colour block keeps, at every reader and at the
// writers whose files come back through them: a block at the limit reads
// whole, one stitch more refuses the file (never cut), and a writer refuses
// a design its reader would refuse.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/design/FileReport.h"
#include "engine/design/PES.h"
#include "engine/design/PESData.h"
#include "engine/design/PESWriter.h"
#include "engine/design/StitchListCSV.h"
#include "engine/design/VornRecord.h"
#include "support/LogRecorder.h"
#include "support/LongStitchFiles.h"

namespace {

using long_stitch_files::kPaletteIndex;
using long_stitch_files::kZigzagStep;

const std::string kLimitText = std::to_string(kMachineStitchLimit);

// What the reader left in a design that held one block of two stitches.
PESData smallDesign() {
    PESData design;
    design.parameter.type = PESData::ObjectStitch;
    StitchBlock block;
    block.stitches = {Stitch(1, 2, false), Stitch(3, 4, false)};
    block.setColorFromIndex(9);
    design.blocks.push_back(block);
    design.recalculate();
    return design;
}

wkBuffer vornWithOneBlockOf(size_t stitches) {
    wkBuffer record;
    record.appendString(kVornMagic);
    record.appendU8(0);  // one colour
    record.appendU8(uint8_t(kPaletteIndex));
    const std::string moves = long_stitch_files::zigzagStitchBytes(stitches);
    record.append(moves.data(), moves.size());
    return record;
}

struct Reader {
    const char* name;
    // Reads a file of one block of that many stitches into design.
    std::function<bool(size_t stitches, PESData& design)> read;
};

const Reader kReaders[] = {
    {"PES",
     [](size_t stitches, PESData& design) {
         PES pes(long_stitch_files::pesWithOneBlockOf(stitches));
         const bool read = design.createFromPES(&pes);
         if (!read) {
             EXPECT_EQ(PES_ReadFailure(pes), FileFailure::TooManyStitches);
         }
         return read;
     }},
    {"#VORN",
     [](size_t stitches, PESData& design) {
         const wkBuffer record = vornWithOneBlockOf(stitches);
         const bool checked = PES_CheckVORN(record);
         std::string error;
         const bool read = PES_DecodeVORN(record, design, &error);
         EXPECT_EQ(checked, read);  // the project reader checks first, then decodes
         if (!read) {
             EXPECT_NE(error.find(kLimitText), std::string::npos) << error;
         }
         return read;
     }},
    {"stitch list",
     [](size_t stitches, PESData& design) {
         return PES_ReadStitchCSV(wkBuffer(long_stitch_files::csvWithOneBlockOf(stitches)), design);
     }},
};

TEST(StitchBlockLimit, EveryReaderKeepsABlockAtTheLimitWholeAndRefusesOneMore) {
    for (const Reader& reader : kReaders) {
        SCOPED_TRACE(reader.name);
        {
            PESData design = smallDesign();
            ASSERT_TRUE(reader.read(kMachineStitchLimit, design));
            ASSERT_EQ(design.blocks.size(), 1u);
            EXPECT_EQ(design.blocks[0].stitches.size(), kMachineStitchLimit);
            EXPECT_EQ(design.blocks[0].stitches.back().x, 0);  // the zigzag's last stitch, back at the start
        }
        testing_support::LogRecorder recorder;
        PESData design = smallDesign();
        EXPECT_FALSE(reader.read(kMachineStitchLimit + 1, design));
        EXPECT_TRUE(recorder.contains(kLimitText)) << recorder.text();
        ASSERT_EQ(design.blocks.size(), 1u);  // the design as it was
        EXPECT_EQ(design.blocks[0].stitches, smallDesign().blocks[0].stitches);
    }
}

// Repeats of a stitch are dropped as they are read: they do not count.
TEST(StitchBlockLimit, RepeatedStitchesDoNotCountTowardsTheLimit) {
    std::string moves = long_stitch_files::zigzagStitchBytes(kMachineStitchLimit);
    moves.insert(2, std::string(2000, '\0'));  // after the first stitch, a thousand moves of no length
    wkBuffer record;
    record.appendString(kVornMagic);
    record.appendU8(0);
    record.appendU8(uint8_t(kPaletteIndex));
    record.append(moves.data(), moves.size());
    PESData design;
    ASSERT_TRUE(PES_CheckVORN(record));
    ASSERT_TRUE(PES_DecodeVORN(record, design));
    EXPECT_EQ(design.blocks[0].stitches.size(), kMachineStitchLimit);
}

// A block of sewn stitches in one colour, every move short.
PESData zigzagDesign(size_t stitches) {
    PESData design;
    design.parameter.type = PESData::ObjectStitch;
    StitchBlock block;
    block.stitches.reserve(stitches);
    for (size_t i = 0; i < stitches; ++i) block.stitches.push_back(Stitch(i % 2 == 0 ? 0 : kZigzagStep, 0, false));
    block.setColorFromIndex(kPaletteIndex);
    design.blocks.push_back(std::move(block));
    design.recalculate();
    return design;
}

TEST(StitchBlockLimit, ThePESWriterWritesOnlyWhatItsReaderKeepsWhole) {
    // The travel to the first stitch is a stitch of the block as read: a
    // block one short of the limit fills it.
    PESData fits = zigzagDesign(kMachineStitchLimit - 1);
    PES written(PES_CreatePES5Buffer(&fits, 0));
    PESData read;
    ASSERT_TRUE(read.createFromPES(&written));
    ASSERT_EQ(read.blocks.size(), 1u);
    EXPECT_EQ(read.blocks[0].stitches.size(), kMachineStitchLimit);

    PESData over = zigzagDesign(kMachineStitchLimit);
    testing_support::LogRecorder recorder;
    EXPECT_EQ(PES_CreatePES5Buffer(&over, 0).size(), 0u);
    EXPECT_EQ(PES_CreatePES1Buffer(&over, 0).size(), 0u);
    EXPECT_TRUE(recorder.contains(kLimitText)) << recorder.text();

    // A project's record adds no travel: the full block reads back whole.
    PESData fromRecord;
    fromRecord.loadVORN(PES_CreateVORNBuffer(&over, 0));
    ASSERT_EQ(fromRecord.blocks.size(), 1u);
    EXPECT_EQ(fromRecord.blocks[0].stitches.size(), kMachineStitchLimit);
}

// The stitch list has no colour changes: blocks of one thread that follow
// each other read back as one block.
TEST(StitchBlockLimit, TheStitchListWriterRefusesBlocksThatWouldReadBackAsOneTooMany) {
    const size_t half = kMachineStitchLimit / 2 + 1;
    PESData design = zigzagDesign(half);
    design.blocks.push_back(StitchBlock());  // an empty block writes no line between them
    design.blocks.back().setColorFromIndex(20);
    const StitchBlock again = design.blocks[0];
    design.blocks.push_back(again);
    design.recalculate();
    {
        testing_support::LogRecorder recorder;
        EXPECT_EQ(PES_WriteStitchCSV(design).size(), 0u);
        EXPECT_TRUE(recorder.contains(kLimitText)) << recorder.text();
    }
    design.blocks[1].stitches.push_back(Stitch(5, 5, false));  // another thread between them
    design.recalculate();
    const wkBuffer text = PES_WriteStitchCSV(design);
    PESData read;
    ASSERT_TRUE(PES_ReadStitchCSV(text, read));
    ASSERT_EQ(read.blocks.size(), 3u);
    EXPECT_EQ(read.blocks[2].stitches.size(), half);
}

}  // namespace
