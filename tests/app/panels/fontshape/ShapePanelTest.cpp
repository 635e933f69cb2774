// The shape panel built into the tool box: its steppers and sliders, the
// shapes "Create" and "Replace" make from its values, and loading it from a
// selected shape layer.
#include "PanelsFixture.h"

#include "app/canvas/PESViewHooks.h"
#include "app/panels/PES_EffectBox.h"
#include "app/panels/PES_FontBox.h"
#include "app/panels/PES_ShapeBox.h"
#include "support/FramedText.h"
#include "toolkit/widgets/GUI_Button.h"
#include "toolkit/widgets/GUI_ButtonFontAwesome.h"
#include "toolkit/widgets/GUI_EditText.h"

namespace {

using panels_test::PanelsTest;
using panels_test::stitchesOf;

// Fixture for the shape box: the shared panel fixture runs first, the other tool box pages are
// hidden, and only then is the shape box created. One frame is stepped so the new widgets have
// been through the loop once before any test reads them.
class ShapePanel : public PanelsTest {
protected:
    void SetUp() override {
        PanelsTest::SetUp();
        hideToolBoxPages();
        PES_CreateShapeBox();
        stepFrame();
    }

    // The box is created hidden and disabled (see StartsHiddenWithItsDefaults), so this shows and
    // enables every widget it reports; only the screenshot test needs it.
    void showShapeBox() {
        for (GUI_View* widget : PES_ShapeBoxWidgets()) {
            widget->show();
            widget->enable();
        }
    }

