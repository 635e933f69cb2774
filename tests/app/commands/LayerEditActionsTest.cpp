// Actions on the current layer: nudges, adding text, and breaking a stitch
// layer into one layer per colour block.
#include <gtest/gtest.h>

#include "FakeLayerList.h"
#include "app/commands/LayerEditActions.h"
#include "app/panels/LayerList.h"
#include "support/LogRecorder.h"

namespace {

using namespace editing_test;

// A plain-stitch layer of three colour blocks.
PESData threeColours() {
    PESData layer;
    layer.parameter.setType(PESData::ObjectStitch);
    for (int colour : {3, 7, 12}) {
        StitchBlock block;
        block.setColorFromIndex(colour);
        for (int s = 0; s < 4; ++s) block.addStitch(Stitch(colour * 10 + s * 5, s * 7, false));
        layer.addStitchBlock(block);
    }
    layer.recalculate();
    return layer;
}

class LayerEditActions : public FakeLayerList {};

TEST_F(LayerEditActions, BreakingSplitsIntoOneLayerPerBlockInOrder) {
    addLayers(1);
    insertLayer(threeColours());
    addLayers(1);
    selected = 1;
    int closed = 0;
    layerListCallbacks.closeMainMenu = [&closed] { ++closed; };
    breakLayer();
    layerListCallbacks = LayerListCallbacks();
    EXPECT_EQ(closed, 1);
    ASSERT_EQ(pesdataList.size(), 5u);
    for (int part = 0; part < 3; ++part) {
        ASSERT_EQ(pesdataList[1 + part].blocks.size(), 1u);
        EXPECT_EQ(pesdataList[1 + part].blocks[0].colorIndex, (std::vector<int>{3, 7, 12})[part]);
    }
    EXPECT_EQ(pesdataList[4].parameter.text, "L0");
    EXPECT_EQ(undoRedo.undoCount(), 3u);
    expectRowsMatchDocument();
}

TEST_F(LayerEditActions, BreakingChangesNothingItCannotSplit) {
    addLayers(1);  // a two-block layer, but a text layer below it
    PESData text = threeColours();
    text.parameter.setType(PESData::ObjectStitchText);
    insertLayer(text);
    insertLayer(threeColours());
    selected = 1;
    breakLayer();
    EXPECT_EQ(pesdataList.size(), 3u);
    // A design with no room for every part keeps the layer whole.
    selected = 2;
    addLayers(static_cast<int>(kMaxLayers) - 4);
    selected = 2;
    testing_support::LogRecorder recorder;
    breakLayer();
    EXPECT_EQ(pesdataList.size(), kMaxLayers - 1);
    EXPECT_EQ(pesdataList[2].blocks.size(), 3u);
    EXPECT_TRUE(recorder.contains("do not fit"));
    EXPECT_EQ(undoRedo.undoCount(), 0u);
}

TEST_F(LayerEditActions, EachNudgeIsAMoveThatUndoesExactly) {
    addLayers(2);
    selected = 1;
    const PESData start = pesdataList[1];
    hasChange = false;
    move_pes(0, 0);
    EXPECT_TRUE(hasChange);
    EXPECT_EQ(undoRedo.undoCount(), 0u) << "a move by nothing is no step";
    move_pes(12, -3);
    EXPECT_EQ(pesdataList[1].centerX, start.centerX + 12);
    EXPECT_EQ(pesdataList[1].centerY, start.centerY - 3);
    ASSERT_EQ(undoRedo.undoCount(), 1u);
    EXPECT_EQ(undoRedo.getUndoName(), "Move");
    // A held key's repeats join the move of its press; a new press is a new step.
    move_pes(1, 0, true);
    move_pes(1, 0, true);
    EXPECT_EQ(undoRedo.undoCount(), 1u);
    move_pes(0, 1);
    EXPECT_EQ(undoRedo.undoCount(), 2u);
    undoRedo.undo();
    undoRedo.undo();
    EXPECT_EQ(pesdataList[1].centerX, start.centerX);
    EXPECT_EQ(pesdataList[1].blocks[0].stitches, start.blocks[0].stitches);
    undoRedo.redo();
    EXPECT_EQ(pesdataList[1].centerX, start.centerX + 14);
    // A repeat after an undo, or on another layer, starts its own step.
    undoRedo.undo();
    move_pes(1, 0, true);
    EXPECT_EQ(undoRedo.undoCount(), 1u);
    selected = 0;
    move_pes(1, 0, true);
    EXPECT_EQ(undoRedo.undoCount(), 2u);
    selected = -1;
    move_pes(5, 5);
    EXPECT_EQ(pesdataList[1].centerX, start.centerX + 1);
    EXPECT_EQ(undoRedo.undoCount(), 2u);
}

}  // namespace

namespace {

using namespace editing_test;

class Alignment : public FakeLayerList {};

TEST_F(Alignment, MovesToTheHoopEdgesAsUndoableMoves) {
    PESData::setHoopSize(130, 180);
    addLayers(1);
    selected = 0;
    const int y = pesdataList[0].centerY;
    align(AlignLeft);
    EXPECT_EQ(pesdataList[0].left, -650);
    EXPECT_EQ(undoRedo.getUndoName(), "Align Left");
    align(AlignRight);
    EXPECT_EQ(pesdataList[0].right, 650);
    align(AlignCenter);
    EXPECT_EQ(pesdataList[0].centerX, 0);
    align(AlignCenter);
    EXPECT_EQ(undoRedo.getUndoName(), "Align Center");
    EXPECT_EQ(pesdataList[0].centerY, y);
    undoRedo.undo();
    undoRedo.undo();
    undoRedo.undo();
    EXPECT_EQ(pesdataList[0].left, -650);
}

}  // namespace
