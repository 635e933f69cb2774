// The colour panel: the thread list of the selected plain stitch design,
// recolouring one thread from the palette drop-down, and its mirror buttons;
// the clip-art tab is an empty page.
#include "PanelsFixture.h"

#include "app/panels/PES_ClipArtBox.h"
#include "app/panels/PES_ColorBox.h"
#include "engine/design/PESPalette.h"
#include "support/FramedText.h"
#include "toolkit/widgets/GUI_ButtonFontAwesome.h"
#include "toolkit/widgets/GUI_ListCell.h"

namespace {

using panels_test::PanelsTest;
using panels_test::stitchesOf;

// Hides the tool box pages so that only the colour box, created and laid out here, is on show.
class ColorPanel : public PanelsTest {
protected:
    void SetUp() override {
        PanelsTest::SetUp();
        hideToolBoxPages();
        PES_CreateColorBox();
        stepFrame();
    }

    // The design 5, 7, 5, 9, selected.
    void selectFourBlocks() {
        appendLayer(panels_test::stitchDesign({5, 7, 5, 9}));
        // Selecting the last row, the newly appended design, fills the thread list.
        layerList->selectChanged(layerList->getSize() - 1);
    }

    std::vector<int> blockThreads(const PESData& layer) {
        std::vector<int> threads;
        for (const StitchBlock& block : layer.blocks) threads.push_back(block.colorIndex);
        return threads;
    }

    // The "HV" row's mirror buttons.
    std::vector<GUI_ButtonFontAwesome*> mirrorButtons() {
        // Collects the icon buttons of the child titled "HV" in child order: the test expects the
        // vertical flip first and the horizontal flip second.
        std::vector<GUI_ButtonFontAwesome*> buttons;
        for (GUI_View* child : viewColorTab->children) {
            if (child->title != "HV") continue;
            for (GUI_View* button : child->children) {
                if (auto* b = dynamic_cast<GUI_ButtonFontAwesome*>(button)) buttons.push_back(b);
            }
        }
        return buttons;
    }
};

TEST_F(ColorPanel, ListsEachThreadOnceInOrderOfFirstUse) {
    selectFourBlocks();
    // Repeated threads are listed once: 5, 7, 5, 9 gives 5, 7, 9.
    EXPECT_EQ(PES_ColorBoxThreads(), (std::vector<int>{5, 7, 9}));
    ASSERT_EQ(listPESColor->getSize(), 3);
    EXPECT_EQ(listPESColor->getCellAtIndex(1)->title, getEmbroideryColorName(7));
    EXPECT_EQ(listPESColor->getCellAtIndex(2)->checkMarkColor.g, getEmbroideryColor(9).g);
    // Drop-down index = thread − 1 (thread 5 is 4, 7 is 6, 20 is 19); it shows the first thread
    // before any row is chosen.
    EXPECT_EQ(ddPESColor->getSelectedIndex(), 4);  // thread 5
    EXPECT_EQ(listPESColor->selectedIndex, -1);
}

TEST_F(ColorPanel, PaletteChoiceRecoloursTheChosenThread) {
    selectFourBlocks();
    listPESColor->selectChanged(1);  // thread 7
    EXPECT_EQ(ddPESColor->getSelectedIndex(), 6);
    const bool changedBefore = hasChange;
    // Every block of thread 7 becomes 5; the list merges to 5, 9 and the selection moves to row 0,
    // which now holds thread 5.
    choose(ddPESColor, 4);  // thread 5
    EXPECT_EQ(blockThreads(pesdataList[0]), (std::vector<int>{5, 5, 5, 9}));
    EXPECT_EQ(pesdataList[0].blocks[1].color.r, getEmbroideryColor(5).r);
    EXPECT_EQ(PES_ColorBoxThreads(), (std::vector<int>{5, 9}));
    EXPECT_EQ(listPESColor->selectedIndex, 0);
    EXPECT_EQ(ddPESColor->getSelectedIndex(), 4);
    // Recolouring records no undo step and leaves the changed flag as it was.
    EXPECT_EQ(undoRedo.undoCount(), 0u);
    EXPECT_EQ(hasChange, changedBefore);

    choose(ddPESColor, 19);  // the row stays chosen: thread 5 becomes 20 at once
    // Row 0 now stands for all three blocks of thread 5, so all of them change together.
    EXPECT_EQ(blockThreads(pesdataList[0]), (std::vector<int>{20, 20, 20, 9}));
}

TEST_F(ColorPanel, PaletteChoiceWithoutAThreadRowChangesNothing) {
    selectFourBlocks();
    const std::string before = stitchesOf(pesdataList[0]);
    // With no list row chosen, the palette choice is ignored.
    choose(ddPESColor, 30);
    EXPECT_EQ(stitchesOf(pesdataList[0]), before);
}

TEST_F(ColorPanel, OtherKindsOfLayerLeaveTheList) {
    selectFourBlocks();
    appendLayer(testing_support::framedTextLayer());
    // Selecting framed text, a layer of another kind, keeps the previous design's threads in the
    // list.
    layerList->selectChanged(1);
    EXPECT_EQ(listPESColor->getSize(), 3);
    EXPECT_EQ(PES_ColorBoxThreads(), (std::vector<int>{5, 7, 9}));
}

TEST_F(ColorPanel, HidingClearsTheThreadChoice) {
    selectFourBlocks();
    listPESColor->selectChanged(2);
    PES_HideColorBox();
    EXPECT_FALSE(viewColorTab->isVisible());
    // Hiding clears the chosen row, so the next palette choice has no thread to recolour.
    EXPECT_EQ(listPESColor->selectedIndex, -1);
    PES_ShowColorBox();
    EXPECT_TRUE(viewColorTab->isVisible());
}

TEST_F(ColorPanel, MirrorButtonsRecordTheirCommands) {
    selectFourBlocks();
    const std::vector<GUI_ButtonFontAwesome*> buttons = mirrorButtons();
    ASSERT_EQ(buttons.size(), 2u);
    const std::string before = stitchesOf(pesdataList[0]);
    buttons[0]->onClick(buttons[0]);
    EXPECT_EQ(undoRedo.getUndoName(), "Vertical Flip");
    buttons[1]->onClick(buttons[1]);
    EXPECT_EQ(undoRedo.getUndoName(), "Horizintal Flip");
    // The two undos reverse both flips and restore the original stitches.
    undoRedo.undo();
    undoRedo.undo();
    EXPECT_EQ(stitchesOf(pesdataList[0]), before);
}

TEST_F(ColorPanel, ClipArtTabIsAnEmptyPage) {
    PES_CreateClipArtBox();
    ASSERT_NE(viewClipArtTab, nullptr);
    EXPECT_EQ(viewClipArtTab->title, "ClipArt");
    EXPECT_TRUE(viewClipArtTab->children.empty());
    PES_HideClipArtBox();
    EXPECT_FALSE(viewClipArtTab->isVisible());
    PES_ShowClipArtBox();
    EXPECT_TRUE(viewClipArtTab->isVisible());
}

TEST_F(ColorPanel, Frames) {
    // Moves the layer label down 70 so that it does not cover the mirror buttons in the saved
    // frame.
    dragLayerLabel(70);  // under the panel's mirror buttons
    selectFourBlocks();
    listPESColor->selectChanged(1);
    stepFrame(2);
    saveFrame("colour-panel");
}

}  // namespace
