// The most stitches one colour block keeps, at every reader and at the
// writers whose files come back through them: a block at the limit reads
// whole, one stitch more refuses the file (never cut), and a writer refuses
// a design its reader would refuse.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/design/DSTWriter.h"
#include "engine/design/EXPWriter.h"
#include "engine/design/FileReport.h"
#include "engine/design/GcodeWriter.h"
#include "engine/design/JEFWriter.h"
#include "engine/design/MachineExport.h"
#include "engine/design/PES.h"
#include "engine/design/PESData.h"
#include "engine/design/PESDocument.h"
#include "engine/design/PESWriter.h"
#include "engine/design/ProjectFile.h"
#include "engine/design/StitchListCSV.h"
#include "engine/design/VornRecord.h"
#include "engine/design/XXXWriter.h"
#include "ProjectTestSupport.h"
#include "support/LogRecorder.h"
#include "support/LongStitchFiles.h"
#include "support/TestEnvironment.h"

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

// A record of colour runs of one thread, each of that many stitches, its
// colour list naming the thread once a run.
wkBuffer vornWithRunsOf(size_t stitches, size_t runs) {
    wkBuffer record;
    record.appendString(kVornMagic);
    record.appendU8(uint8_t(runs - 1));
    for (size_t k = 0; k < runs; ++k) record.appendU8(uint8_t(kPaletteIndex));
    const std::string moves = long_stitch_files::zigzagStitchBytes(stitches);
    for (size_t k = 0; k < runs; ++k) {
        if (k > 0) record.append(std::string("\xFE\xB0\x02"));
        record.append(moves.data(), k + 1 < runs ? moves.size() - 2 : moves.size());  // one end mark
    }
    return record;
}

wkBuffer vornWithOneBlockOf(size_t stitches) { return vornWithRunsOf(stitches, 1); }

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

// Runs of one thread with a colour change between them read back as one
// block, so the limit holds for their sum: two runs of half the limit read
// whole as one block, two a little longer are refused, never cut.
TEST(StitchBlockLimit, RunsOfOneThreadReadBackAsOneBlockWithinTheLimit) {
    const Reader readers[] = {
        {"PES",
         [](size_t perRun, PESData& design) {
             PES pes(long_stitch_files::pesWithRunsOf(perRun, 2));
             const bool read = design.createFromPES(&pes);
             if (!read) {
                 EXPECT_EQ(PES_ReadFailure(pes), FileFailure::TooManyStitches);
             }
             return read;
         }},
        {"#VORN",
         [](size_t perRun, PESData& design) {
             const wkBuffer record = vornWithRunsOf(perRun, 2);
             const bool read = PES_DecodeVORN(record, design);
             EXPECT_EQ(PES_CheckVORN(record), read);
             return read;
         }},
    };
    for (const Reader& reader : readers) {
        SCOPED_TRACE(reader.name);
        {
            PESData design;
            ASSERT_TRUE(reader.read(kMachineStitchLimit / 2, design));
            ASSERT_EQ(design.blocks.size(), 1u);
            EXPECT_EQ(design.blocks[0].stitches.size(), kMachineStitchLimit);
        }
        testing_support::LogRecorder recorder;
        PESData design = smallDesign();
        EXPECT_FALSE(reader.read(kMachineStitchLimit / 2 + kMachineStitchLimit / 10, design));
        EXPECT_TRUE(recorder.contains(kLimitText)) << recorder.text();
        ASSERT_EQ(design.blocks.size(), 1u);
        EXPECT_EQ(design.blocks[0].stitches, smallDesign().blocks[0].stitches);
    }
}

// Two runs of one thread of 600,000 stitches each, one after the other, as
// a design holds them once two layers of that thread are merged.
PESData twoRunsOfOneThread() {
    PESData design = zigzagDesign(kMachineStitchLimit * 6 / 10);
    const StitchBlock again = design.blocks[0];
    design.blocks.push_back(again);
    design.recalculate();
    return design;
}

