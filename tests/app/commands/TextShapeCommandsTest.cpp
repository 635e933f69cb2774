// Shapes and the stitch effects rebuilt from a layer's settings, undone to
// the layer as it was; "Add Text" on a text layer duplicates it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "FakeLayerList.h"
#include "app/commands/LayerCommands.h"
#include "app/commands/TextShapeCommands.h"
#include "support/LogRecorder.h"

namespace {

using namespace editing_test;

// Only the type, shape kind and size are set here; every other field keeps its default, so tests
// that need a Tag, a lock or a centre set those afterwards.
PESData::Parameter shapeSettings(int kind, float width = 4, float height = 2) {
    PESData::Parameter p;
    p.setType(PESData::ObjectShape);
    p.shapeIndex = kind;
    p.width = width;
    p.height = height;
    return p;
}

// Takes the vertices of the first polyline only, and gives an empty list when getShape returns no
// polyline, so kinds without an outline compare equal to an empty vector.
std::vector<guiVec2f> outline(int kind) {
    const std::vector<GUI_Polyline> shape = getShape(shapeSettings(kind));
    return shape.empty() ? std::vector<guiVec2f>() : shape[0].getVertices();
}

// With the default size of 4 by 2 the outlines span 400 in x and 200 in y: the line runs from -200
// to 200, and kind 5 starts at (0, 100) with its third vertex at y -100. Kind 4 gives the same
// line as kind 0, kind 3 the same outline as kind 8 (at least 64 vertices), and kinds 7 and 9 give
// nothing.
TEST(GetShape, KindsAndTheirAliases) {
    const std::vector<guiVec2f> line = outline(0);
    ASSERT_EQ(line.size(), 2u);
    EXPECT_FLOAT_EQ(line[0].x, -200);
    EXPECT_FLOAT_EQ(line[1].x, 200);
    EXPECT_EQ(outline(4), line);
    EXPECT_EQ(outline(3), outline(8));
    EXPECT_GE(outline(8).size(), 64u);
    EXPECT_TRUE(outline(7).empty());
    EXPECT_TRUE(outline(9).empty());
    const std::vector<guiVec2f> sharp = outline(5);
    ASSERT_GE(sharp.size(), 4u);
    EXPECT_FLOAT_EQ(sharp[0].x, 0);
    EXPECT_FLOAT_EQ(sharp[0].y, 100);
    EXPECT_FLOAT_EQ(sharp[2].y, -100);
}

class TextShapeCommands : public FakeLayerList {};

TEST_F(TextShapeCommands, CreateShapeAppendsALineAndUndoes) {
    addLayers(2);
    selected = 0;
    testing_support::LogRecorder recorder;
    // Layer 0 is selected, yet the new shape is appended after the last layer (index 2) and
    // becomes the selection; undo removes it, and the rows must mirror the document both times.
    PES_RunCommand(std::make_shared<CreateShapeCommand>());
    EXPECT_TRUE(recorder.contains("/////// Begin shape ////////"));
    ASSERT_EQ(pesdataList.size(), 3u);
    const PESData& shape = pesdataList[2];
    EXPECT_EQ(shape.parameter.type, PESData::ObjectShape);
    ASSERT_FALSE(shape.blocks.empty());
    EXPECT_TRUE(shape.blocks[0].stitches[0].jump);
    EXPECT_NEAR(shape.right - shape.left, 500, 25);  // the 5 cm default line
    EXPECT_EQ(selected, 2);
    expectRowsMatchDocument();
    undoRedo.undo();
    EXPECT_EQ(pesdataList.size(), 2u);
    expectRowsMatchDocument();
}

// The layer starts with shape settings but no stitches, so an empty block list after undo shows
// that the stitchless layer came back. Its row and slot are pushed by hand next to it, giving the
// layer a row and a slot in the fake list.
TEST_F(TextShapeCommands, EditShapeKeepsTagLockAndCentre) {
    PESData shape;
    shape.parameter = shapeSettings(5, 6, 3);
    shape.parameter.Tag = "badge";
    shape.parameter.locked = true;
    shape.centerX = 150;
    shape.centerY = -60;
    pesdataList.push_back(shape);
    rows.push_back("shape");
    slots.push_back("");
    PES_RunCommand(std::make_shared<EditShapeCommand>(0));
    const PESData& rebuilt = pesdataList[0];
    EXPECT_EQ(rebuilt.parameter.Tag, "badge");
    EXPECT_TRUE(rebuilt.parameter.locked);
    EXPECT_FALSE(rebuilt.blocks.empty());
    EXPECT_NEAR(rebuilt.centerX, 150, 1);
    EXPECT_NEAR(rebuilt.centerY, -60, 1);
    undoRedo.undo();
    EXPECT_TRUE(pesdataList[0].blocks.empty());
}

TEST_F(TextShapeCommands, EffectsStartFromTheStoredStitches) {
    addLayers(1);
    // storeMergedData keeps a copy of the current stitches. A second run with the same rotation
    // gives the same bytes as the first, so each run starts from that copy and not from the
    // already rotated result; two undos then return to the original bytes.
    pesdataList[0].storeMergedData();
    pesdataList[0].parameter.rotateValue = 0.75f;  // a quarter turn
    const std::vector<std::string> before = designBytes();
    PES_RunCommand(std::make_shared<PESEffectCommand>(0));
    const std::vector<std::string> once = designBytes();
    EXPECT_NE(once, before);
    PES_RunCommand(std::make_shared<PESEffectCommand>(0));
    EXPECT_EQ(designBytes(), once);
    undoRedo.undo();
    undoRedo.undo();
    EXPECT_EQ(designBytes(), before);

    pesdataList[0].parameter.rotateValue = 0.5f;  // no turn at all
    const std::vector<std::string> straight = designBytes();
    PES_RunCommand(std::make_shared<PESEffectCommand>(0));
    EXPECT_EQ(designBytes(), straight);
}

TEST_F(TextShapeCommands, AddTextOnATextLayerDuplicatesIt) {
    PESData text;
    text.parameter.setType(PESData::ObjectStitchText);
    StitchBlock block;
    // Six stitches from (0, 0) to (100, 25), 20 by 5 per step, so the text layer has a non-empty
    // extent before recalculate sets its centre.
    for (int s = 0; s < 6; ++s) block.addStitch(Stitch(20 * s, 5 * s, false));
    text.addStitchBlock(block);
    text.recalculate();
    insertLayer(text);
    addLayers(1);
    selected = 0;
    // With the text layer selected, the copy goes in right after it at index 1, moved 25 in x; the
    // layer made by addLayers, whose text is "L0", shifts to index 2 and is back at index 1 after
    // undo.
    PES_RunCommand(std::make_shared<AddTextCommand>(0));
    ASSERT_EQ(pesdataList.size(), 3u);
    EXPECT_EQ(pesdataList[1].parameter.type, PESData::ObjectStitchText);
    EXPECT_EQ(pesdataList[1].centerX, pesdataList[0].centerX + 25);
    undoRedo.undo();
    EXPECT_EQ(pesdataList.size(), 2u);
    EXPECT_EQ(pesdataList[1].parameter.text, "L0");
    expectRowsMatchDocument();
}

}  // namespace

