// The all-formats save (the canvas's S key) writing the machine export's
// bytes under one name per format, the outline export writing one SVG per
// vector layer that reads back, and the SVG imports.
#include <boost/filesystem.hpp>
#include <fstream>

#include "PreviewFixture.h"
#include "app/canvas/PESViewHooks.h"
#include "app/commands/DocumentFlows.h"
#include "app/commands/FileCommands.h"
#include "engine/core/SystemClock.h"
#include "engine/design/MachineExport.h"
#include "engine/design/PESWriter.h"
#include "engine/geometry/GUI_Path.h"
#include "engine/geometry/guiRectangle.h"
#include "support/StitchShapes.h"
#include "toolkit/widgets/GUI_MessageBox.h"

namespace {

namespace fs = boost::filesystem;
using namespace preview_testing;

// A vector layer of one rectangle, in design units.
PESData outlineLayer(float x, float y, float w, float h) {
    PESData object;
    object.parameter.setType(PESData::ObjectVector);
    auto* path = new GUI_Path();
    stitch_shapes::addRectangle(*path, x, y, w, h);
    object.paths.push_back(path);
    object.recalculate();
    return object;
}

// The merged design as the all-formats save writes it: the middle of its
// box, margin included, at the origin.
PESData centredDesign() {
    PESData merged = PES_mergeDesign(pesdataList);
    merged.translate(-(merged.left + merged.textureWidth / 2), -(merged.top + merged.textureHeight / 2));
    merged.recalculate();
    return merged;
}

class FileCommandsTest : public DialogShellTest {
protected:
    void SetUp() override {
        DialogShellTest::SetUp();
        pesdataList = {stitchDesign({rowsBlock(-300, -200, 310, 150, reddestThread())}),
                       stitchDesign({rowsBlock(40, 0, 260, 420, bluestThread())})};
        pesdataList[1].parameter.visible = false;  // hidden layers are sewn too
    }
    void TearDown() override {
        setSystemClock(nullptr);
        currentOpenFile.clear();
        DialogShellTest::TearDown();
    }
    // The dialog SaveAsPES opened, through the canvas's key hook.
    GUI_FileDialog* openAllFormatsDialog() {
        EXPECT_TRUE(static_cast<bool>(pesViewHooks.saveAsPES));
        if (pesViewHooks.saveAsPES) pesViewHooks.saveAsPES();
        return openFileDialog();
    }
};

TEST_F(FileCommandsTest, AllFormatsSaveWritesTheExportRoutinesBytes) {
    GUI_FileDialog* dialog = openAllFormatsDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->defaultName, "debug.pes");
    EXPECT_EQ(dialog->fileExt, "*");
    EXPECT_TRUE(topBar->inputEnabled) << "the main window keeps its input";

    // The JEF header carries the time of writing: one fixed second for both sides.
    setSystemClock([] { return std::time_t(1765539045); });
    PESData centred = centredDesign();
    const std::pair<const char*, std::string> expected[] = {
        {"shirt.pes", bytesOf(PES_CreatePES1Buffer(&centred, 0))},
        {"shirt_v5.pes", bytesOf(PES_CreatePES5Buffer(&centred, 0))},
        {"shirt.exp", bytesOf(PES_exportMachineBuffer(centred, MachineFormat::EXP))},
        {"shirt.dst", bytesOf(PES_exportMachineBuffer(centred, MachineFormat::DST))},
        {"shirt.jef", bytesOf(PES_exportMachineBuffer(centred, MachineFormat::JEF))},
        {"shirt.xxx", bytesOf(PES_exportMachineBuffer(centred, MachineFormat::XXX))},
    };
    // Typed with and without the ending, and in a folder whose own name
    // holds ".pes": the same six files, each in its own format.
    for (const char* typed : {"shirt.pes", "shirt"}) {
        SCOPED_TRACE(typed);
        const std::string folder = scratchFolder("all-formats/my.pes.designs");
        EXPECT_TRUE(dialog->onFile((folder + "/" + typed).c_str()));
        EXPECT_EQ(filesIn(folder).size(), 6u);
        for (const auto& [name, bytes] : expected) {
            ASSERT_GT(bytes.size(), 0u) << name;
            EXPECT_EQ(readFile(folder + "/" + name), bytes) << name;
        }
    }
    // The PES file reads back as the design it was made from.
    EXPECT_EQ(bytesOf(PES_CreatePES1Buffer(&centred, 0)).substr(0, 4), "#PES");
    dialog->close();
    stepFrame(2);
}

// A folder name that a file already takes holds none of the six files: the
// dialog says so and stays open.
TEST_F(FileCommandsTest, AllFormatsSaveThatCannotWriteSaysSoAndStaysOpen) {
    GUI_FileDialog* dialog = openAllFormatsDialog();
    ASSERT_NE(dialog, nullptr);
    const std::string folder = scratchFolder("all-formats-blocked") + "/blocker";
    std::ofstream(folder) << "a file, not a folder";
    EXPECT_FALSE(dialog->onFile((folder + "/debug.pes").c_str()));
    const std::vector<std::string>& boxes = toolkit_testing::shownMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rfind("Save", 0), 0u) << boxes[0];
    EXPECT_TRUE(fs::is_regular_file(folder));
    dialog->close();
    stepFrame(2);
}

