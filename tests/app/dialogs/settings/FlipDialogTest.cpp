// The flip dialog of a plain-stitch layer, opened as the canvas opens it on
// a double click: when it opens, what its button does to the stitches, the
// undo entry it leaves, and how it holds the main window while open.
#include <gtest/gtest.h>

#include <vector>

#include "DialogsFixture.h"
#include "app/canvas/PESViewHooks.h"
#include "engine/design/UndoRedo.h"
#include "toolkit/widgets/GUI_Dropdown.h"
#include "toolkit/widgets/GUI_ListCell.h"
#include "toolkit/widgets/gui_TexturedButton.h"
#include "toolkit/widgets/gui_ThemedButton.h"

namespace {

using dialogs_testing::DialogsTest;

// A plain-stitch layer with one block through the given points.
PESData stitchLayer(const std::vector<SDL_Point>& points, int paletteIndex = 5) {
    // points needs at least three entries, because stitches[2] is marked as a jump. recalculate
    // runs after the block is added, so the bounds and the first and last stitch come from these
    // points.
    PESData object;
    object.parameter.setType(PESData::ObjectStitch);
    StitchBlock block;
    block.setColorFromIndex(paletteIndex);
    for (const SDL_Point& p : points) block.stitches.push_back(Stitch(p.x, p.y, false));
    block.stitches[2].jump = true;  // a jump keeps its flag and type through the flip
    block.stitches[2].type = StitchJump;
    object.blocks.push_back(block);
    object.recalculate();
    return object;
}

// All blocks' stitches in block order, so index i lines up before and after a flip.
std::vector<Stitch> stitchesOf(const PESData& object) {
    std::vector<Stitch> all;
    for (const StitchBlock& block : object.blocks) all.insert(all.end(), block.stitches.begin(), block.stitches.end());
    return all;
}

// Compares only position, the jump flag and the type. Any other stitch field is ignored.
bool sameStitches(const std::vector<Stitch>& a, const std::vector<Stitch>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].jump != b[i].jump || a[i].type != b[i].type) return false;
    }
    return true;
}

class FlipDialogTest : public DialogsTest {
protected:
    // Each test starts with exactly one stitch layer and one selected row in the layer list.
    void SetUp() override {
        DialogsTest::SetUp();
        pesdataList.clear();
        layerList->deleteAll();
        // x from -50 to 150, y from -30 to 70.
        pesdataList.push_back(stitchLayer({{-50, -30}, {0, 20}, {150, 70}, {100, 0}}));
        layerList->addCell("layer");
        layerList->selectChanged(0);
        stepFrame();
    }

    // Opens the dialog as the canvas's double click does.
    PES_EffectFlipDialog* openOn(PESData& object) {
        // Two frames pass before the lookup, and null means no dialog opened.
        pesViewHooks.openEffectFlipDialog(object);
        stepFrame(2);
        return find<PES_EffectFlipDialog>();
    }

    // The first dropdown among the dialog's children. applyOf below likewise takes the first
    // gui::Button child.
    static GUI_Dropdown* choiceOf(PES_EffectFlipDialog* dialog) {
        for (GUI_View* child : dialog->children) {
            if (auto* choice = dynamic_cast<GUI_Dropdown*>(child)) return choice;
        }
        return nullptr;
    }
    static gui::Button* applyOf(PES_EffectFlipDialog* dialog) {
        for (GUI_View* child : dialog->children) {
            if (auto* button = dynamic_cast<gui::Button*>(child)) return button;
        }
        return nullptr;
    }
};

TEST_F(FlipDialogTest, OpensOnceAndOnlyForAPlainStitchLayer) {
    PESData text;
    text.parameter.setType(PESData::ObjectVector);
    pesdataList.push_back(text);
    // A vector layer gets no dialog, and neither does a copy that is not in pesdataList.
    EXPECT_EQ(openOn(pesdataList[1]), nullptr);
    PESData outside = pesdataList[0];  // not a layer of the document
    EXPECT_EQ(openOn(outside), nullptr);
    EXPECT_TRUE(mainWindowTakesInput());

    PES_EffectFlipDialog* dialog = openOn(pesdataList[0]);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(EffectFlipDialogIsOpen);
    EXPECT_FALSE(mainWindowTakesInput());
    EXPECT_EQ(dialog->titleLabel->title, "Flip Dialog");
    GUI_Dropdown* choice = choiceOf(dialog);
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->title, "เลือกรูปแบบ");
    EXPECT_EQ(dialog->area.w, 240);
    stepFrame();
    saveFrame("flip-dialog-open");

    // A second open on the same layer returns the open dialog and adds no view.
    const size_t views = topView->children.size();
    EXPECT_EQ(openOn(pesdataList[0]), dialog);
    EXPECT_EQ(topView->children.size(), views);
}

TEST_F(FlipDialogTest, ApplyWaitsForAChoice) {
    PES_EffectFlipDialog* dialog = openOn(pesdataList[0]);
    ASSERT_NE(dialog, nullptr);
    gui::Button* apply = applyOf(dialog);
    ASSERT_NE(apply, nullptr);
    const std::vector<Stitch> before = stitchesOf(pesdataList[0]);
    // With nothing chosen the button changes no stitch and adds no undo entry, and the dialog
    // stays open.
    click(apply);
    stepFrame(2);
    EXPECT_EQ(find<PES_EffectFlipDialog>(), dialog);
    EXPECT_TRUE(sameStitches(stitchesOf(pesdataList[0]), before));
    EXPECT_FALSE(undoRedo.canUndo());
    choiceOf(dialog)->setSelectIndex(1, true);
    EXPECT_TRUE(apply->isActive());
}

