// The OXPJ project file: header, layer blocks, payloads, round trips, the
// reader's fix-ups, older files and damaged bytes.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "ProjectTestSupport.h"
#include "engine/core/wkFile.h"
#include "engine/core/wkFileReplace.h"
#include "engine/design/FileReport.h"
#include "engine/design/PES.h"
#include "bench/BenchDesigns.h"
#include "engine/design/PESWriter.h"
#include "engine/design/ProjectFile.h"
#include "engine/design/VornRecord.h"
#include "support/LogRecorder.h"
#include "support/TestEnvironment.h"

namespace {

using namespace project_test;

class ProjectFile : public DocumentGuard {};

const char kHeader[] =
    "#OXPJ\nAppname=Vorn Maruvel 4.0\nCodename=4417_KTV2\nVersion=3.00\nnumLayer=%i\nBackgroundWidth=100\n"
    "BackgroundHeight=100\n\n";

// The data line and the end mark of a project whose layers have no payload.
const char kNoPayloads[] = "[VORNDATA]\n\xFF\xFF\xFF\xFF";

std::string header(int layers) {
    char text[256];
    std::snprintf(text, sizeof text, kHeader, layers);
    return text;
}

wkBuffer projectBytes() {
    wkBuffer bytes;
    EXPECT_TRUE(PES_CreateOXPJBuffer(bytes));
    return bytes;
}

std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string scratch(const std::string& name) { return testing_support::temporaryHome() + "/" + name; }

size_t stitchCount(const std::vector<PESData>& objects) {
    size_t count = 0;
    for (const PESData& object : objects) {
        for (const StitchBlock& block : object.blocks) count += block.stitches.size();
    }
    return count;
}

// The largest plain-stitch project (sixteen layers of 62,500 stitches)
// loads whole: stitches read from the file are not built, and take nothing
// from the budget that bounds building a design.
TEST_F(ProjectFile, TheLargestPlainStitchProjectLoadsWhole) {
    pesdataList.clear();
    for (size_t i = 0; i < kMaxLayers; ++i) pesdataList.push_back(largeStitchDesign(62500, 4));
    const size_t saved = stitchCount(pesdataList);
    wkBuffer bytes;
    ASSERT_TRUE(PES_CreateOXPJBuffer(bytes));
    pesdataList.clear();
    testing_support::LogRecorder recorder;
    ASSERT_TRUE(loadOXPJFromBuffer(bytes)) << recorder.text();
    EXPECT_GE(stitchCount(pesdataList), saved);  // the reader may add a closing stitch per layer
    EXPECT_FALSE(recorder.contains("GenerationBudget")) << recorder.text();
}

TEST_F(ProjectFile, OneStitchLayerExactly) {
    pesdataList.push_back(stitchLayer());
    const std::string record = PES_CreateVORNBuffer(&pesdataList[0], 2).getText();
    const std::string expected =
        header(1) + "LayerId=0\ntype=1\ntext=" + defaultText +
        "\nfontIndex=0\nfontSizeIndex=0\ncolorIndex=4\nbaselineIndex=0\nradiusValue=0.50\n"
        "angleValue=0.10\nextraLetterSpace=0\nextraSpace=0\nlocked=0\nvisible=1\n"
        "centerx=-20\ncentery=-13\nrotateValue=0.50\nnumColorChange=1\nbyteLength=" +
        std::to_string(record.size()) + "\nrotateValue=12.00\nTag=logo\n\n[VORNDATA]\n" + record +
        "\xFF\xFF\xFF\xFF";
    const wkBuffer first = projectBytes();
    EXPECT_EQ(first.getText(), expected);
    ASSERT_TRUE(loadOXPJFromBuffer(first));
    EXPECT_EQ(projectBytes().getText(), expected);
}

TEST_F(ProjectFile, LayersWithoutPayloadLeaveTheDataEmpty) {
    pesdataList.push_back(stitchGlyphTextLayer());
    PESData shape;
    shape.parameter.setType(PESData::ObjectShape);
    shape.parameter.width = 12.25f;
    pesdataList.push_back(shape);
    const std::string text = projectBytes().getText();
    const std::string tail = "[VORNDATA]\n\xFF\xFF\xFF\xFF";
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    EXPECT_NE(text.find("rotateValue=0.50\nshapeIndex=0\nwidth=12.2\nheight="), std::string::npos) << text;
}

TEST_F(ProjectFile, MixedProjectRoundTripsToIdenticalBytes) {
    pesdataList.push_back(stitchLayer());
    pesdataList.push_back(vectorLayer());
    pesdataList.push_back(scalableTextLayer());
    pesdataList.push_back(stitchGlyphTextLayer());
    pesdataList.push_back(pictureLayer());
    const wkBuffer first = projectBytes();

    ASSERT_TRUE(loadOXPJFromBuffer(first));
    ASSERT_EQ(pesdataList.size(), 5u);
    EXPECT_EQ(pesdataList[0].blocks.size(), 2u);
    EXPECT_EQ(pesdataList[1].paths.size(), 2u);
    EXPECT_EQ(pesdataList[2].paths.size(), 2u);
    EXPECT_TRUE(pesdataList[2].parameter.isOXSFPath);
    EXPECT_EQ(pesdataList[3].parameter.text, "ABC\xE0\xB8\x81");
    EXPECT_EQ(pesdataList[4].parameter.picture.getText(), pictureLayer().parameter.picture.getText());
    EXPECT_EQ(pesdataList[1].parameter.motifFill.patternName, "motif007");
    EXPECT_FLOAT_EQ(pesdataList[1].parameter.motifFill.rowSpacing, 0.75f);

    const wkBuffer second = projectBytes();
    EXPECT_EQ(second.getText(), first.getText());

    // Through a file as well.
    const std::string path = scratch("mixed.oxpj");
    ASSERT_TRUE(saveOXPJ(path));
    EXPECT_EQ(readFile(path), first.getText());
}

TEST_F(ProjectFile, FilledAndOutlinedVectorLayersRoundTrip) {
    PESData filled = vectorLayer();
    filled.parameter.fillType = PESData::FillStep;
    filled.parameter.strokeType = PESData::StrokeRunning;
    filled.applyFill(true);
    filled.applyStroke(true);
    ASSERT_FALSE(filled.blocks.empty());
    pesdataList.push_back(filled);
    PESData text = scalableTextLayer();
    text.parameter.fillType = PESData::FillStep;
    pesdataList.push_back(text);
    // Only scalable text whose outline was not stored is laid out again.
    PESData bare = scalableTextLayer();
    bare.paths.deleteAll();
    bare.parameter.text = "Bare";
    pesdataList.push_back(bare);
    std::vector<std::string> rebuilt;
    pesDocumentHooks.rebuildScalableText = [&](PESData& object) {
        EXPECT_TRUE(object.parameter.isOXSFPath);
        rebuilt.push_back(object.parameter.text);
    };
    const wkBuffer first = projectBytes();
    ASSERT_TRUE(loadOXPJFromBuffer(first));
    EXPECT_EQ(rebuilt, std::vector<std::string>{"Bare"});
    // The stitches are made again from the outline and the settings.
    EXPECT_EQ(pesdataList[0].stitchCount, filled.stitchCount);
    EXPECT_EQ(projectBytes().getText(), first.getText());
}

TEST_F(ProjectFile, LoadReplacesTheDocumentAndTellsTheEditor) {
    pesdataList.push_back(stitchLayer());
    pesdataList.push_back(stitchGlyphTextLayer());
    pesdataList.push_back(pictureLayer());
    const wkBuffer bytes = projectBytes();
    pesdataList.clear();
    undoRedo.pushCommand(std::make_shared<Command>());

    std::vector<std::string> calls;
    pesDocumentHooks.deleteAllLayerRows = [&] { calls.push_back("clear"); };
    pesDocumentHooks.insertLayerRow = [&](int row, const std::string&) {
        calls.push_back("row" + std::to_string(row));
    };
    pesDocumentHooks.rebuildStitchGlyphText = [&](int row) {
        calls.push_back("glyphs" + std::to_string(row));
    };
    pesDocumentHooks.selectLayer = [&](int row) { calls.push_back("select" + std::to_string(row)); };
    ASSERT_TRUE(loadOXPJFromBuffer(bytes));
    EXPECT_EQ(pesdataList.size(), 3u);
    EXPECT_EQ(undoRedo.undoCount(), 0u);
    const std::vector<std::string> expected = {"clear", "row0", "select0", "row1", "select1", "glyphs1",
                                               "row2", "select2",
                                               // the first visible layer ends selected
                                               "select0"};
    EXPECT_EQ(calls, expected);
}

TEST_F(ProjectFile, FileNameEndingAndCurrentFile) {
    pesdataList.push_back(stitchLayer());
    std::string current;
    pesDocumentHooks.setCurrentOpenFile = [&](const std::string& path) { current = path; };
    ASSERT_TRUE(saveOXPJ(scratch("plain")));
    EXPECT_EQ(current, scratch("plain.oxpj"));
    EXPECT_TRUE(std::filesystem::exists(scratch("plain.oxpj")));
    ASSERT_TRUE(saveOXPJ(scratch("CAPS.OXPJ")));
    EXPECT_EQ(current, scratch("CAPS.OXPJ"));
    EXPECT_FALSE(std::filesystem::exists(scratch("CAPS.OXPJ.oxpj")));
}

TEST_F(ProjectFile, EmptyDocumentIsRefused) {
    bool titled = false;
    pesDocumentHooks.setCurrentOpenFile = [&](const std::string&) { titled = true; };
    EXPECT_FALSE(saveOXPJ(scratch("empty.oxpj")));
    EXPECT_FALSE(std::filesystem::exists(scratch("empty.oxpj")));
    EXPECT_FALSE(titled);
}

TEST_F(ProjectFile, FailedWriteKeepsTheOldFileAndTheTitle) {
    pesdataList.push_back(stitchLayer());
    const std::string path = scratch("keep.oxpj");
    ASSERT_TRUE(saveOXPJ(path));
    const std::string before = readFile(path);

    // A folder where the temporary file should go makes the write fail.
    std::filesystem::create_directory(wkTemporaryPathFor(path));
    pesdataList.push_back(vectorLayer());
    bool titled = false;
    pesDocumentHooks.setCurrentOpenFile = [&](const std::string&) { titled = true; };
    testing_support::LogRecorder recorder;
    EXPECT_FALSE(saveOXPJ(path));
    EXPECT_FALSE(titled);
    EXPECT_EQ(readFile(path), before);
    EXPECT_TRUE(recorder.contains("saveOXPJ: cannot write"));
    std::filesystem::remove(wkTemporaryPathFor(path));
}

TEST_F(ProjectFile, LineBreaksInTextCannotInjectKeys) {
    PESData layer = stitchGlyphTextLayer();
    layer.parameter.text = "one\nlocked=1\rtwo";
    layer.parameter.Tag = "a=b\nvisible=0";
    pesdataList.push_back(layer);
    ASSERT_TRUE(loadOXPJFromBuffer(projectBytes()));
    ASSERT_EQ(pesdataList.size(), 1u);
    EXPECT_EQ(pesdataList[0].parameter.text, "one locked=1 two");
    EXPECT_EQ(pesdataList[0].parameter.Tag, "a=b visible=0");
    EXPECT_FALSE(pesdataList[0].parameter.locked);
    EXPECT_TRUE(pesdataList[0].parameter.visible);
}

// A whole project text of the layer blocks and their payloads, for the
// reader's rules.
std::string projectText(const std::string& blocks, int layers, const std::string& payloads) {
    return "#OXPJ\nnumLayer=" + std::to_string(layers) + "\n\n" + blocks + "[VORNDATA]\n" + payloads +
           "\xFF\xFF\xFF\xFF";
}

TEST_F(ProjectFile, ReaderFixUps) {
    PESData stitchDesign = stitchLayer();
    const std::string record = PES_CreateVORNBuffer(&stitchDesign, 2).getText();
    const std::string text = projectText(
        "LayerId=0\ntype=1\ntext=whatever\nrotateValue=0.50\nrotateValue=12.00\nshapeIndex=3\nbyteLength=" +
            std::to_string(record.size()) + "\n\n"
        "LayerId=1\ntype=4\nisOXSFPath=1\nradiusValue=0.50\nangleValue=1.00\ntext=\nTag=x=y\ncolorIndex=abc\n"
        "shapeIndex=3\n\n"
        "LayerId=2\ntype=2\nshapeIndex=3\n\n"
        "LayerId=3\ntype=4\nisOXSFPath=1\ntext=older file\n\n",
        4, record);
    ASSERT_TRUE(loadOXPJFromBuffer(wkBuffer(text)));
    ASSERT_EQ(pesdataList.size(), 4u);
    const PESData::Parameter& stitches = pesdataList[0].parameter;
    EXPECT_FLOAT_EQ(stitches.rotateValue, 12);
    EXPECT_EQ(stitches.text, defaultText);
    EXPECT_EQ(stitches.shapeIndex, 3);
    const PESData::Parameter& vector = pesdataList[1].parameter;
    EXPECT_FLOAT_EQ(vector.radiusValue, -1);
    EXPECT_FLOAT_EQ(vector.angleValue, 1);
    EXPECT_EQ(vector.text, "");
    EXPECT_EQ(vector.Tag, "x=y");  // cut at the first "=" only
    EXPECT_EQ(vector.colorIndex, 0);
    // Only an old shape layer's 3 means the shape that is 8 today; on
    // scalable text 3 is the circle effect.
    EXPECT_EQ(vector.shapeIndex, 3);
    EXPECT_EQ(pesdataList[2].parameter.shapeIndex, 8);
    // Without the arch lines a vector layer's arch is automatic too, as the
    // values the writer would otherwise write for it read back.
    EXPECT_FLOAT_EQ(pesdataList[3].parameter.radiusValue, -1);
    EXPECT_FLOAT_EQ(pesdataList[3].parameter.angleValue, -1);
    EXPECT_FLOAT_EQ(stitches.radiusValue, PESData().parameter.radiusValue);
}

TEST_F(ProjectFile, KeysOutsideTheLayerRangeChangeNothing) {
    const std::string text =
        "#OXPJ\nLayerId=0\ntext=early\nnumLayer=1\n\nLayerId=5\ntext=far\nLayerId=-1\ntext=negative\n"
        "BackgroundWidth=130\n" +
        std::string(kNoPayloads);
    ASSERT_TRUE(loadOXPJFromBuffer(wkBuffer(text)));
    ASSERT_EQ(pesdataList.size(), 1u);
    EXPECT_EQ(pesdataList[0].parameter.text, PESData().parameter.text);
    EXPECT_EQ(PESBackgroundWidth, 130);
    EXPECT_EQ(PESBackgroundHeight, 0);
}

TEST_F(ProjectFile, OlderPESDataProjectLoads) {
    PESData design = stitchLayer();
    const wkBuffer pes1 = design.toPES(0);
    const wkBuffer pes2 = stitchLayer().toPES(0);
    std::string text =
        "#OXPJ\nAppname=Vorn Maruvel 4.0\nnumLayer=3\n\n"
        "LayerId=0\ntype=1\nbyteLength=" +
        std::to_string(pes1.size()) +
        "\n\nLayerId=1\ntype=0\ntext=glyphs\n\n"
        "LayerId=2\ntype=1\nbyteLength=" +
        std::to_string(pes2.size()) + "\n\n[PESDATA]\r\n";
    wkBuffer bytes(text);
    bytes.append(pes1.getData(), pes1.size());
    bytes.append(pes2.getData(), pes2.size());
    bytes.append("\xFF\xFF\xFF\xFF", 4);
    ASSERT_TRUE(loadOXPJFromBuffer(bytes));
    ASSERT_EQ(pesdataList.size(), 3u);
    for (size_t i : {0u, 2u}) {
        ASSERT_EQ(pesdataList[i].blocks.size(), 2u) << i;
        EXPECT_EQ(pesdataList[i].blocks[0].colorIndex, 5) << i;
        EXPECT_EQ(pesdataList[i].blocks[1].colorIndex, 12) << i;
        EXPECT_EQ(pesdataList[i].stitchCount, design.stitchCount) << i;
    }
    EXPECT_EQ(pesdataList[1].parameter.text, "glyphs");
}

// A stitch layer's record is decoded straight into the layer: it must hold
// what the same record written out as a PES file and read back held.
// The project text with its first stitch record (whose length line is
// lengthLine) replaced by record.
std::string withStitchRecord(const std::string& project, const std::string& lengthLine,
                             const std::string& record) {
    const size_t start = project.find("#VORN", project.find("[VORNDATA]"));
    const size_t length = std::stoul(lengthLine.substr(lengthLine.find('=') + 1));
    std::string bytes = project;
    bytes.replace(start, length, record);
    bytes.replace(bytes.find(lengthLine), lengthLine.size(), "byteLength=" + std::to_string(record.size()));
    return bytes;
}

// A stitch record as older versions wrote it: the colours and stitch bytes
// of the design's PES copy (travels cut at the trim length, a trim before
// every colour, the reader's closing move).
std::string olderStitchRecord(PESData& design) {
    const PES pes(PES_CreatePES1Buffer(&design, kPESFlagDesignCoordinates));
    EXPECT_TRUE(pes.isLoaded());
    return std::string(kVornMagic) +
           std::string(pes.pecHeader.getData() + kPecColorCountOffset, size_t(pes.colorCount) + 1) +
           pes.stitches.getText();
}

// Projects saved before the records kept the stitches exactly open as they
// always did: as their record's PES copy.
TEST_F(ProjectFile, OlderStitchRecordsLoadAsTheirPESCopy) {
    using namespace pes_test;
    std::vector<Stitch> longRun;
    for (int i = 0; i < 400; ++i) longRun.push_back(plain(-300 + (i * 37) % 600, -200 + i));
    const struct {
        const char* name;
        PESData design;
    } cases[] = {
        {"two colours", stitchLayer()},
        {"repeated colour and trims",
         makeDesign({{5, {jumpTo(-10, -10), plain(-10, -10), plain(20, 5), trimTo(200, 150), plain(210, 150)}},
                     {9, {jumpTo(-400, 300), plain(-400, 300), plain(-380, 310)}},
                     {5, {jumpTo(0, 0), plain(0, 0), plain(15, -8), plain(30, 0)}}})},
        {"long moves", makeDesign({{3, {plain(-900, -900), plain(900, 900), jumpTo(-900, 900), plain(-880, 900)}}})},
        {"many stitches", makeDesign({{7, longRun}, {61, {jumpTo(0, 0), plain(0, 0), plain(1, 1)}}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pesdataList.clear();
        pesdataList.push_back(c.design);
        const std::string record = olderStitchRecord(pesdataList[0]);
        const std::string project = withStitchRecord(
            projectBytes().getText(),
            "byteLength=" + std::to_string(PES_CreateVORNBuffer(&pesdataList[0], 2).size()), record);
        PESData viaPES;
        viaPES.parameter.setType(PESData::ObjectStitch);
        wkBuffer pesBytes = vornBuffer2PES(wkBuffer(record));
        PES pes(std::move(pesBytes));
        ASSERT_TRUE(viaPES.createFromPES(&pes));
        ASSERT_TRUE(loadOXPJFromBuffer(wkBuffer(project)));
        ASSERT_EQ(pesdataList.size(), 1u);
        const PESData& loaded = pesdataList[0];
        EXPECT_EQ(flatten(loaded), flatten(viaPES));
        EXPECT_EQ(loaded.stitchCount, viaPES.stitchCount);
        EXPECT_EQ(loaded.blocks.size(), loaded.mergedBlocks.size());
        EXPECT_EQ(loaded.parameter.colorIndex, viaPES.parameter.colorIndex);
        EXPECT_EQ(std::vector<int>({loaded.left, loaded.top, loaded.right, loaded.bottom}),
                  std::vector<int>({viaPES.left, viaPES.top, viaPES.right, viaPES.bottom}));
    }
}

TEST_F(ProjectFile, DamagedPayloadsStopTheLoadAndKeepTheDocument) {
    // Seventeen long moves of +2047 units in x: past the hoop range.
    std::string beyondTheRange;
    for (int i = 0; i < 17; ++i) beyondTheRange += std::string("\x87\xFF\x80\x00", 4);
    pesdataList.push_back(stitchLayer());
    pesdataList.push_back(vectorLayer());
    const std::string good = projectBytes().getText();
    const std::string length =
        "byteLength=" + std::to_string(PES_CreateVORNBuffer(&pesdataList[0], 2).size());
    struct Case {
        const char* name;
        std::string bytes;
        const char* log;
    } cases[] = {
        {"negative", std::string(good).replace(good.find(length), length.size(), "byteLength=-5"),
         "negative byteLength"},
        {"oversized", std::string(good).replace(good.find(length), length.size(), "byteLength=99999999"),
         "runs past the end"},
        {"cut short", good.substr(0, good.size() - 40), "runs past the end"},
        {"no payload", good.substr(0, good.find("[VORNDATA]\n") + 11), "payload missing"},
        {"not a stitch record",
         withStitchRecord(good, length, std::string("#VORX\x00\x05\x0A\x0A\xFF\x00", 11)),
         "not a #VORN record"},
        {"stitches beyond the hoop range",
         withStitchRecord(good, length,
                          std::string("#VORN\x00\x05", 7) + beyondTheRange + std::string("\xFF\x00", 2)),
         "beyond"},
    };
    const int stitchesBefore = pesdataList[0].stitchCount;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::LogRecorder recorder;
        EXPECT_FALSE(loadOXPJFromBuffer(wkBuffer(c.bytes)));
        EXPECT_TRUE(recorder.contains(c.log)) << recorder.text();
        ASSERT_EQ(pesdataList.size(), 2u);
        EXPECT_EQ(pesdataList[0].stitchCount, stitchesBefore);
    }
}

// A project that ends before its data line, between its payloads or inside
// its end mark is no design: it is refused as cut short and the open design
// and its undo history stay. What is left of its text would otherwise read
// as the layers it names, the missing ones as default text.
TEST_F(ProjectFile, AProjectCutShortIsRefusedAndTheDesignKept) {
    pesdataList.push_back(stitchGlyphTextLayer());
    pesdataList.push_back(stitchLayer());
    pesdataList.push_back(scalableTextLayer());
    const std::string good = projectBytes().getText();
    const size_t data = good.find("[VORNDATA]\n");
    ASSERT_NE(data, std::string::npos);
    const size_t secondPayload = good.find("<svg", data);
    ASSERT_NE(secondPayload, std::string::npos);
    std::vector<size_t> cuts;
    for (size_t at = 1; at < data + 11; at += 23) cuts.push_back(at);  // all through the text part
    cuts.push_back(data + 5);                                          // inside the data line
    cuts.push_back(data + 11);                                         // right after it
    cuts.push_back((data + 11 + secondPayload) / 2);                   // inside the stitch record
    cuts.push_back(secondPayload);                                     // between the payloads
    cuts.push_back(good.size() - 4);                                   // before the end mark
    cuts.push_back(good.size() - 1);                                   // inside it

    pesdataList = {stitchLayer(), vectorLayer()};
    const int stitchesBefore = pesdataList[0].stitchCount + pesdataList[1].stitchCount;
    undoRedo.pushCommand(std::make_shared<Command>());
    for (size_t cut : cuts) {
        SCOPED_TRACE("cut at " + std::to_string(cut) + " of " + std::to_string(good.size()));
        testing_support::LogRecorder recorder;
        FileReport report;
        EXPECT_FALSE(loadOXPJFromBuffer(wkBuffer(good.substr(0, cut)), "cut.oxpj", &report));
        EXPECT_EQ(report.failure, FileFailure::CutShort);
        EXPECT_EQ(report.file, "cut.oxpj");
        EXPECT_TRUE(recorder.contains("cut.oxpj: the file is cut short")) << recorder.text();
        ASSERT_EQ(pesdataList.size(), 2u);
        EXPECT_EQ(pesdataList[0].stitchCount + pesdataList[1].stitchCount, stitchesBefore);
        EXPECT_EQ(undoRedo.undoCount(), 1u);
    }
    // The whole file still opens.
    EXPECT_TRUE(loadOXPJFromBuffer(wkBuffer(good)));
    EXPECT_EQ(pesdataList.size(), 3u);
}

// A file without a data line holds its layers' settings alone. Whole (a
// block for every layer it declares, the last closed by its empty line) it
// opens; cut inside a line or a block, between blocks, or naming a payload
// it does not hold, it is refused as cut short and the design kept.
TEST_F(ProjectFile, ASettingsOnlyProjectOpensWholeAndIsRefusedCut) {
    std::vector<std::string> rebuilt;
    pesDocumentHooks.rebuildScalableText = [&](PESData& object) { rebuilt.push_back(object.parameter.text); };
    const std::string text = "LayerId=0\ntype=4\nisOXSFPath=1\ntext=Hand made\nTag=Name\n\n";
    const std::string shape = "LayerId=1\ntype=2\nshapeIndex=1\nTag=\n\n";
    const std::string whole = header(2) + text + shape;
    std::string crlf;
    for (char c : whole) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const struct Case {
        const char* name;
        std::string bytes;
        bool opens;
    } cases[] = {
        {"whole", whole, true},
        {"whole, with CR LF line ends", crlf, true},
        {"cut inside a line", whole.substr(0, whole.find("shapeIndex") + 5), false},
        {"cut inside a block", whole.substr(0, whole.size() - 1), false},
        {"cut between the blocks", header(2) + text, false},
        {"naming a payload", header(1) + "LayerId=0\ntype=1\nbyteLength=40\nTag=\n\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pesdataList = {stitchLayer()};
        rebuilt.clear();
        FileReport report;
        EXPECT_EQ(loadOXPJFromBuffer(wkBuffer(c.bytes), "settings.oxpj", &report), c.opens);
        if (!c.opens) {
            EXPECT_EQ(report.failure, FileFailure::CutShort);
            ASSERT_EQ(pesdataList.size(), 1u);
            EXPECT_EQ(pesdataList[0].parameter.type, PESData::ObjectStitch);
            continue;
        }
        EXPECT_EQ(report.failure, FileFailure::None);
        ASSERT_EQ(pesdataList.size(), 2u);
        EXPECT_EQ(pesdataList[0].parameter.Tag, "Name");
        EXPECT_EQ(rebuilt, std::vector<std::string>{"Hand made"});
        EXPECT_EQ(pesdataList[1].parameter.type, PESData::ObjectShape);
    }
}

// A whole file (data line and end mark) may name fewer layer blocks than
// its layer count: the others are default layers. Scalable text without a
// length line has no payload and is laid out from its font.
TEST_F(ProjectFile, AWholeProjectWithFewerLayerBlocksKeepsDefaultLayers) {
    std::vector<std::string> rebuilt;
    pesDocumentHooks.rebuildScalableText = [&](PESData& object) { rebuilt.push_back(object.parameter.text); };
    const std::string text = header(3) + "LayerId=0\ntype=4\nisOXSFPath=1\ntext=Hand made\n\n" + kNoPayloads;
    FileReport report;
    ASSERT_TRUE(loadOXPJFromBuffer(wkBuffer(text), "few.oxpj", &report));
    EXPECT_EQ(report.failure, FileFailure::None);
    ASSERT_EQ(pesdataList.size(), 3u);
    EXPECT_EQ(rebuilt, std::vector<std::string>{"Hand made"});
    for (size_t k : {1u, 2u}) {
        EXPECT_EQ(pesdataList[k].parameter.type, PESData().parameter.type) << k;
        EXPECT_EQ(pesdataList[k].parameter.text, PESData().parameter.text) << k;
    }
}

TEST_F(ProjectFile, LayerCountIsCapped) {
    testing_support::LogRecorder recorder;
    ASSERT_TRUE(loadOXPJFromBuffer(wkBuffer("#OXPJ\nnumLayer=2000000000\n" + std::string(kNoPayloads))));
    EXPECT_EQ(pesdataList.size(), kMaxLayers);
    EXPECT_TRUE(recorder.contains("numLayer 2000000000 capped at 16")) << recorder.text();
    // The layers past the limit are left out with their keys.
    std::string big = "#OXPJ\nnumLayer=17\n\nLayerId=15\ntype=2\n\nLayerId=16\ntype=2\n" + std::string(kNoPayloads);
    ASSERT_TRUE(loadOXPJFromBuffer(wkBuffer(big)));
    ASSERT_EQ(pesdataList.size(), kMaxLayers);
    EXPECT_EQ(pesdataList.back().parameter.type, PESData::ObjectShape);
}

TEST_F(ProjectFile, FuzzedBytesEndInAnErrorNotACrash) {
    pesdataList.push_back(stitchLayer());
    pesdataList.push_back(vectorLayer());
    pesdataList.push_back(pictureLayer());
    const std::string good = projectBytes().getText();
    std::mt19937 random(1234);
    testing_support::LogRecorder recorder;  // the damaged files log a great deal
    for (int round = 0; round < 300; ++round) {
        std::string bytes = good;
        const int changes = 1 + static_cast<int>(random() % 8);
        for (int i = 0; i < changes; ++i) {
            const size_t at = random() % bytes.size();
            switch (random() % 4) {
                case 0:
                    bytes[at] = static_cast<char>(random());
                    break;
                case 1:
                    bytes.erase(at, 1 + random() % 16);
                    break;
                case 2:
                    bytes.insert(at, std::string(1 + random() % 4, "=\n#<9-"[random() % 6]));
                    break;
                default:
                    bytes.resize(at);
                    break;
            }
            if (bytes.empty()) bytes = "#";
        }
        loadOXPJFromBuffer(wkBuffer(bytes));
        recorder.clear();
    }
    // The last good load still works afterwards.
    EXPECT_TRUE(loadOXPJFromBuffer(wkBuffer(good)));
    EXPECT_EQ(pesdataList.size(), 3u);
}

TEST_F(ProjectFile, OpenByPath) {
    pesdataList.push_back(stitchLayer());
    const std::string path = scratch("open-me.oxpj");
    ASSERT_TRUE(saveOXPJ(path));
    pesdataList.clear();
    loadedOXPJFilename = "before.oxpj";

    EXPECT_FALSE(loadOXPJ(scratch("open-me.pes")));  // wrong ending: refused silently
    testing_support::LogRecorder recorder;
    EXPECT_FALSE(loadOXPJ(scratch("missing.oxpj")));
    EXPECT_TRUE(recorder.contains("Cannot open OXPJ file!"));
    EXPECT_EQ(loadedOXPJFilename, "before.oxpj");
    EXPECT_TRUE(pesdataList.empty());

    std::string current;
    pesDocumentHooks.setCurrentOpenFile = [&](const std::string& p) { current = p; };
    EXPECT_TRUE(loadOXPJ(path));
    EXPECT_EQ(loadedOXPJFilename, "open-me.oxpj");
    EXPECT_EQ(current, path);
    EXPECT_EQ(pesdataList.size(), 1u);
}

TEST_F(ProjectFile, PESCopyBesideTheProject) {
    const std::string project = scratch("copy-test.oxpj");
    const std::string pes = scratch("copy-test.pes");
    std::filesystem::remove(pes);
    EXPECT_FALSE(saveOXPJWithPESCopy(project));  // empty document: no project, no copy
    EXPECT_FALSE(std::filesystem::exists(pes));

    pesdataList.push_back(stitchLayer());
    ASSERT_TRUE(saveOXPJWithPESCopy(project));
    const std::string copy = readFile(pes);
    EXPECT_EQ(copy.substr(0, 8), "#PES0050");
    // A later save may replace the copy it wrote itself.
    pesdataList.push_back(stitchLayer());
    EXPECT_TRUE(saveOXPJWithPESCopy(project));
    EXPECT_NE(readFile(pes), copy);

    // A copy an earlier run left beside its project is replaced as well.
    const std::string earlier = scratch("earlier-run.pes");
    {
        std::ofstream file(earlier);
        file << "last run's copy";
    }
    EXPECT_TRUE(saveOXPJWithPESCopy(scratch("earlier-run.oxpj")));
    EXPECT_EQ(readFile(earlier).substr(0, 8), "#PES0050");

    // A .pes this run imported is the user's original: never replaced, and
    // the project is not saved without its copy.
    const std::string other = scratch("theirs.pes");
    {
        std::ofstream file(other);
        file << "their design";
    }
    PES_NoteDesignInput(scratch("./theirs.pes"));
    testing_support::LogRecorder recorder;
    EXPECT_FALSE(saveOXPJWithPESCopy(scratch("theirs.OXPJ")));
    EXPECT_EQ(readFile(other), "their design");
    EXPECT_FALSE(std::filesystem::exists(scratch("theirs.OXPJ")));
    EXPECT_TRUE(recorder.contains("PES copy not written"));
}

}  // namespace
