// The single-layer project form and the converters.
#include <gtest/gtest.h>

#include <filesystem>

#include "ProjectTestSupport.h"
#include "engine/core/wkFile.h"
#include "engine/design/PES.h"
#include "engine/design/ProjectFile.h"
#include "engine/design/VornRecord.h"
#include "support/LogRecorder.h"
#include "support/TestEnvironment.h"

namespace {

using namespace project_test;

// Joins the name onto the folder returned by testing_support::temporaryHome(), so each test writes
// its files under that folder.
std::string scratch(const std::string& name) { return testing_support::temporaryHome() + "/" + name; }

// The expected text is one layer of type 1 whose centre comes from the copied stitch blocks. Its
// byteLength equals the size of toPES(0), and the [PESDATA] section holds that whole PES text
// followed by four 0xFF bytes.
TEST(PESDataOXPJ, WritesATypeOneBlockWithAWholePESFile) {
    PESData object = vectorLayer();
    object.parameter.colorIndex = 9;
    object.parameter.extraSpace = 4;
    PESData stitches = stitchLayer();
    object.blocks = stitches.blocks;
    // The blocks were replaced after vectorLayer() built the object, so recalculate must run
    // before centerX and centerY are read into the expected text.
    object.recalculate();
    const std::string text = object.toOXPJ().getText();
    // byteLength is taken from this same PES output, so the check does not depend on how long the
    // PES body is.
    const std::string pes = object.toPES(0).getText();
    const std::string expected =
        "#OXPJ\nAppname=Vorn Maruvel 4.0\nCodename=4417_KTV2\nVersion=3.00\nnumLayer=1\n\nLayerId=0\ntype=1\n"
        "text=Text\nfontIndex=0\nfontSizeIndex=0\ncolorIndex=9\nbaselineIndex=0\nradiusValue=0.50\n"
        "angleValue=0.10\nextraLetterSpace=0\nextraSpace=4\ncenterx=" +
        std::to_string(object.centerX) + "\ncentery=" + std::to_string(object.centerY) +
        "\nrotateValue=0.50\nnumColorChange=1\nbyteLength=" + std::to_string(pes.size()) + "\n\n[PESDATA]\n" +
        pes + "\xFF\xFF\xFF\xFF";
    // A plain == check is used because the text holds binary bytes; on failure only the first 400
    // characters are printed.
    EXPECT_TRUE(text == expected) << text.substr(0, 400);
}

// loadOXPJ must accept a [PESDATA] payload written by toOXPJ and a [VORNDATA] payload holding a
// record from PES_CreateVORNBuffer. Both must give back the design's two blocks and its stitch
// count.
TEST(PESDataOXPJ, ReadsBothPayloadForms) {
    PESData design = stitchLayer();
    PESData fromPES;
    fromPES.loadOXPJ(design.toOXPJ());
    EXPECT_EQ(fromPES.blocks.size(), 2u);
    EXPECT_EQ(fromPES.stitchCount, design.stitchCount);

    const wkBuffer record = PES_CreateVORNBuffer(&design, 2);
    // The hand-built header gives byteLength twice and puts two extra bytes "xx" before the
    // record, yet the test still expects the whole record to load.
    wkBuffer vorn(
        std::string("#OXPJ\nbyteLength=1\nbyteLength=" + std::to_string(record.size()) + "\n[VORNDATA]\nxx"));
    vorn.append(record.getData(), record.size());
    PESData fromVorn;
    fromVorn.loadOXPJ(vorn);
    EXPECT_EQ(fromVorn.blocks.size(), 2u);
    EXPECT_EQ(fromVorn.stitchCount, design.stitchCount);
}

// Each bad buffer must log its own message and leave the object's stitches as they were. The cases
// are an empty buffer, a header with no [PESDATA] tag, a length of 100 longer than the bytes that
// follow, and a negative length, which is also reported as running past the end.
TEST(PESDataOXPJ, FailuresLeaveTheObject) {
    PESData object = stitchLayer();
    const int stitches = object.stitchCount;
    struct Case {
        std::string bytes;
        const char* logged;
    } cases[] = {
        {"", "loadOXPJ(): fail data empty or invalid"},
        {"#OXPJ\nbyteLength=10\n", "loadOXPJ(): fail file not contain pes data"},
        {"#OXPJ\nbyteLength=100\n[PESDATA]\n#PES0001", "runs past the end"},
        {"#OXPJ\nbyteLength=-1\n[PESDATA]\n#PES0001", "runs past the end"},
    };
    for (const Case& c : cases) {
        // A new recorder for each case, so a message logged by an earlier case cannot satisfy a
        // later one.
        testing_support::LogRecorder recorder;
        object.loadOXPJ(wkBuffer(c.bytes));
        EXPECT_TRUE(recorder.contains(c.logged)) << c.bytes << "\n" << recorder.text();
        EXPECT_EQ(object.stitchCount, stitches);
    }
}

// saveAsOXPJ appends ".oxpj" unless the name already ends in exactly that lower-case ending, so
// "single.OXPJ" is saved as "single.OXPJ.oxpj". A path that cannot be written makes it return
// false and log "write fail".
TEST(PESDataOXPJ, SaveAppendsTheExactEnding) {
    PESData object = stitchLayer();
    ASSERT_TRUE(object.saveAsOXPJ(scratch("single.oxpj")));
    EXPECT_TRUE(std::filesystem::exists(scratch("single.oxpj")));
    ASSERT_TRUE(object.saveAsOXPJ(scratch("single.OXPJ")));
    EXPECT_TRUE(std::filesystem::exists(scratch("single.OXPJ.oxpj")));
    testing_support::LogRecorder recorder;
    EXPECT_FALSE(object.saveAsOXPJ("/proc/no-such-folder/x.oxpj"));
    EXPECT_TRUE(recorder.contains("saveAsOXPJ(): write fail"));
}

// pes2oxpj is given an output name without an ending and is expected to write "convert.oxpj". That
// file is turned back into PES, loaded through PES and createFromPES, and compared by block count,
// stitch count and width.
TEST(PESDataOXPJ, ConvertersRoundTrip) {
    PESData design = stitchLayer();
    const std::string pesPath = scratch("convert-in.pes");
    design.saveAsPES(pesPath);
    pes2oxpj(pesPath, scratch("convert"));
    ASSERT_TRUE(std::filesystem::exists(scratch("convert.oxpj")));
    oxpj2pes(scratch("convert.oxpj"), scratch("convert-out.pes"));
    PES back(scratch("convert-out.pes"));
    PESData reread;
    ASSERT_TRUE(reread.createFromPES(&back));
    EXPECT_EQ(reread.blocks.size(), 2u);
    EXPECT_EQ(reread.stitchCount, design.stitchCount);
    EXPECT_EQ(reread.right - reread.left, design.right - design.left);
}

}  // namespace
