// The satin-frame command: offered only for stitch-glyph text with its
// frame points; appends the frame as the last layer, undone and redone.
#include <gtest/gtest.h>

#include <memory>

#include "FakeLayerList.h"
#include "app/commands/CreateBorderCommand.h"
#include "app/commands/LayerCommands.h"
#include "support/FramedText.h"

namespace {

using namespace editing_test;

// Stitch-glyph text with its frame points, in thread 7.
PESData framedText() {
    PESData text = testing_support::framedTextLayer();
    text.parameter.text = "AB";
    text.parameter.colorIndex = 6;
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