TEST_F(FlipDialogTest, EachChoiceMirrorsInsideTheBoundsAsOneUndoableStep) {
    struct Case {
        int choice;
        const char* undoName;
        std::vector<SDL_Point> expected;
    };
    // For bounds x -50..150 and y -30..70: choice 0 maps x to 100 - x (-50 to 150, 0 to 100);
    // choice 1 maps y to 40 - y (-30 to 70, 0 to 40).
    const Case cases[] = {
        // Left to right: x -> -50 + 150 - x.
        {0, "Vertical Flip", {{150, -30}, {100, 20}, {-50, 70}, {0, 0}}},
        // Top to bottom: y -> -30 + 70 - y.
        {1, "Horizontal Flip", {{-50, 70}, {0, 20}, {150, -30}, {100, 40}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.undoName);
        undoRedo.clear();
        const std::vector<Stitch> before = stitchesOf(pesdataList[0]);
        // The bounds are read before the flip, because a mirror inside them must leave all four
        // unchanged.
        const int left = pesdataList[0].left, top = pesdataList[0].top;
        const int right = pesdataList[0].right, bottom = pesdataList[0].bottom;
        PES_EffectFlipDialog* dialog = openOn(pesdataList[0]);
        ASSERT_NE(dialog, nullptr);
        GUI_Dropdown* choice = choiceOf(dialog);
        // Picks through the opened menu's list, as a user would, rather than with setSelectIndex.
        click(choice);
        stepFrame();
        ASSERT_NE(choice->menuList, nullptr);
        choice->menuList->selectChanged(c.choice);
        stepFrame();
        saveFrame(std::string("flip-dialog-chosen-") + std::to_string(c.choice));
        click(applyOf(dialog));

        const std::vector<Stitch> after = stitchesOf(pesdataList[0]);
        ASSERT_EQ(after.size(), c.expected.size());
        for (size_t i = 0; i < after.size(); ++i) {
            EXPECT_EQ(after[i].x, c.expected[i].x) << i;
            EXPECT_EQ(after[i].y, c.expected[i].y) << i;
            EXPECT_EQ(after[i].jump, before[i].jump) << i;
            EXPECT_EQ(after[i].type, before[i].type) << i;
        }
        // The jumps between layers start and end where the stitches now are.
        EXPECT_EQ(pesdataList[0].firstStitch.x, c.expected.front().x);
        EXPECT_EQ(pesdataList[0].firstStitch.y, c.expected.front().y);
        EXPECT_EQ(pesdataList[0].lastStitch.x, c.expected.back().x);
        EXPECT_EQ(pesdataList[0].lastStitch.y, c.expected.back().y);
        EXPECT_EQ(pesdataList[0].left, left);
        EXPECT_EQ(pesdataList[0].right, right);
        EXPECT_EQ(pesdataList[0].top, top);
        EXPECT_EQ(pesdataList[0].bottom, bottom);
        // The row shows the flipped layer with a border in its thread colour.
        GUI_ListCell* row = layerList->getCellAtIndex(0);
        EXPECT_EQ(row->borderColor, pesdataList[0].blocks[0].color);
        EXPECT_TRUE(row->showCheckMark);

        stepFrame(2);
        EXPECT_EQ(find<PES_EffectFlipDialog>(), nullptr);
        EXPECT_FALSE(EffectFlipDialogIsOpen);
        EXPECT_TRUE(mainWindowTakesInput());

        // One undo entry per flip. Undo restores the stitches, redo brings the flipped ones back,
        // and the last undo leaves the layer as it was for the next case.
        ASSERT_EQ(undoRedo.undoCount(), 1u);
        EXPECT_EQ(undoRedo.getUndoName(), c.undoName);
        ASSERT_TRUE(undoRedo.undo());
        EXPECT_TRUE(sameStitches(stitchesOf(pesdataList[0]), before));
        ASSERT_TRUE(undoRedo.redo());
        EXPECT_TRUE(sameStitches(stitchesOf(pesdataList[0]), after));
        ASSERT_TRUE(undoRedo.undo());
    }
}

TEST_F(FlipDialogTest, ItsCloseButtonChangesNothing) {
    const std::vector<Stitch> before = stitchesOf(pesdataList[0]);
    PES_EffectFlipDialog* dialog = openOn(pesdataList[0]);
    ASSERT_NE(dialog, nullptr);
    choiceOf(dialog)->setSelectIndex(0, true);
    gui::TexturedButton* close = nullptr;
    // The close button is a TexturedButton inside the title label. The last such child found is
    // used.
    for (GUI_View* child : dialog->titleLabel->children) {
        if (auto* button = dynamic_cast<gui::TexturedButton*>(child)) close = button;
    }
    ASSERT_NE(close, nullptr);
    click(close);
    stepFrame(2);
    EXPECT_EQ(find<PES_EffectFlipDialog>(), nullptr);
    EXPECT_FALSE(EffectFlipDialogIsOpen);
    EXPECT_TRUE(mainWindowTakesInput());
    EXPECT_TRUE(sameStitches(stitchesOf(pesdataList[0]), before));
    EXPECT_FALSE(undoRedo.canUndo());
    // It opens again afterwards.
    EXPECT_NE(openOn(pesdataList[0]), nullptr);
}

}  // namespace