size_t stitchesOf(const PESData& design) {
    size_t stitches = 0;
    for (const StitchBlock& block : design.blocks) stitches += block.stitches.size();
    return stitches;
}

bool readPES(const wkBuffer& bytes, PESData& design) {
    PES pes(bytes);
    return design.createFromPES(&pes);
}

struct Writer {
    const char* name;
    std::function<wkBuffer(PESData& design)> write;
    // Its reader, or null: the program reads no such file.
    std::function<bool(const wkBuffer& bytes, PESData& design)> read;
};

// Every writer refuses the design with a line naming the limit, or writes
// what its own reader reads back whole: no file that will not open again.
TEST(StitchBlockLimit, EveryWriterRefusesRunsOfOneThreadPastTheLimitOrWritesThemReadable) {
    const Writer writers[] = {
        {"PES 1", [](PESData& d) { return PES_CreatePES1Buffer(&d, 0); }, readPES},
        {"PES 5", [](PESData& d) { return PES_CreatePES5Buffer(&d, 0); }, readPES},
        {"#VORN", [](PESData& d) { return PES_CreateVORNBuffer(&d, kPESFlagDesignCoordinates); },
         [](const wkBuffer& bytes, PESData& design) { return PES_DecodeVORN(bytes, design); }},
        {"stitch list", [](PESData& d) { return PES_WriteStitchCSV(d); },
         [](const wkBuffer& bytes, PESData& design) { return PES_ReadStitchCSV(bytes, design); }},
        {"DST", [](PESData& d) { return PES_CreateDSTBuffer(&d); }, nullptr},
        {"EXP", [](PESData& d) { return PES_CreateEXPBuffer(&d); }, nullptr},
        {"JEF", [](PESData& d) { return PES_CreateJEFBuffer(&d); }, nullptr},
        {"XXX", [](PESData& d) { return PES_CreateXXXBuffer(&d); }, nullptr},
        {"G-code", [](PESData& d) { return PES_CreateGcodeBuffer(&d); }, nullptr},
    };
    PESData design = twoRunsOfOneThread();
    const size_t stitches = stitchesOf(design);
    for (const Writer& writer : writers) {
        SCOPED_TRACE(writer.name);
        testing_support::LogRecorder recorder;
        const wkBuffer bytes = writer.write(design);
        if (bytes.size() == 0) {
            EXPECT_TRUE(recorder.contains(kLimitText)) << recorder.text();
            continue;
        }
        ASSERT_TRUE(writer.read) << "written, and no reader of this program can tell it was refused";
        PESData back;
        ASSERT_TRUE(writer.read(bytes, back));
        for (const StitchBlock& block : back.blocks) EXPECT_LE(block.stitches.size(), kMachineStitchLimit);
        EXPECT_GE(stitchesOf(back), stitches);
    }
}

class BlockLimitFiles : public project_test::DocumentGuard {};

// The files the user asks for: the export and the project say the limit is
// the cause, and nothing is written.
TEST_F(BlockLimitFiles, AFileRefusedForTheBlockLimitNamesItAndIsNotWritten) {
    const PESData design = twoRunsOfOneThread();
    const std::string folder = testing_support::temporaryHome();
    for (MachineFormat format : {MachineFormat::DST, MachineFormat::Gcode}) {
        const std::string path = folder + "/runs.machine";
        FileReport report;
        EXPECT_FALSE(PES_exportMachineFile(design, format, path, true, true, &report));
        EXPECT_EQ(report.failure, FileFailure::BlockTooLarge);
        EXPECT_FALSE(std::filesystem::exists(path));
    }
    FileReport pes;
    PES_FailPESRefusal(&pes, design, folder + "/runs.pes");
    EXPECT_EQ(pes.failure, FileFailure::BlockTooLarge);

    pesdataList = {design};
    FileReport project;
    EXPECT_FALSE(saveOXPJ(folder + "/runs.oxpj", &project));
    EXPECT_EQ(project.failure, FileFailure::BlockTooLarge);
    EXPECT_FALSE(std::filesystem::exists(folder + "/runs.oxpj"));
}

}  // namespace
