// The satin-frame command: offered only for stitch-glyph text with its
// frame points; appends the frame as the last layer, undone and redone.
#include <gtest/gtest.h>

#include <memory>

#include "CreateBorderCommand.h"
#include "FakeLayerList.h"
#include "LayerCommands.h"

namespace {

using namespace editing_test;

// Stitch-glyph text with bounds (-100, -40)-(100, 40) and its ten frame
// points 20 units outside, as the text commands leave it.
PESData framedText() {
    PESData text;
    text.parameter.setType(PESData::ObjectStitchText);
    text.parameter.text = "AB";
    text.parameter.colorIndex = 6;
    StitchBlock block;
    for (const auto& [x, y] : {std::pair{-100, -40}, {100, -40}, {100, 40}, {-100, 40}})
        block.addStitch(Stitch(x, y, false));
    text.addStitchBlock(block);
    text.recalculate();
    const int l = -120, t = -60, r = 120, b = 60, w = r - l;
    const int points[10][2] = {{l, t}, {l + w / 4, t}, {l + w / 2, t}, {l + 3 * w / 4, t}, {r, t},
                               {r, b}, {r - w / 4, b}, {r - w / 2, b}, {r - 3 * w / 4, b}, {l, b}};
    for (const auto& p : points) text.addTempPoint(p[0], p[1]);
    return text;
}

class BorderCommand : public FakeLayerList {};

TEST_F(BorderCommand, OfferedOnlyForTextWithFramePoints) {
    addLayers(1);
    PESData bare = framedText();
    bare.clearTempPoints();
    selected = 0;
    insertLayer(bare);
    insertLayer(framedText());
    EXPECT_FALSE(PES_CanCreateBorder(0));  // plain stitches
    EXPECT_FALSE(PES_CanCreateBorder(1));  // text without its points
    EXPECT_TRUE(PES_CanCreateBorder(2));
    EXPECT_FALSE(PES_CanCreateBorder(3));
    EXPECT_FALSE(PES_CanCreateBorder(-1));

    const std::vector<std::string> before = designBytes();
    PES_RunCommand(std::make_shared<CreateBorderCommand>(1));
    EXPECT_EQ(designBytes(), before);
    EXPECT_EQ(undoRedo.undoCount(), 0u);
}

TEST_F(BorderCommand, AppendsTheFrameAndUndoesAndRedoes) {
    insertLayer(framedText());
    addLayers(1);
    selected = 0;
    const std::vector<std::string> before = designBytes();
    PES_RunCommand(std::make_shared<CreateBorderCommand>(0));
    ASSERT_EQ(pesdataList.size(), 3u);
    const PESData& frame = pesdataList[2];
    EXPECT_EQ(frame.parameter.type, PESData::ObjectStitch);
    EXPECT_EQ(frame.blocks[0].colorIndex, 7);  // the text's thread
    EXPECT_TRUE(frame.blocks[0].stitches[0].jump);
    // Centred on the text, 20 units outside it plus half the band.
    EXPECT_EQ(frame.centerX, pesdataList[0].centerX);
    EXPECT_NEAR(frame.right - frame.left, 260, 2);
    EXPECT_EQ(selected, 2);
    EXPECT_EQ(undoRedo.getUndoName(), "Border");
    expectRowsMatchDocument();
    const std::vector<std::string> framed = designBytes();

    undoRedo.undo();
    EXPECT_EQ(designBytes(), before);
    expectRowsMatchDocument();
    undoRedo.redo();
    EXPECT_EQ(designBytes(), framed);
    expectRowsMatchDocument();
}

}  // namespace
