// Imports from files: centred on the hoop, inserted after the selected
// layer, undone and redone in place; unreadable files reported in a message
// box with the document left alone.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>

#include "FakeLayerList.h"
#include "app/commands/ImportCommand.h"
#include "app/commands/LayerCommands.h"
#include "engine/design/ImportBuffer.h"
#include "engine/geometry/GUI_Path.h"
#include "engine/geometry/guiRectangle.h"
#include "support/LogRecorder.h"
#include "support/TestEnvironment.h"

namespace {

using namespace editing_test;

std::string writeFile(const std::string& name, const std::string& bytes) {
    const std::string path = testing_support::temporaryHome() + "/" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// A two-colour design whose centre lies at (120, -40), first thread 5.
std::string offCentreDesign() {
    PESData design = project_test::stitchLayer();
    design.recalculate();
    design.translate(120 - design.centerX, -40 - design.centerY);
    design.recalculate();
    return writeFile("offcentre.pes", pesBytes(design));
}

class ImportCommands : public FakeLayerList {};

TEST_F(ImportCommands, APESFileIsCentredAndInsertedAfterTheSelectedLayer) {
    const std::string path = offCentreDesign();
    PES_RunCommand(std::make_shared<ImportCommand>(path));
    ASSERT_EQ(pesdataList.size(), 1u);
    const PESData& imported = pesdataList[0];
    EXPECT_EQ(imported.centerX, 0);
    EXPECT_EQ(imported.centerY, 0);
    EXPECT_EQ(imported.parameter.type, PESData::ObjectStitch);
    EXPECT_EQ(imported.parameter.colorIndex, 4);
    EXPECT_FALSE(imported.mergedBlocks.empty());
    EXPECT_EQ(selected, 0);
    EXPECT_EQ(undoRedo.getUndoName(), "Import");

    // Undo leaves the design empty; redo brings the layer back at row 0.
    undoRedo.undo();
    EXPECT_TRUE(pesdataList.empty());
    EXPECT_TRUE(rows.empty());
    undoRedo.redo();
    ASSERT_EQ(pesdataList.size(), 1u);
    expectRowsMatchDocument();

    // Three layers with row 0 selected: the import lands at row 1, and its
    // undo removes row 1, not another.
    undoRedo.clear();
    pesdataList.clear();
    rows.clear();
    slots.clear();
    selected = -1;
    addLayers(3);
    selected = 0;
    const std::vector<std::string> before = designBytes();
    PES_RunCommand(std::make_shared<ImportCommand>(path));
    EXPECT_EQ(texts(), (std::vector<std::string>{"L0", "Text", "L1", "L2"}));
    expectRowsMatchDocument();
    undoRedo.undo();
    EXPECT_EQ(designBytes(), before);
    expectRowsMatchDocument();
    undoRedo.redo();
    EXPECT_EQ(texts()[1], "Text");
}

TEST_F(ImportCommands, AnUnreadableFileIsReportedAndChangesNothing) {
    addLayers(2);
    const std::vector<std::string> before = designBytes();
    const std::string cases[] = {
        writeFile("garbage.pes", "#PES0001 but nothing that follows makes sense"),
        writeFile("empty.pes", ""),
        testing_support::temporaryHome() + "/missing.pes",
    };
    for (const std::string& path : cases) {
        errors.clear();
        testing_support::LogRecorder recorder;
        PES_RunCommand(std::make_shared<ImportCommand>(path));
        EXPECT_EQ(designBytes(), before) << path;
        EXPECT_EQ(undoRedo.undoCount(), 0u) << path;
        ASSERT_EQ(errors.size(), 1u) << path;
        EXPECT_NE(errors[0].find("could not be read"), std::string::npos);
        EXPECT_TRUE(recorder.contains("Import")) << recorder.text();
    }
    errors.clear();
    testing_support::LogRecorder recorder;
    PES_RunCommand(std::make_shared<ImportSVGCommand>(testing_support::temporaryHome() + "/missing.svg"));
    EXPECT_EQ(designBytes(), before);
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(ImportCommands, AnSVGFileInPointsIsScaledAndCentred) {
    // One 72-point horizontal edge becomes 254 units (one inch).
    const std::string path =
        writeFile("inch.svg",
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\">"
                  "<path d=\"M 10 10 L 82 10 L 82 40 Z\" fill=\"#000\"/></svg>");
    PES_RunCommand(std::make_shared<ImportSVGCommand>(path));
    ASSERT_EQ(pesdataList.size(), 1u);
    const PESData& imported = pesdataList[0];
    EXPECT_EQ(imported.parameter.type, PESData::ObjectVector);
    const guiRectangle box = imported.getSVGBoundingBox();
    EXPECT_NEAR(box.width, 254, 0.5);
    EXPECT_NEAR(box.x + box.width / 2, 0, 0.5);
    EXPECT_NEAR(box.y + box.height / 2, 0, 0.5);
    undoRedo.undo();
    EXPECT_TRUE(pesdataList.empty());
}

// A root that gives its size in a physical unit brings the drawing in at
// that size; pixels, plain numbers and a root without a view box keep user
// units as points. The file import and a downloaded Illustrator drawing
// (also read in points) follow the same rule.
TEST_F(ImportCommands, AnSVGFileComesInAtTheSizeItsRootGives) {
    struct Case {
        const char* root;  // the root element's size attributes
        const char* outline;
        float widthMm, heightMm;  // of the outline as drawn on paper
    };
    const char* const tenth = "M 5 5 H 51.2 V 45.1 H 5 Z";  // 46.2 x 40.1 of a 60 x 50 view box
    const char* const inchByHalf = "M 10 10 H 82 V 46 H 10 Z";  // 72 x 36 units
    const Case cases[] = {
        {R"(width="60mm" height="50mm" viewBox="0 0 60 50")", tenth, 46.2f, 40.1f},
        {R"(width="100mm" height="50mm" viewBox="0 0 100 50")", "M 3 2 H 97 V 48 H 3 Z", 94, 46},
        {R"(width="6cm" height="5cm" viewBox="0 0 60 50")", tenth, 46.2f, 40.1f},
        {R"(width="60mm" viewBox="0 0 60 50")", tenth, 46.2f, 40.1f},
        {R"(width="2in" height="1in" viewBox="0 0 200 100")", "M 10 10 H 110 V 60 H 10 Z", 25.4f, 12.7f},
        {R"(width="144pt" height="72pt" viewBox="0 0 144 72")", inchByHalf, 25.4f, 12.7f},
        {R"(width="12pc" height="6pc" viewBox="0 0 288 144")", "M 0 0 H 144 V 72 H 0 Z", 25.4f, 12.7f},
        {R"(width="200px" height="100px" viewBox="0 0 200 100")", inchByHalf, 25.4f, 12.7f},
        {R"(width="200px" height="100px")", inchByHalf, 25.4f, 12.7f},
        {R"(width="200" height="100")", inchByHalf, 25.4f, 12.7f},
        {R"(width="400" height="200" viewBox="0 0 200 100")", "M 10 10 H 46 V 28 H 10 Z", 25.4f, 12.7f},
        {R"(width="60mm" height="50mm")", inchByHalf, 25.4f, 12.7f},
    };
    for (const Case& c : cases) {
        const std::string svg = std::string("<svg xmlns=\"http://www.w3.org/2000/svg\" ") + c.root +
                                "><path d=\"" + c.outline + "\" fill=\"#000\"/></svg>";
        const std::string illustrator = "<?xml version=\"1.0\"?><!-- Generator: Adobe Illustrator 27.0 -->" + svg;
        const std::pair<const char*, std::function<void()>> imports[] = {
            {"file", [&] { PES_RunCommand(std::make_shared<ImportSVGCommand>(writeFile("sized.svg", svg))); }},
            {"download", [&] { doImportBuffer(wkBuffer(illustrator)); }},
        };
        for (const auto& [route, run] : imports) {
            SCOPED_TRACE(std::string(route) + " " + c.root);
            run();
            ASSERT_EQ(pesdataList.size(), 1u);
            const guiRectangle box = pesdataList[0].getSVGBoundingBox();
            EXPECT_NEAR(box.width / 10, c.widthMm, 0.1);
            EXPECT_NEAR(box.height / 10, c.heightMm, 0.1);
            EXPECT_NEAR(box.x + box.width / 2, 0, 1);
            EXPECT_NEAR(box.y + box.height / 2, 0, 1);
            undoRedo.undo();
            ASSERT_TRUE(pesdataList.empty());
        }
    }
}

// Every outline and fill vertex of a vector layer, in order.
std::vector<float> shapeNumbers(const PESData& layer) {
    std::vector<float> numbers;
    for (const GUI_Path* path : layer.paths) {
        for (const GUI_Polyline& polyline : path->getOutline()) {
            for (const guiVec2f& v : polyline.getVertices()) numbers.insert(numbers.end(), {v.x, v.y});
        }
        for (const guiVec2f& v : path->getTessellation().getVertices())
            numbers.insert(numbers.end(), {v.x, v.y});
        numbers.push_back(float(path->getTessellation().getNumIndices()));
    }
    return numbers;
}

// The imported object moves between the command and the document: every
// redo brings back the layer as it was, and an insertion refused because
// the design is full leaves the object whole for the next try.
TEST_F(ImportCommands, UndoAndRedoCarryTheWholeLayerBackAndForth) {
    const std::string path =
        writeFile("holes.svg",
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">"
                  "<path d=\"M10,10 H90 V90 H10 Z M30,30 V70 H70 V30 Z\" fill=\"#f00\"/>"
                  "<circle cx=\"50\" cy=\"50\" r=\"8\" fill=\"#00f\"/></svg>");
    PES_RunCommand(std::make_shared<ImportSVGCommand>(path));
    ASSERT_EQ(pesdataList.size(), 1u);
    ASSERT_EQ(pesdataList[0].paths.size(), 2u);
    const std::vector<float> shapes = shapeNumbers(pesdataList[0]);
    ASSERT_GT(shapes.size(), 50u);
    for (int round = 0; round < 3; ++round) {
        undoRedo.undo();
        EXPECT_TRUE(pesdataList.empty()) << round;
        undoRedo.redo();
        ASSERT_EQ(pesdataList.size(), 1u) << round;
        EXPECT_EQ(shapeNumbers(pesdataList[0]), shapes) << round;
        expectRowsMatchDocument();
    }

    ImportSVGCommand refused(path);
    ASSERT_TRUE(refused.execute);
    addLayers(static_cast<int>(kMaxLayers - pesdataList.size()));
    refused.execute();
    ASSERT_EQ(pesdataList.size(), kMaxLayers);
    EXPECT_EQ(pesdataList.back().parameter.text, "L14");
    removeInsertedLayer(static_cast<int>(kMaxLayers) - 1);
    selected = static_cast<int>(kMaxLayers) - 2;
    refused.execute();
    ASSERT_EQ(pesdataList.size(), kMaxLayers);
    EXPECT_EQ(shapeNumbers(pesdataList.back()), shapes);

    // A layer taken out behind the command's back: its undo has nothing to
    // take, and running it again brings back no empty layer.
    removeInsertedLayer(static_cast<int>(kMaxLayers) - 1);
    refused.undo();
    refused.execute();
    EXPECT_EQ(pesdataList.size(), kMaxLayers - 1);
}

}  // namespace

namespace {

using namespace editing_test;

class DownloadedImports : public FakeLayerList {};

// Downloads whose magic is right but whose content is not: the user is told,
// the document and the history stay as they were.
TEST_F(DownloadedImports, UnreadableDesignsAreReportedAndChangeNothing) {
    addLayers(1);
    const std::vector<std::string> before = designBytes();
    const std::string cases[] = {
        "#PES0001" + std::string(40, '\xFF'),
        std::string("#VORN") + std::string(3, '\x07'),
    };
    for (const std::string& bytes : cases) {
        errors.clear();
        testing_support::LogRecorder recorder;
        doImportBuffer(wkBuffer(bytes));
        EXPECT_EQ(designBytes(), before);
        EXPECT_EQ(rows.size(), 1u);
        EXPECT_EQ(undoRedo.undoCount(), 0u);
        EXPECT_EQ(errors.size(), 1u) << recorder.text();
    }
}

}  // namespace