    // Calls the click handler directly with the button as sender, so it works on the hidden
    // steppers; no mouse routing or hit test is involved.
    static void press(GUI_ButtonFontAwesome* button) { button->onClick(button); }
};

TEST_F(ShapePanel, StartsHiddenWithItsDefaults) {
    // The box reports exactly 18 widgets, and each starts hidden. The shape menu and the width and
    // line fields start disabled.
    ASSERT_EQ(PES_ShapeBoxWidgets().size(), 18u);
    for (GUI_View* widget : PES_ShapeBoxWidgets()) EXPECT_FALSE(widget->isVisible());
    EXPECT_FALSE(ddShape->isEnable());
    EXPECT_FALSE(tbshapeWidth->isEnable());
    EXPECT_FALSE(tblineWidth->isEnable());
    EXPECT_EQ(ddShape->getSelectedIndex(), 0);
    EXPECT_EQ(tbshapeWidth->title, "5.0");
    EXPECT_EQ(tblineWidth->title, "0.2");
    EXPECT_EQ(tbDensity->title, "0.4");
    // The width slider maps 1..20 onto 0..1, so the default width 5.0 sits at (5 - 1) / 19 = 4/19.
    EXPECT_FLOAT_EQ(sliderShapeWidth->getValue(), 4.0f / 19.0f);
}

TEST_F(ShapePanel, SteppersStopAtTheirLimitsAndDimTheirButtons) {
    struct Case {
        const char* name;
        GUI_EditText** field;
        const char* start;
        GUI_ButtonFontAwesome** pressed;
        const char* after;
        bool decActive, incActive;
    };
    // For example "line width minus at 0.1": the field is already at the floor, so the text stays
    // 0.1, minus goes inactive and plus stays active.
    const Case cases[] = {
        {"line width minus at 0.1", &tblineWidth, "0.1", &btLineWidthDec, "0.1", false, true},
        {"line width minus to 0.2", &tblineWidth, "0.3", &btLineWidthDec, "0.2", true, true},
        {"line width plus to 1.0", &tblineWidth, "0.9", &btLineWidthInc, "1.0", true, false},
        {"density plus at 1.0", &tbDensity, "1.0", &btDensityInc, "1.0", true, false},
        {"density minus to 0.9", &tbDensity, "1.0", &btDensityDec, "0.9", true, true},
        {"density minus at 0.1", &tbDensity, "0.1", &btDensityDec, "0.1", false, true},
    };
    for (const Case& c : cases) {
        // Names the failing case in the output, since all cases share one set of assertions.
        SCOPED_TRACE(c.name);
        (*c.field)->setText(c.start);
        press(*c.pressed);
        EXPECT_EQ((*c.field)->title, c.after);
        // The field is identified by its address, which picks the matching pair of buttons to
        // check.
        const bool lineWidth = c.field == &tblineWidth;
        EXPECT_EQ((lineWidth ? btLineWidthDec : btDensityDec)->active, c.decActive);
        EXPECT_EQ((lineWidth ? btLineWidthInc : btDensityInc)->active, c.incActive);
    }
}

TEST_F(ShapePanel, SizeSlidersWriteTheirFields) {
    // With the second argument true, the slider writes its field: 0 gives 1.0, 1 gives 20.0, and
    // 0.5 gives 1 + 0.5 * 19 = 10.5.
    sliderShapeWidth->setValue(0, true);
    EXPECT_EQ(tbshapeWidth->title, "1.0");
    sliderShapeWidth->setValue(1, true);
    EXPECT_EQ(tbshapeWidth->title, "20.0");
    sliderShapeHeight->setValue(0.5f, true);
    EXPECT_EQ(tbshapeHeight->title, "10.5");
    tbshapeWidth->setText("7.5");  // typing leaves the slider where it is
    // The slider still holds 1 from the earlier setValue(1). Text typed into the field does not
    // move it; a synced slider would read (7.5 - 1) / 19.
    EXPECT_FLOAT_EQ(sliderShapeWidth->getValue(), 1.0f);
}

TEST_F(ShapePanel, CreateAddsOneLayerFromThePanelsValues) {
    // The colour menu belongs to the font box, so that box is built before colour row 4 is chosen.
    // One stitch layer already exists, so the shapes land at rows 1 and 2.
    PES_CreateFontBox();
    ddColor->setSelectIndex(4, false);
    appendLayer(panels_test::stitchDesign({1}));
    choose(ddShape, 8);
    tbshapeWidth->setText("3.0");
    tbshapeHeight->setText("2.0");
    tblineWidth->setText("0.3");
    // Each click adds exactly one layer and one undo step. Two clicks prove that Create does not
    // replace the previous shape.
    for (int n = 1; n <= 2; ++n) {
        shapeCreateButton->onClick(shapeCreateButton);
        ASSERT_EQ(pesdataList.size(), static_cast<size_t>(1 + n));
        EXPECT_EQ(undoRedo.undoCount(), static_cast<size_t>(n));
    }
    const PESData& shape = pesdataList.back();
    EXPECT_EQ(shape.parameter.type, PESData::ObjectShape);
    EXPECT_EQ(shape.parameter.shapeIndex, 8);
    EXPECT_FLOAT_EQ(shape.parameter.width, 3.0f);
    EXPECT_FLOAT_EQ(shape.parameter.lineWidth, 0.3f);
    EXPECT_EQ(shape.parameter.colorIndex, 4);
    // The parameter keeps the menu row (4), while the stitch block stores the palette number,
    // which is one higher (5).
    EXPECT_EQ(shape.blocks[0].colorIndex, 5);
    EXPECT_NEAR(shape.right - shape.left, 330, 20);  // 3 cm plus the satin band
    // The new shape becomes the selected row, which is the last one, 2.
    EXPECT_EQ(layerList->selectedIndex, 2);
    EXPECT_EQ(undoRedo.getUndoName(), "Create Shape");
    // One undo per Create removes both shapes and leaves only the stitch layer.
    undoRedo.undo();
    undoRedo.undo();
    EXPECT_EQ(pesdataList.size(), 1u);
}

// Replace records nothing on a text layer or a stitch layer; it acts only when the selected layer
// is a shape.
TEST_F(ShapePanel, ReplaceRebuildsOnlyAShapeLayer) {
    appendLayer(testing_support::framedTextLayer());
    appendLayer(panels_test::stitchDesign({1}));
    for (int row : {0, 1}) {
        layerList->selectChanged(row);
        shapeEditButton->onClick(shapeEditButton);
    }
    EXPECT_EQ(undoRedo.undoCount(), 0u);

    // Create with the defaults makes row 2 and selects it, so the Replace below acts on that
    // shape.
    shapeCreateButton->onClick(shapeCreateButton);  // the 5 x 5 cm line
    const std::string line = stitchesOf(pesdataList[2]);
    // The rebuild must keep the shape centred where it was, within 2 units, even though it becomes
    // wider.
    const int centre = pesdataList[2].centerX;
    choose(ddShape, 2);
    tbshapeWidth->setText("8.0");
    // Replace rebuilds row 2 in place as shape 2, 8.0 wide, and records a single "Edit Shape"
    // step.
    shapeEditButton->onClick(shapeEditButton);
    const PESData& rectangle = pesdataList[2];
    EXPECT_EQ(rectangle.parameter.shapeIndex, 2);
    EXPECT_FLOAT_EQ(rectangle.parameter.width, 8.0f);
    EXPECT_NEAR(rectangle.centerX, centre, 2);
    EXPECT_EQ(undoRedo.getUndoName(), "Edit Shape");
    undoRedo.undo();
    // One undo restores the exact stitches of the original line.
    EXPECT_EQ(stitchesOf(pesdataList[2]), line);
}

// Selecting a shape layer copies its parameters into the panel without recording an undo step.
// Selecting a stitch layer leaves Replace inactive.
TEST_F(ShapePanel, SelectingAShapeLoadsThePanel) {
    PESData shape;
    shape.parameter.setType(PESData::ObjectShape);
    shape.parameter.shapeIndex = 5;
    shape.parameter.width = 12;
    shape.parameter.height = 3.5f;
    shape.parameter.lineWidth = 0.6f;
    shape.parameter.density = 0.8f;
    appendLayer(shape);
    appendLayer(panels_test::stitchDesign({1}));
    layerList->selectChanged(1);
    EXPECT_FALSE(shapeEditButton->active);
    layerList->selectChanged(0);
    EXPECT_EQ(ddShape->getSelectedIndex(), 5);
    EXPECT_EQ(tbshapeWidth->title, "12.0");
    EXPECT_EQ(tbshapeHeight->title, "3.5");
    EXPECT_EQ(tblineWidth->title, "0.6");
    EXPECT_EQ(tbDensity->title, "0.8");
    // (12 - 1) / 19, the same 1..20 slider mapping as the default.
    EXPECT_NEAR(sliderShapeWidth->getValue(), 11.0f / 19.0f, 1e-5);
    EXPECT_TRUE(shapeEditButton->active);
    EXPECT_EQ(undoRedo.undoCount(), 0u);
    // A click on the empty canvas drops the selection and "Replace" with it.
    pesViewHooks.clearSelectionQuietly();
    EXPECT_FALSE(shapeEditButton->active);
}

// A menu row, a typed width, a slider-driven height and a line width are all changed, then the
// reset must put each back to its default.
TEST_F(ShapePanel, NewDocumentResetsTheValues) {
    choose(ddShape, 4);
    tbshapeWidth->setText("9.0");
    sliderShapeHeight->setValue(1, true);
    tblineWidth->setText("0.7");
    PES_ResetShapeBox();
    EXPECT_EQ(ddShape->getSelectedIndex(), 0);
    EXPECT_EQ(tbshapeWidth->title, "5.0");
    // The height returns to 5.0 even though the slider had pushed it to 20.0.
    EXPECT_EQ(tbshapeHeight->title, "5.0");
    EXPECT_EQ(tblineWidth->title, "0.2");
}

// Saves two screenshots: the shown box, then the box with the shape menu open. Two frames are
// stepped before each capture.
TEST_F(ShapePanel, Frames) {
    showShapeBox();
    stepFrame(2);
    saveFrame("shape-panel");
    ddShape->toggleDropdownMenu();
    stepFrame(2);
    saveFrame("shape-panel-kinds");
}

}  // namespace
