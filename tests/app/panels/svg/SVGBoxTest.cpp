// The stroke and fill controls of vector layers: nothing happens while they
// do not exist; once built they load from the selected layer without
// sewing, and every choice sews the layer again without an undo entry.
#include <gtest/gtest.h>

#include "toolkit/widgets/GUI_Button.h"
#include "toolkit/widgets/GUI_Dropdown.h"
#include "toolkit/widgets/GUI_Label.h"
#include "toolkit/widgets/GUI_ListCell.h"
#include "engine/geometry/GUI_Path.h"
#include "toolkit/widgets/GUI_Switch.h"
#include "app/shell/EnableRules.h"
#include "engine/design/PESPalette.h"
#include "SVGPanelFixture.h"
#include "app/dialogs/PES_MotifDialog.h"
#include "app/panels/PES_EffectBox.h"
#include "app/panels/PES_SVGBox.h"
#include "toolkit/widgets/gui_Digit.h"
#include "toolkit/widgets/gui_TexturedButton.h"
#include "toolkit/widgets/gui_ThemedButton.h"

namespace {

using svg_panel_test::SVGPanelTest;
using svg_panel_test::fillStitches;
using svg_panel_test::stitchPoints;
using svg_panel_test::strokeStitches;

// The layer list's selection handler runs as a click on a row runs it.
void select(int row) { layerList->selectChanged(row); }

// build() is kept out of SetUp so that one test can check the box's state right after creation,
// before the tab is shown.
class SVGBoxTest : public SVGPanelTest {
protected:
    void build() {
        PES_CreateSVGBox();
        chooseSVGTab();
    }
    // Indexes by the list's current selection, so it must only be called with a row selected; -1
    // would wrap to a huge index.
    PESData& layer() { return pesdataList[static_cast<size_t>(layerList->selectedIndex)]; }
};

// Runs on the base fixture, so every hook and the selection handler meet null widgets. The layer
// must come out untouched, with its stroke still None.
TEST_F(SVGPanelTest, WithoutThePanelEveryHookDoesNothing) {
    ASSERT_EQ(ddStroke, nullptr);
    PES_ShowSVGBox();
    PES_HideSVGBox();
    PES_SVGBoxCloseMenus();
    const int row = addShapesLayer();
    ASSERT_EQ(row, 0);
    const PESData before = pesdataList[0];
    select(0);  // the selection handler's vector branch
    layerList->setSelectedIndex(-1);
    updateGUIEnableState();  // the no-selection rule
    PES_TogglePanel();       // the slide-out closes the panel's menus
    // Twenty frames per toggle let the slide-out run fully out and back.
    stepFrame(20);
    PES_TogglePanel();
    stepFrame(20);
    EXPECT_EQ(ddStroke, nullptr);
    EXPECT_EQ(ddFill, nullptr);
    EXPECT_EQ(stitchPoints(pesdataList[0]), stitchPoints(before));
    EXPECT_EQ(pesdataList[0].parameter.strokeType, PESData::StrokeNone);
}

TEST_F(SVGBoxTest, BuiltHiddenInTheToolBoxWithAutoBranchingOn) {
    // Auto-branching is switched off first, so the check below shows that creating the box
    // switches it on.
    PES_SetAutoBranching(false);
    PES_CreateSVGBox();
    EXPECT_TRUE(PES_IsAutoBranching());
    ASSERT_NE(ddStroke, nullptr);
    // All 13 controls are parented directly to the tool box and start hidden.
    for (GUI_View* view : std::initializer_list<GUI_View*>{ttfButton, ddStroke, ddStrokeColor, dgStrokeRunPitch,
                                                           dgStrokeWidth, dgStrokeDensity, dgStrokeRunningInset,
                                                           ddJoinType, ddFill, ddFillColor, ddFillPreset,
                                                           lbAutoBranch, swAutoBranch}) {
        EXPECT_EQ(view->parent, toolBox);
        EXPECT_FALSE(view->isVisible());
    }
    // The kind menus, the join menu and the inset stepper start disabled, while the stroke colour
    // menu starts enabled.
    for (GUI_View* view : std::initializer_list<GUI_View*>{ddStroke, ddJoinType, ddFill, dgStrokeRunningInset}) {
        EXPECT_FALSE(view->isEnable());
    }
    EXPECT_TRUE(ddStrokeColor->isEnable());
    // Row counts: 11 stroke kinds (row 0 None up to row 10 Motif), 7 fill kinds and 16 presets,
    // the last named preset10.
    EXPECT_EQ(ddStroke->numcell, 11);
    EXPECT_EQ(ddFill->numcell, 7);
    EXPECT_EQ(ddFillPreset->numcell, 16);
    EXPECT_STREQ(ddFillPreset->items[15], "preset10");
    // Colour row 0 is palette colour 1. The same row-plus-one offset appears in the blocks further
    // down.
    EXPECT_STREQ(ddStrokeColor->items[0], getEmbroideryColorName(1));

    // Shown: everything but "Edit...", which needs a TrueType text layer.
    chooseSVGTab();
    EXPECT_TRUE(ddStroke->isVisible());
    EXPECT_TRUE(swAutoBranch->isVisible());
    EXPECT_FALSE(ttfButton->isVisible());
    const GUI_Rect box = toolBox->getAbsoluteArea();
    // Positions relative to the tool box: 16 in, 46 down and 204 wide for the stroke menu; the
    // preset menu sits 410 down.
    EXPECT_EQ(ddStroke->area.x - box.x, 16);
    EXPECT_EQ(ddStroke->area.y - box.y, 46);
    EXPECT_EQ(ddStroke->area.w, 204);
    EXPECT_EQ(ddFillPreset->area.y - box.y, 410);
    // The steppers stand at the right edge, 16 units in.
    EXPECT_EQ(box.x + toolBox->area.w - (dgStrokeWidth->area.x + dgStrokeWidth->area.w), 16);
    saveFrame("svg-box-empty");

    PES_HideSVGBox();
    EXPECT_FALSE(ddFill->isVisible());
    EXPECT_FALSE(lbAutoBranch->isVisible());
}

// Two layers with hand-set parameters. Selecting each one must load every control and enable the
// matching ones, without sewing anything.
TEST_F(SVGBoxTest, SelectingAVectorLayerLoadsTheControlsWithoutSewing) {
    build();
    addShapesLayer("satin");
    PESData::Parameter& p = pesdataList[0].parameter;
    p.strokeType = PESData::StrokeSatinOuter;
    p.strokeTypeIndex = 7;
    p.colorIndex = 5;
    p.strokeWidth = 2.5f;
    p.strokeDensity = 4;
    p.strokeRunPitch = 3;
    p.fillType = PESData::FillStep;
    p.fillTypeIndex = 5;
    p.fillColorIndex = 12;
    p.fill.presetIndex = 3;
    addShapesLayer("running");
    PESData::Parameter& q = pesdataList[1].parameter;
    q.strokeType = PESData::StrokeRunningTriple;
    q.strokeTypeIndex = 3;
    q.strokeRunPitch = 2.2f;
    q.strokeJoinTypeIndex = 2;
    // Kept to prove that loading the controls does not sew layer 0 again.
    const auto before = stitchPoints(pesdataList[0]);

    select(0);
    EXPECT_EQ(ddStroke->getSelectedIndex(), 7);
    EXPECT_TRUE(ddStroke->isEnable());
    EXPECT_EQ(ddStrokeColor->getSelectedIndex(), 5);
    EXPECT_FLOAT_EQ(dgStrokeWidth->getValue(), 2.5f);
    EXPECT_FLOAT_EQ(dgStrokeDensity->getValue(), 4);
    EXPECT_FLOAT_EQ(dgStrokeRunPitch->getValue(), 3);
    EXPECT_TRUE(dgStrokeWidth->isEnable());
    EXPECT_TRUE(dgStrokeDensity->isEnable());
    EXPECT_EQ(ddFill->getSelectedIndex(), 5);
    EXPECT_TRUE(ddFill->isEnable());
    EXPECT_EQ(ddFillColor->getSelectedIndex(), 12);
    EXPECT_TRUE(ddFillColor->isEnable());
    EXPECT_EQ(ddFillPreset->getSelectedIndex(), 3);
    EXPECT_EQ(stitchPoints(pesdataList[0]), before);  // nothing was sewn again

    // A running triple stroke enables the join menu and the inset stepper, which the satin layer
    // did not need.
    select(1);
    EXPECT_EQ(ddStroke->getSelectedIndex(), 3);
    EXPECT_FLOAT_EQ(dgStrokeRunPitch->getValue(), 2.2f);
    EXPECT_EQ(ddJoinType->getSelectedIndex(), 2);
    EXPECT_TRUE(ddJoinType->isEnable());
    EXPECT_TRUE(dgStrokeRunningInset->isEnable());

    // A satin column keeps both kind menus shut.
    pesdataList[1].parameter.isCubicSuperPath = true;
    // Selecting the row again reapplies the rules with the satin-column flag now set.
    select(1);
    EXPECT_FALSE(ddStroke->isEnable());
    EXPECT_FALSE(ddFill->isEnable());

    // No layer: the rules switch the controls off.
    layerList->setSelectedIndex(-1);
    updateGUIEnableState();
    for (GUI_View* view : std::initializer_list<GUI_View*>{ddStroke, ddStrokeColor, dgStrokeRunPitch, dgStrokeWidth,
                                                           dgStrokeDensity, ddFill, ddFillColor, ddFillPreset}) {
        EXPECT_FALSE(view->isEnable());
    }
}

// Each stroke row sets both the type and the row index, and enables only the controls for that
// kind. The auto-branch pair is shown for every kind but None, and stitches appear only when the
// type is not None. No step records an undo entry.
TEST_F(SVGBoxTest, StrokeKindsSwitchTheirControlsAndSewAgainWithoutUndo) {
    build();
    addShapesLayer();
    ASSERT_EQ(strokeStitches(layer()), 0u);
    const size_t undo = undoRedo.undoCount();

    struct Case {
        int row;
        int type;
        bool colour, pitch, width, density, inset, join, autoBranch;
    };
    // For example, row 6 (satin) turns on width and density and turns off pitch, inset and join.
    const Case cases[] = {
        {1, PESData::StrokeRunning, true, true, false, false, true, true, true},
        {4, PESData::StrokeRunningBean, true, true, false, false, true, true, true},
        {6, PESData::StrokeSatin, true, false, true, true, false, false, true},
        {8, PESData::StrokeSatinInner, true, false, true, true, false, false, true},
        {0, PESData::StrokeNone, false, false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        ddStroke->setSelectIndex(c.row, true);
        SCOPED_TRACE(stroke[c.row]);
        EXPECT_EQ(layer().parameter.strokeType, c.type);
        EXPECT_EQ(layer().parameter.strokeTypeIndex, c.row);
        EXPECT_EQ(ddStrokeColor->isEnable(), c.colour);
        EXPECT_EQ(dgStrokeRunPitch->isEnable(), c.pitch);
        EXPECT_EQ(dgStrokeWidth->isEnable(), c.width);
        EXPECT_EQ(dgStrokeDensity->isEnable(), c.density);
        EXPECT_EQ(dgStrokeRunningInset->isEnable(), c.inset);
        EXPECT_EQ(ddJoinType->isEnable(), c.join);
        EXPECT_EQ(swAutoBranch->isVisible(), c.autoBranch);
        EXPECT_EQ(lbAutoBranch->isVisible(), c.autoBranch);
        EXPECT_EQ(strokeStitches(layer()) > 0, c.type != PESData::StrokeNone);
    }

    // A wider satin sews more densely packed, longer stitches.
    ddStroke->setSelectIndex(6, true);
    stepFrame(2);
    const auto narrow = stitchPoints(layer());
    click(dgStrokeWidth->plusButton);
    // One press takes the width from 1 to 1.25 and sews a different stroke.
    EXPECT_FLOAT_EQ(layer().parameter.strokeWidth, 1.25f);
    EXPECT_NE(stitchPoints(layer()), narrow);
    const size_t sparse = strokeStitches(layer());
    click(dgStrokeDensity->plusButton);
    EXPECT_FLOAT_EQ(layer().parameter.strokeDensity, 2.75f);
    EXPECT_GT(strokeStitches(layer()), sparse);
    saveFrame("svg-box-satin");

    // The join of a running stroke.
    ddStroke->setSelectIndex(1, true);
    ddJoinType->setSelectIndex(1, true);
    EXPECT_EQ(layer().parameter.strokeJoinType, 1);
    EXPECT_EQ(layer().parameter.strokeJoinTypeIndex, 1);

    // The undo count taken before the table is unchanged after every kind, stepper and join
    // change.
    EXPECT_EQ(undoRedo.undoCount(), undo);
}

// With no row selected, controls that are forced on and then used must change nothing: the width
// stays 1, the type stays satin and the stitches stay identical.
TEST_F(SVGBoxTest, StepperChangesWithNoLayerSelectedChangeNothing) {
    build();
    addShapesLayer();
    ddStroke->setSelectIndex(6, true);
    const auto before = stitchPoints(pesdataList[0]);
    layerList->setSelectedIndex(-1);
    // Enabled by hand because the enable rules would have switched the stepper off with no
    // selection.
    dgStrokeWidth->enable();
    click(dgStrokeWidth->plusButton);
    ddStroke->enable();
    ddStroke->setSelectIndex(1, true);
    EXPECT_FLOAT_EQ(pesdataList[0].parameter.strokeWidth, 1);
    EXPECT_EQ(pesdataList[0].parameter.strokeType, PESData::StrokeSatin);
    EXPECT_EQ(stitchPoints(pesdataList[0]), before);
}

// Before any stitches exist, the stroke colour changes only the parameter and the row's check
// mark. Once the layer is stitched, it recolours just the stroke blocks and paths without sewing
// again.
TEST_F(SVGBoxTest, StrokeColourRecoloursTheStrokeBlocksOrOnlyTheRowMark) {
    build();
    addShapesLayer();
    // Without stitches the object has no blocks: only the row's colour mark.
    ASSERT_LT(layer().blocks.size(), 2u);
    ddStrokeColor->setSelectIndex(20, true);
    EXPECT_EQ(layer().parameter.colorIndex, 20);
    // Row 20 maps to palette colour 21.
    EXPECT_EQ(layerList->getCellAtIndex(0)->checkMarkColor.r, getEmbroideryColor(21).r);
    EXPECT_EQ(layerList->getCellAtIndex(0)->checkMarkColor.g, getEmbroideryColor(21).g);

    ddStroke->setSelectIndex(1, true);
    const auto stitched = stitchPoints(layer());
    ASSERT_EQ(layer().blocks.size(), 4u);  // fill and stroke block per path
    const uint8_t fillColour = layer().blocks[0].colorIndex;
    ddStrokeColor->setSelectIndex(30, true);
    // Blocks 2 and 3 are the two stroke blocks; fill block 0 keeps its colour.
    EXPECT_EQ(layer().blocks[2].colorIndex, 31);
    EXPECT_EQ(layer().blocks[3].colorIndex, 31);
    EXPECT_EQ(layer().blocks[0].colorIndex, fillColour);
    const SDL_Color thread = getEmbroideryColor(31);
    // The paths' stroke colour follows the thread too, so the canvas matches the stitches.
    EXPECT_EQ(layer().paths[0]->getStrokeColor().r, thread.r);
    EXPECT_EQ(layer().paths[1]->getStrokeColor().b, thread.b);
    EXPECT_EQ(stitchPoints(layer()), stitched);  // recoloured, not sewn again
}

// The fill kind and the preset sew the fill again. An ordinary colour only recolours it, while a
// move into or out of appliqué material sews it again. None of these records an undo step.
TEST_F(SVGBoxTest, FillKindsColoursAndPresetsSewTheFillAgain) {
    build();
    addShapesLayer();
    ddStroke->setSelectIndex(1, true);
    ASSERT_EQ(fillStitches(layer()), 0u);

    // The step fill enables the colour and preset menus and produces fill stitches.
    ddFill->setSelectIndex(5, true);  // "Fill: Step"
    EXPECT_EQ(layer().parameter.fillType, PESData::FillStep);
    EXPECT_EQ(layer().parameter.fillTypeIndex, 5);
    EXPECT_TRUE(ddFillColor->isEnable());
    EXPECT_TRUE(ddFillPreset->isEnable());
    const size_t stepped = fillStitches(layer());
    EXPECT_GT(stepped, 0u);
    stepFrame(2);
    saveFrame("svg-box-step-fill");

    const auto traditional = stitchPoints(layer());
    ddFillPreset->setSelectIndex(1, true);  // "Brick"
    // The preset index is stored, and the fill comes out different from the default preset.
    EXPECT_EQ(layer().parameter.fill.presetIndex, 1);
    EXPECT_NE(stitchPoints(layer()), traditional);

    // Between two threads: the fill blocks and the paths take the colour,
    // the stitches stay.
    const auto brick = stitchPoints(layer());
    ddFillColor->setSelectIndex(40, true);
    EXPECT_EQ(layer().parameter.fillColorIndex, 40);
    EXPECT_EQ(layer().blocks[0].colorIndex, 41);
    EXPECT_EQ(layer().blocks[1].colorIndex, 41);
    EXPECT_EQ(layer().paths[1]->getFillColor().g, getEmbroideryColor(41).g);
    EXPECT_EQ(stitchPoints(layer()), brick);

    // Into and out of appliqué material, which is sewn differently: the fill
    // and the stroke are sewn again.
    ddFillColor->setSelectIndex(61, true);  // palette 62
    EXPECT_EQ(layer().parameter.fillColorIndex, 61);
    EXPECT_GT(strokeStitches(layer()), 0u);
    // Appliqué colour row 61 still writes palette 62 into the fill block.
    EXPECT_EQ(layer().blocks[1].colorIndex, 62);
    ddFillColor->setSelectIndex(2, true);
    // Every shape's fill takes the chosen thread, not only the first.
    EXPECT_EQ(layer().blocks[0].colorIndex, 3);
    EXPECT_EQ(layer().blocks[1].colorIndex, 3);
    EXPECT_GT(fillStitches(layer()), 0u);

    ddFill->setSelectIndex(2, true);  // "Fill: Disable"
    EXPECT_EQ(layer().parameter.fillType, PESData::FillDisable);
    EXPECT_EQ(fillStitches(layer()), 0u);
    // The Disable fill switches the colour and preset menus off again.
    EXPECT_FALSE(ddFillColor->isEnable());
    EXPECT_FALSE(ddFillPreset->isEnable());
    EXPECT_EQ(undoRedo.undoCount(), 0u);
}

// The two stroke menus exclude each other: opening either one closes the other, in both
// directions.
TEST_F(SVGBoxTest, OpeningOneStrokeMenuClosesTheOther) {
    build();
    addShapesLayer();
    ddStroke->setSelectIndex(1, true);
    stepFrame(2);
    ddStrokeColor->toggleDropdownMenu();
    ASSERT_TRUE(ddStrokeColor->isOpen);
    ddStroke->toggleDropdownMenu();
    EXPECT_TRUE(ddStroke->isOpen);
    EXPECT_FALSE(ddStrokeColor->isOpen);
    stepFrame(2);
    saveFrame("svg-box-stroke-menu");
    ddStrokeColor->toggleDropdownMenu();
    EXPECT_FALSE(ddStroke->isOpen);
    // A tab switch closes and hides the whole group.
    PES_HideSVGBox();
    EXPECT_FALSE(ddStrokeColor->isOpen);
}

// Choosing Motif sews at once with the layer's current motif settings and opens the modal motif
// dialog as root's last child. It also hides auto-branching and disables the width stepper.
TEST_F(SVGBoxTest, MotifStrokeOpensItsDialogAndSewsAtOnce) {
    build();
    addShapesLayer();
    ddStroke->setSelectIndex(10, true);
    EXPECT_EQ(layer().parameter.strokeType, PESData::StrokeMotif);
    EXPECT_GT(strokeStitches(layer()), 0u);  // sewn with the motif it already had
    ASSERT_FALSE(root->children.empty());
    auto* dialog = dynamic_cast<PES_MotifDialog*>(root->children.back());
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(GUI_IsModal(dialog));
    EXPECT_FALSE(swAutoBranch->isVisible());
    EXPECT_FALSE(dgStrokeWidth->isEnable());
}

// Switching to the parameter tab hides the whole group. The panel slide-out and a press on the
// tool box's bare background each close an open menu.
TEST_F(SVGBoxTest, TheToolBoxHidesTheGroupOnATabSwitchAndClosesItsMenusOnTheWayOut) {
    build();
    addShapesLayer();
    stepFrame(2);
    ASSERT_TRUE(ddFill->isVisible());
    click(parameterTab);
    stepFrame(2);
    EXPECT_FALSE(ddStroke->isVisible());
    EXPECT_FALSE(ddFill->isVisible());
    EXPECT_FALSE(swAutoBranch->isVisible());

    chooseSVGTab();
    ddFillPreset->toggleDropdownMenu();
    ASSERT_TRUE(ddFillPreset->isOpen);
    PES_TogglePanel();
    stepFrame(20);
    EXPECT_FALSE(ddFillPreset->isOpen);
    PES_TogglePanel();
    stepFrame(20);

    // A press on the tool box's own background closes them too.
    ddStrokeColor->toggleDropdownMenu();
    ASSERT_TRUE(ddStrokeColor->isOpen);
    // The press lands 4 units in from the tool box's left edge, left of the 16-unit margin where
    // the controls start.
    route(SDL_MOUSEBUTTONDOWN, toolBox->area.x + 4, toolBox->area.y + 140);
    route(SDL_MOUSEBUTTONUP, toolBox->area.x + 4, toolBox->area.y + 140);
    EXPECT_FALSE(ddStrokeColor->isOpen);
}

// The effect panel is collapsed to its header first. Showing the SVG group must hide it and
// restore it to its full height, kEffectViewHeight.
TEST_F(SVGBoxTest, ShowingTheGroupPutsAwayTheEffectPanelExpanded) {
    PES_CreateEffectBox();
    ASSERT_NE(edition::effectView, nullptr);
    effectLabel->onClick(effectLabel);  // collapsed to its header
    ASSERT_EQ(edition::effectView->getViewHeight(), effectLabel->getViewHeight());
    PES_CreateSVGBox();
    PES_ShowSVGBox();
    EXPECT_FALSE(edition::effectView->isVisible());
    EXPECT_EQ(edition::effectView->getViewHeight(), kEffectViewHeight);
    // An expanded panel stays as it is.
    PES_ShowEffectBox();
    // Showing the group again leaves the full height as it is and keeps the effect panel hidden.
    PES_ShowSVGBox();
    EXPECT_EQ(edition::effectView->getViewHeight(), kEffectViewHeight);
    EXPECT_FALSE(edition::effectView->isVisible());
}

}  // namespace
