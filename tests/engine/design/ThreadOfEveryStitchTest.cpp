// A PES file from elsewhere whose colours include one that holds only a
// jump (red, a jump-only blue, red, green): every writer leaves that colour
// out, as it does every block that sews nothing, and must then keep its
// colour list, its colour changes and the PES part's blocks one to one with
// the blocks it writes, so that every stitch is sewn in its own thread.
// Each file is read back by decoding the colour structure its format
// defines, and by the program's own readers where it has one.
#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/SystemClock.h"
#include "engine/design/DSTWriter.h"
#include "engine/design/EXPWriter.h"
#include "engine/design/FileReport.h"
#include "engine/design/GcodeWriter.h"
#include "engine/design/JEFWriter.h"
#include "engine/design/MachineStitchWalk.h"
#include "engine/design/PES.h"
#include "engine/design/PESData.h"
#include "engine/design/PESWriter.h"
#include "engine/design/StitchListCSV.h"
#include "engine/design/VornRecord.h"
#include "engine/design/XXXWriter.h"
#include "support/ThreadRuns.h"

namespace {

using namespace thread_runs;

// Each writer as the ending of the file it writes.
struct Writer {
    const char* ending;
    std::function<wkBuffer(PESData& design)> write;
};

const Writer kWriters[] = {
    {".pes", [](PESData& d) { return PES_CreatePES1Buffer(&d, 0); }},
    {".pes", [](PESData& d) { return PES_CreatePES5Buffer(&d, 0); }},
    {".dst", [](PESData& d) { return PES_CreateDSTBuffer(&d); }},
    {".exp", [](PESData& d) { return PES_CreateEXPBuffer(&d); }},
    {".jef", [](PESData& d) { return PES_CreateJEFBuffer(&d); }},
    {".xxx", [](PESData& d) { return PES_CreateXXXBuffer(&d); }},
    {".gcode", [](PESData& d) { return PES_CreateGcodeBuffer(&d); }},
    {".csv", [](PESData& d) { return PES_WriteStitchCSV(d); }},
    {".vorn", [](PESData& d) { return PES_CreateVORNBuffer(&d, 0); }},
};

class ThreadOfEveryStitch : public ::testing::Test {
protected:
    void SetUp() override {
        setSystemClock([] { return std::time_t(1765539045); });
    }
    void TearDown() override { setSystemClock(nullptr); }
};

TEST_F(ThreadOfEveryStitch, EveryWriterSewsEachStitchInItsThreadWhenAColourHoldsOnlyAJump) {
    for (const FileCase& file : jumpOnlyColourFiles()) {
        SCOPED_TRACE(file.name);
        const wkBuffer bytes = pesOf(file.runs);
        const PESData input = readPES(textOf(bytes));
        // The reader keeps the colour that holds only the jump: the file is
        // the case to test.
        bool idle = false;
        for (const StitchBlock& block : input.blocks) idle = idle || blockSewsNothing(block);
        ASSERT_TRUE(idle);
        const std::vector<Drop> drops = dropsOf(file.runs);
        {
            SCOPED_TRACE("the design as read");
            expectThreadsAsInInput(dropsOfDesign(input), Terms::Palette, drops, Check::DropsOnly);
        }
        for (const Writer& writer : kWriters) {
            PESData design = input;
            const wkBuffer written = writer.write(design);
            expectFileKeepsThreads(writer.ending, textOf(written), drops);
        }
    }
}

// The runs of one thread joined across the left-out colour are one block
// for the block limit too: two runs of 600,000 stitches are refused for it
// with the limit named, as the writers refuse them, never written as
// colour runs their readers would join past it.
TEST_F(ThreadOfEveryStitch, RunsOfOneThreadAroundAJumpOnlyColourCountAsOneBlock) {
    PESData design;
    design.parameter.type = PESData::ObjectStitch;
    StitchBlock red;
    red.setColorFromIndex(kRed);
    for (size_t i = 0; i < kMachineStitchLimit * 6 / 10; ++i) red.stitches.push_back(Stitch(i % 2 ? 10 : 0, 0, false));
    StitchBlock blue;
    blue.setColorFromIndex(kBlue);
    blue.stitches.push_back(Stitch(400, 300, true));
    design.blocks = {red, blue, red};
    design.recalculate();
    EXPECT_GT(PES_largestSewnBlock(design), kMachineStitchLimit);
    EXPECT_EQ(PES_MachineRefusal(design), FileFailure::BlockTooLarge);
    EXPECT_EQ(PES_PESRefusal(design), FileFailure::BlockTooLarge);
    EXPECT_EQ(PES_CreateDSTBuffer(&design).size(), 0u);
    EXPECT_EQ(PES_CreatePES5Buffer(&design, 0).size(), 0u);

    // Each run a third of the limit: one block that fits, the travel
    // between them one stitch of it.
    design.blocks[0].stitches.resize(kMachineStitchLimit / 3);
    design.blocks[2].stitches.resize(kMachineStitchLimit / 3);
    design.blocks[2].stitches.front().x = 2000;
    design.recalculate();
    EXPECT_EQ(PES_largestSewnBlock(design), 2 * (kMachineStitchLimit / 3) + 1);
    PESData sewn;
    const PESData* written = PES_designAsSewn(&design, sewn);
    ASSERT_EQ(written->blocks.size(), 1u);
    EXPECT_EQ(written->blocks[0].stitches.size(), PES_largestSewnBlock(design));
    EXPECT_EQ(written->colorList, std::vector<uint8_t>{uint8_t(kRed)});
}

// Designs without a left-out block or a repeated thread are written from
// the caller's own object, so their files stay as they were.
TEST_F(ThreadOfEveryStitch, ADesignWithNothingToLeaveOutOrJoinIsWrittenAsItIs) {
    const wkBuffer bytes = pesOf({{kRed, 10}, {kGreen, 10}, {kRed, 10}});
    PESData design = readPES(textOf(bytes));
    ASSERT_EQ(design.blocks.size(), 3u);
    PESData sewn;
    EXPECT_EQ(PES_designAsSewn(&design, sewn), &design);
}

}  // namespace
