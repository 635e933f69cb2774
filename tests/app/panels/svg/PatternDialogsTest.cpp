// The pattern fill, motif line and motif fill dialogs: where they stand,
// what they list, and that every change sews the object again at once.
#include <gtest/gtest.h>

#include "SVGPanelFixture.h"
#include "app/dialogs/PES_MotifDialog.h"
#include "app/dialogs/PES_MotifFillDialog.h"
#include "app/dialogs/PES_PatternDialog.h"
#include "app/panels/PES_SVGBox.h"
#include "toolkit/widgets/GUI_Dropdown.h"
#include "toolkit/widgets/GUI_List.h"
#include "toolkit/widgets/GUI_ListCell.h"
#include "toolkit/widgets/gui_Digit.h"
#include "toolkit/widgets/gui_ThemedButton.h"

namespace {

using svg_panel_test::SVGPanelTest;
using svg_panel_test::fillStitches;
using svg_panel_test::stitchPoints;
using svg_panel_test::strokeStitches;

// Depth-first, pre-order search that checks the view itself before its children. It returns the
// first match or nullptr, so the first button in child order is the one found.
template <class T>
T* find(GUI_View* view) {
    if (auto* found = dynamic_cast<T*>(view)) return found;
    for (GUI_View* child : view->children) {
        if (T* found = find<T>(child)) return found;
    }
    return nullptr;
}

// Appends every match in the same pre-order, so the results follow the dialog's child order.
template <class T>
void collect(GUI_View* view, std::vector<T*>& out) {
    if (auto* found = dynamic_cast<T*>(view)) out.push_back(found);
    for (GUI_View* child : view->children) collect(child, out);
}

// The dialog's steppers in child order: index 0 is the size, 1 the angle or pitch, and 2 the
// density or spacing.
std::vector<gui::Digit*> steppers(GUI_View* dialog) {
    std::vector<gui::Digit*> out;
    collect(dialog, out);
    return out;
}

// Fixture: the SVG box is built, the SVG tab is shown, and a single shapes layer is added at row 0
// before two frames run.
class PatternDialogsTest : public SVGPanelTest {
protected:
    void SetUp() override {
        SVGPanelTest::SetUp();
        PES_CreateSVGBox();
        chooseSVGTab();
        addShapesLayer();
        stepFrame(2);
    }
    // Always row 0, the only layer the fixture adds.
    PESData& layer() { return pesdataList[0]; }

    // The dialog stands left of the tool box, under the top bar, 480 x 440.
    static void expectPlaced(GUI_View* dialog) {
        EXPECT_EQ(dialog->area.x, GUI_windowWidth - 480 - toolBox->getViewWidth());
        EXPECT_EQ(dialog->area.y, topBar->getViewHeight());
        EXPECT_EQ(dialog->area.w, 480);
        EXPECT_EQ(dialog->area.h, 440);
        EXPECT_TRUE(GUI_IsModal(dialog));
    }
};

TEST_F(PatternDialogsTest, PatternFillListsTheTilesAndSewsEveryChange) {
    // Menu row 6 sets the pattern fill type and opens the dialog as the newest child of root.
    ddFill->setSelectIndex(6, true);  // "Fill: Pattern..."
    EXPECT_EQ(layer().parameter.fillType, PESData::FillPattern);
    auto* dialog = dynamic_cast<PES_PatternDialog*>(root->children.back());
    ASSERT_NE(dialog, nullptr);
    stepFrame(2);
    expectPlaced(dialog);
    EXPECT_EQ(dialog->titleLabel->title, "Pattern Embossed Fill");
    // The fill waits for the dialog's own choices.
    EXPECT_EQ(fillStitches(layer()), 0u);

    GUI_List* list = find<GUI_List>(dialog);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getSize(), 10);  // pat01 .. pat10 of the data folder
    EXPECT_EQ(list->getCellAtIndex(3)->title, "pat04");
    EXPECT_EQ(list->selectedIndex, 0);
    saveFrame("pattern-dialog");