namespace {

using namespace editing_test;

class LoaderRebuild : public FakeLayerList {};

// The project loader asks for shape layers to be rebuilt through the
// document's hook: the layer gets its stitches and nothing is recorded.
TEST_F(LoaderRebuild, ShapeLayersGetTheirStitchesBackUnrecorded) {
    // The shape has settings but no stitches. PES_HookRebuildShape does nothing until
    // pesDocumentHooks.rebuildShape is set; after that a width of 3 gives a span of about 300, and
    // the rebuild leaves the undo history empty.
    PESData shape;
    shape.parameter = shapeSettings(2, 3, 2);
    shape.parameter.Tag = "box";
    pesdataList.push_back(shape);
    rows.push_back("box");
    slots.push_back("");
    PES_HookRebuildShape(0);
    EXPECT_TRUE(pesdataList[0].blocks.empty());  // no hook installed yet
    pesDocumentHooks.rebuildShape = PES_RebuildShapeLayer;
    PES_HookRebuildShape(0);
    ASSERT_FALSE(pesdataList[0].blocks.empty());
    EXPECT_EQ(pesdataList[0].parameter.Tag, "box");
    EXPECT_NEAR(pesdataList[0].right - pesdataList[0].left, 300, 30);
    EXPECT_EQ(undoRedo.undoCount(), 0u);
}

}  // namespace