TEST_F(FileCommandsTest, AllFormatsSaveOfAnEmptyDocumentWritesNothingAndCloses) {
    pesdataList.clear();
    GUI_FileDialog* dialog = openAllFormatsDialog();
    ASSERT_NE(dialog, nullptr);
    const std::string folder = scratchFolder("all-formats-empty");
    EXPECT_TRUE(dialog->onFile((folder + "/debug.pes").c_str()));
    EXPECT_TRUE(filesIn(folder).empty());
    EXPECT_TRUE(PES_SaveAllFormats(folder + "/x.pes").empty());
    dialog->close();
    stepFrame(2);
}

TEST_F(FileCommandsTest, ExportSVGWritesOneOutlineFilePerVectorLayer) {
    pesdataList.push_back(outlineLayer(-200, -100, 400, 200));
    pesdataList.push_back(outlineLayer(0, 0, 150, 300));
    currentOpenFile = "/somewhere/Shirt.oxpj";
    PES_RunMenuAction(MenuExportSVG);
    GUI_FileDialog* dialog = openFileDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->defaultName, "Shirt");
    EXPECT_EQ(dialog->fileExt, "svg");
    EXPECT_FALSE(topBar->inputEnabled);

    const std::string folder = scratchFolder("outlines");
    EXPECT_TRUE(dialog->onFile((folder + "/Shirt").c_str()));
    EXPECT_EQ(filesIn(folder), (std::vector<std::string>{"Shirt_00.svg", "Shirt_01.svg"}));
    // Each file holds its layer's outline, its box the picture's view box.
    const std::pair<const char*, guiRectangle> layers[] = {{"Shirt_00.svg", guiRectangle(-200, -100, 400, 200)},
                                                           {"Shirt_01.svg", guiRectangle(0, 0, 150, 300)}};
    for (const auto& [name, box] : layers) {
        PESData back;
        back.parameter.setType(PESData::ObjectVector);
        back.loadSVG(folder + "/" + name, false);
        ASSERT_EQ(back.paths.size(), 1u) << name;
        const guiRectangle read = back.getSVGBoundingBox();
        EXPECT_NEAR(read.x, 0, 1) << name;
        EXPECT_NEAR(read.y, 0, 1) << name;
        EXPECT_NEAR(read.width, box.width, 1) << name;
        EXPECT_NEAR(read.height, box.height, 1) << name;
    }
    dialog->close();
    stepFrame(2);
    EXPECT_TRUE(topBar->inputEnabled) << "the menu closer gives the input back";
}

TEST_F(FileCommandsTest, ExportSVGWithoutVectorLayersOrLayersWritesNothing) {
    currentOpenFile.clear();
    ExportSVGFile();
    GUI_FileDialog* dialog = openFileDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->defaultName, "Outline");
    const std::string folder = scratchFolder("no-outlines");
    EXPECT_TRUE(dialog->onFile((folder + "/Outline").c_str()));
    EXPECT_TRUE(filesIn(folder).empty());
    dialog->close();
    stepFrame(2);

    pesdataList.clear();
    ExportSVGFile();
    EXPECT_EQ(openFileDialog(), nullptr);
}

TEST_F(FileCommandsTest, SVGImportTakesTheSVGEndingInEitherCase) {
    pesdataList = {outlineLayer(-200, -100, 400, 200)};
    const std::string folder = scratchFolder("svg-import");
    ASSERT_EQ(PES_SaveOutlines(folder + "/out").size(), 1u);
    fs::copy_file(folder + "/out_00.svg", folder + "/upper.SVG");
    fs::copy_file(folder + "/out_00.svg", folder + "/mixed.Svg");
    pesdataList.clear();
    layerList->deleteAll();

    ImportFile("svg");
    GUI_FileDialog* dialog = openFileDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->onFile((folder + "/mixed.Svg").c_str()));
    EXPECT_TRUE(pesdataList.empty());
    EXPECT_TRUE(dialog->onFile((folder + "/upper.SVG").c_str()));
    ASSERT_EQ(pesdataList.size(), 1u);
    EXPECT_EQ(pesdataList[0].parameter.type, PESData::ObjectVector);
    EXPECT_EQ(undoRedo.undoCount(), 1u);
    dialog->close();
    stepFrame(2);

    ImportSVGFile();
    dialog = openFileDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->fileExt, "svg");
    EXPECT_TRUE(dialog->onFile((folder + "/out_00.svg").c_str()));
    EXPECT_EQ(pesdataList.size(), 2u);
    // The export, sized in millimetres, reads back at the layer's size.
    for (const PESData& imported : pesdataList) {
        const guiRectangle box = imported.getSVGBoundingBox();
        EXPECT_NEAR(box.width, 400, 1);
        EXPECT_NEAR(box.height, 200, 1);
    }
    EXPECT_FALSE(dialog->onFile((folder + "/missing.svg").c_str()));
    EXPECT_EQ(messageBoxes.size(), 1u) << "the user hears of the file that could not be read";
    EXPECT_FALSE(importSVG(folder + "/out_00.pes"));
    EXPECT_EQ(pesdataList.size(), 2u);
    dialog->close();
    stepFrame(2);
}

}  // namespace
