// Projects carrying one extreme number each, or a payload that does not
// decode, opened in the editor's window (its layer list installs the
// rebuild code at start-up) and exported: each is refused with a line that
// names the layer, or loads with the number limited to what the editor
// itself writes and a design that stays within the hoop range and the
// machine's stitch limit.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>

#include "../ShellWindow.h"
#include "engine/core/wkFile.h"
#include "engine/design/HoopRange.h"
#include "engine/design/MachineExport.h"
#include "engine/design/ProjectFile.h"
#include "engine/net/PESResource.h"
#include "support/LogRecorder.h"

namespace {

using shell_testing::ShellTest;

// A one-layer project: the layer's key lines, then its payload when given.
std::string project(const std::string& lines, const std::string& payload = "") {
    std::string text = "#OXPJ\nnumLayer=1\n\nLayerId=0\n" + lines;
    if (!payload.empty()) text += "byteLength=" + std::to_string(payload.size()) + "\n";
    return text + "\n[VORNDATA]\n" + payload + "\xFF\xFF\xFF\xFF";
}

const std::string kSquare =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"40\">"
    "<path d=\"M0 0 L400 0 L400 400 L0 400 Z\" fill=\"#c03020\"/></svg>";
const std::string kShape = "type=2\nshapeIndex=1\nwidth=3.0\nheight=2.0\nlineWidth=0.2\ndensity=0.4\n";
const std::string kGlyphText = "type=0\ntext=AB\xE0\xB8\x81\nfontIndex=0\nfontSizeIndex=0\n";
const std::string kVector = "type=4\nfillType=1\nstrokeType=1\nbound.x=0\nbound.y=0\nbound.width=400\nbound.height=400\n";
const std::string kScalableText = "type=4\nisOXSFPath=1\ntext=Ab\nfontIndex=0\nfontSizeIndex=4\nshapeIndex=1\nborder=1\n";

struct Case {
    const char* name;
    std::string bytes;
    bool loads;
    const char* log;  // a line that must be logged
};

class HostileProject : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        std::snprintf(savedResourcePath, sizeof savedResourcePath, "%s", __pes_resource_path);
        // The fonts and stitch-glyph packs the build wrote, as the resource folder holds them.
        std::snprintf(__pes_resource_path, sizeof __pes_resource_path, "%s/content/", MARUVEL_BINARY_DIR);
    }
    void TearDown() override {
        std::snprintf(__pes_resource_path, sizeof __pes_resource_path, "%s", savedResourcePath);
        ShellTest::TearDown();
    }

private:
    char savedResourcePath[kResourcePathBytes] = {};
};

TEST_F(HostileProject, EachExtremeOrUndecodableLayerIsRefusedOrBounded) {
    const std::string garbage = "#VORN\x03\x01\x02";  // three colours promised, two given
    const Case cases[] = {
        {"colour index", project(kShape + "colorIndex=2147483647\n"), true, "colorIndex 2.14748e+09 outside -1..64"},
        {"centre", project(kShape + "centerx=-2147483648\ncentery=2147483647\n"), true, "centerx -2.14748e+09"},
        {"letter space", project(kGlyphText + "extraLetterSpace=-2147483648\n"), true, "extraLetterSpace"},
        {"word space", project(kGlyphText + "extraSpace=2147483647\n"), true, "extraSpace 2.14748e+09"},
        {"border gap", project(kScalableText + "borderGap=-2147483648\n"), true, "borderGap -2.14748e+09"},
        {"shape width", project(kShape + "width=10000000\n"), true, "width 1e+07 outside 0..100"},
        {"shape spacing", project(kShape + "density=0.000001\n"), true, "density 1e-06"},
        {"triangle height", project(kShape + "shapeIndex=0\nheight=100000000000\n"), true, "height 1e+11"},
        {"text density", project(kScalableText + "fill.density=100000\n"), true, "fill.density 100000"},
        {"effect angle", project(kScalableText + "angleValue=1000000\n"), true, "angleValue 1e+06"},
        {"outline bound", project(kVector + "bound.x=1e30\n", kSquare), true, "bound.x 1e+30"},
        {"stitch payload", project("type=1\n", garbage), false, "layer 0: the stitch record does not decode"},
        {"vector payload", project(kVector, "<svg><path d=\"M0 0 L10"), false,
         "layer 0: the vector payload does not decode"},
        {"outline far out", project(kVector + "bound.width=0\n", "<svg><path d=\"M-3e9 0 L0 0 L0 10 Z\"/></svg>"),
         false, "layer 0: the vector payload does not decode"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pesdataList.clear();
        layerList->deleteAll();
        testing_support::LogRecorder recorder;
        EXPECT_EQ(loadOXPJFromBuffer(wkBuffer(c.bytes), "hostile.oxpj"), c.loads);
        EXPECT_TRUE(recorder.contains(c.log)) << recorder.text();
        if (!c.loads) {
            EXPECT_TRUE(pesdataList.empty());
            continue;
        }
        EXPECT_TRUE(recorder.contains("hostile.oxpj: layer 0")) << recorder.text();
        ASSERT_EQ(pesdataList.size(), 1u);
        const PESData merged = PES_mergeDesign(pesdataList);
        for (const StitchBlock& block : merged.blocks) EXPECT_LE(block.stitches.size(), kMachineStitchLimit);
        // Written (an empty design as a valid empty file), or refused for a
        // design that reaches beyond the hoop range.
        const wkBuffer dst = PES_exportMachineBuffer(merged, MachineFormat::DST);
        const bool withinRange = isWithinHoopRange(merged.left, merged.top) &&
                                 isWithinHoopRange(merged.right, merged.bottom);
        EXPECT_EQ(dst.size() != 0, withinRange) << recorder.text();
    }
}

TEST_F(HostileProject, AFileTheEditorWroteLoadsWithoutAnyLimitLine) {
    pesdataList.clear();
    layerList->deleteAll();
    testing_support::LogRecorder recorder;
    const std::string corpus = std::string(MARUVEL_SOURCE_DIR) + "/tests/fuzz/corpus/project/mixed.oxpj";
    ASSERT_TRUE(loadOXPJFromBuffer(wkBufferFromFile(corpus, true), "mixed.oxpj"));
    EXPECT_EQ(pesdataList.size(), 5u);
    EXPECT_FALSE(recorder.contains("outside")) << recorder.text();
}

}  // namespace