    // Selecting a row stores both the index and the tile name, and sews the fill right away.
    list->selectChanged(3);
    EXPECT_EQ(layer().parameter.patternFill.patternIndex, 3);
    EXPECT_EQ(layer().parameter.patternFill.patternName, "pat04");
    EXPECT_GT(fillStitches(layer()), 0u);
    stepFrame(2);
    saveFrame("pattern-dialog-pat04");

    const std::vector<gui::Digit*> digits = steppers(dialog);
    ASSERT_EQ(digits.size(), 3u);
    EXPECT_EQ(digits[0]->captionLabel->title, "Pattern Size(mm.) ");
    EXPECT_EQ(digits[1]->captionLabel->title, "Angle(degree) ");
    EXPECT_EQ(digits[2]->captionLabel->title, "Density(line/mm.) ");

    // The size keeps its half millimetre.
    const auto eight = stitchPoints(layer());
    // Starting from 7, one plus gives 7.5, so the size steps by half a millimetre.
    digits[0]->setValue(7);
    click(digits[0]->plusButton);
    EXPECT_FLOAT_EQ(layer().parameter.patternFill.patternSize, 7.5f);
    EXPECT_NE(stitchPoints(layer()), eight);

    // The angle stops at 90.
    digits[1]->setValue(85);
    // From 85 one press reaches 90, and a second press is clamped there. The stitches stay
    // identical because nothing changed.
    click(digits[1]->plusButton);
    EXPECT_EQ(layer().parameter.patternFill.sewDirection, 90);
    const auto at90 = stitchPoints(layer());
    click(digits[1]->plusButton);
    EXPECT_EQ(layer().parameter.patternFill.sewDirection, 90);
    EXPECT_EQ(stitchPoints(layer()), at90);

    // One minus from 0.5 gives 0.25.
    digits[2]->setValue(0.5f);
    click(digits[2]->minusButton);
    EXPECT_FLOAT_EQ(layer().parameter.patternFill.density, 0.25f);
    // None of the dialog's changes records an undo step.
    EXPECT_EQ(undoRedo.undoCount(), 0u);

    // Outside clicks do not close it; OK does.
    route(SDL_MOUSEBUTTONDOWN, 5, 300);
    route(SDL_MOUSEBUTTONUP, 5, 300);
    stepFrame(2);
    EXPECT_TRUE(GUI_IsModal(dialog));
    // Relies on find returning the first button in pre-order, which is the dialog's OK.
    GUI_Button* ok = find<GUI_Button>(dialog);
    ASSERT_NE(ok, nullptr);
    click(ok);
    stepFrame(3);
    // After OK and a few frames, the dialog is neither modal nor anywhere in the view tree.
    EXPECT_FALSE(GUI_IsModal(dialog));
    EXPECT_EQ(find<PES_PatternDialog>(root), nullptr);
}

// An index of 40 is past the ten tiles, so the list starts with no row selected (-1) instead of
// clamping.
TEST_F(PatternDialogsTest, PatternIndexBeyondTheListSelectsNoRow) {
    layer().parameter.patternFill.patternIndex = 40;
    auto* dialog = new PES_PatternDialog(&layer());
    stepFrame(2);
    EXPECT_EQ(find<GUI_List>(dialog)->selectedIndex, -1);
    saveFrame("pattern-dialog-no-row");
}

TEST_F(PatternDialogsTest, MotifLineListsNinetyMotifsAndSewsTheStroke) {
    // Stroke row 10 opens the motif line dialog, which lists motif001 through motif090.
    ddStroke->setSelectIndex(10, true);  // "Stroke: Motif..."
    auto* dialog = dynamic_cast<PES_MotifDialog*>(root->children.back());
    ASSERT_NE(dialog, nullptr);
    stepFrame(2);
    expectPlaced(dialog);
    EXPECT_EQ(dialog->titleLabel->title, "Motif Line");
    GUI_List* list = find<GUI_List>(dialog);
    ASSERT_EQ(list->getSize(), 90);
    EXPECT_EQ(list->getCellAtIndex(0)->title, "motif001");
    EXPECT_EQ(list->getCellAtIndex(89)->title, "motif090");
    saveFrame("motif-line-dialog");

    // The starting stitches are kept so the selection below can be shown to sew a different
    // stroke.
    const auto first = stitchPoints(layer());
    list->selectChanged(2);
    EXPECT_EQ(layer().parameter.motif.patternIndex, 2);
    EXPECT_EQ(layer().parameter.motif.patternName, "motif003");
    EXPECT_NE(stitchPoints(layer()), first);
    stepFrame(2);
    saveFrame("motif-line-dialog-motif003");

    const std::vector<gui::Digit*> digits = steppers(dialog);
    ASSERT_EQ(digits.size(), 3u);
    EXPECT_EQ(digits[2]->captionLabel->title, "Run Pitch(mm.) ");
    const size_t before = strokeStitches(layer());
    click(digits[0]->plusButton);  // 2.5 -> 3 mm motifs: fewer repeats
    EXPECT_FLOAT_EQ(layer().parameter.motif.size, 3);
    EXPECT_NE(strokeStitches(layer()), before);

    // A size request leaves it as built.
    dialog->resize(200, 100);
    EXPECT_EQ(dialog->area.w, 480);
    EXPECT_EQ(dialog->area.h, 440);
}

// PES_MotifLoadCount counts reads of the motif set. The line dialog reads it at most once, and the
// fill dialog that follows reuses it with no further read.
TEST_F(PatternDialogsTest, MotifFillHasNoCloseGlyphAndReadsTheMotifsOnce) {
    const int loads = PES_MotifLoadCount();
    (new PES_MotifDialog(&layer()))->close();
    stepFrame(2);
    ASSERT_GE(PES_MotifLoadCount(), 1);
    const int afterLine = PES_MotifLoadCount();
    // The set may already have been read before this test, so only an increase of at most one is
    // required.
    EXPECT_LE(afterLine - loads, 1);

    layer().parameter.fillType = PESData::FillMotif;
    auto* dialog = new PES_MotifFillDialog(&layer());
    stepFrame(2);
    EXPECT_EQ(PES_MotifLoadCount(), afterLine);
    expectPlaced(dialog);
    EXPECT_EQ(dialog->titleLabel, nullptr);  // a plain heading: OK is the only way out
    saveFrame("motif-fill-dialog");

    GUI_List* list = find<GUI_List>(dialog);
    list->selectChanged(4);
    EXPECT_EQ(layer().parameter.motifFill.patternName, "motif005");
    EXPECT_GT(fillStitches(layer()), 0u);
    const auto rows = stitchPoints(layer());
    const std::vector<gui::Digit*> digits = steppers(dialog);
    ASSERT_EQ(digits.size(), 3u);
    EXPECT_EQ(digits[2]->captionLabel->title, "Row Spacing(mm.) ");
    // One press on the row spacing stepper gives 0.25 and sews the fill again.
    click(digits[2]->plusButton);
    EXPECT_FLOAT_EQ(layer().parameter.motifFill.rowSpacing, 0.25f);
    EXPECT_NE(stitchPoints(layer()), rows);
    stepFrame(2);
    saveFrame("motif-fill-dialog-motif005");

    // Unlike the motif line dialog, this dialog takes the requested size.
    dialog->resize(300, 200);
    EXPECT_EQ(dialog->area.w, 300);
}

TEST_F(PatternDialogsTest, WithoutAPatternFolderTheListIsEmpty) {
    // The data root points at an empty folder only while the dialog is constructed, then goes
    // straight back to the build's data folder for the rest of the run. The list stays empty
    // afterwards, so the folder is read at construction.
    wkSetDataPathRoot(testing_support::temporaryDataFolder());
    auto* dialog = new PES_PatternDialog(&layer());
    wkSetDataPathRoot(svg_panel_test::buildFolder() + "/data/");
    stepFrame(2);
    GUI_List* list = find<GUI_List>(dialog);
    EXPECT_EQ(list->getSize(), 0);
    EXPECT_EQ(list->selectedIndex, -1);
    // With no tile chosen, no fill is sewn.
    EXPECT_EQ(fillStitches(layer()), 0u);
}

}  // namespace
