// The effect panel built into the tool box: collapsing, the base line and
// its sliders, the rebuild each kind of layer gets from them, the rotation
// preview, and its place above the "Layers" label.
#include "PanelsFixture.h"

#include "app/commands/LayerCommands.h"
#include "app/panels/PES_EffectBox.h"
#include "app/panels/PES_FontBox.h"
#include "app/panels/PES_ShapeBox.h"
#include "support/FramedText.h"
#include "toolkit/widgets/GUI_Button.h"
#include "toolkit/widgets/GUI_Label.h"

namespace {

using panels_test::PanelsTest;
using panels_test::stitchesOf;

// PES_PlaceEffectViewAbove pins the panel's bottom edge to the top of the "Layers" label, which
// the position tests check.
class EffectPanel : public PanelsTest {
protected:
    void SetUp() override {
        PanelsTest::SetUp();
        hideToolBoxPages();
        PES_CreateEffectBox();
        PES_PlaceEffectViewAbove(layerLabel);
        stepFrame();
    }

    // A shape layer with a bounding box of (-200, -150) to (200, 150); recalculate updates its
    // bounds from that one block.
    PESData shapeLayer() {
        PESData shape;
        shape.parameter.setType(PESData::ObjectShape);
        shape.parameter.shapeIndex = 2;
        shape.parameter.width = 4;
        shape.parameter.height = 3;
        shape.parameter.lineWidth = 0.2f;
        shape.parameter.density = 0.4f;
        StitchBlock block;
        block.addStitch(Stitch(-200, -150, false));
        block.addStitch(Stitch(200, 150, false));
        shape.addStitchBlock(block);
        shape.recalculate();
        return shape;
    }

    void select(const PESData& layer) {
        appendLayer(layer);
        layerList->selectChanged(layerList->getSize() - 1);
    }
};

// The bottom edge is y plus height; the layout checks compare it with the label's top.
int bottomOf(GUI_View* view) { return view->getPosition().y + view->getViewHeight(); }

TEST_F(EffectPanel, StartsExpandedAboveTheLayersLabel) {
    ASSERT_NE(edition::effectView, nullptr);
    EXPECT_EQ(edition::effectView->getViewHeight(), kEffectViewHeight);
    EXPECT_EQ(bottomOf(edition::effectView), layerLabel->getPosition().y);
    EXPECT_EQ(effectLabel->title, "Effect");
    // Three base-line choices; index 0 is the normal line, 1 and 2 bend the stitches.
    EXPECT_EQ(ddWordArt->numcell, 3);
}

TEST_F(EffectPanel, HeaderCollapsesAndExpandsKeepingTheBottomEdge) {
    const GUI_Point start = edition::effectView->getPosition();
    const int bottom = bottomOf(edition::effectView);
    click(effectLabel);
    // Collapsing shrinks the panel to its header and moves it down by kEffectCollapseShift, so its
    // bottom edge stays on the label.
    EXPECT_EQ(edition::effectView->getViewHeight(), effectLabel->getViewHeight());
    EXPECT_EQ(edition::effectView->getPosition().y, start.y + kEffectCollapseShift);
    EXPECT_EQ(bottomOf(edition::effectView), bottom);
    stepFrame();
    click(effectLabel);
    EXPECT_EQ(edition::effectView->getViewHeight(), kEffectViewHeight);
    EXPECT_EQ(edition::effectView->getPosition().y, start.y);
}

TEST_F(EffectPanel, DraggingTheLayersLabelCarriesThePanel) {
    // The panel follows the label both ways, down 60 and then up 30.
    dragLayerLabel(60);
    EXPECT_EQ(bottomOf(edition::effectView), layerLabel->getPosition().y);
    dragLayerLabel(-30);
    EXPECT_EQ(bottomOf(edition::effectView), layerLabel->getPosition().y);
}

TEST_F(EffectPanel, NormalBaseLineHidesRadiusAndAngleButNotTheirLabels) {
    // Index 1, a bent base line, shows the radius and angle sliders; index 0 hides them again.
    ddWordArt->setSelectIndex(1, true);
    EXPECT_TRUE(radiusSlider->isVisible());
    EXPECT_TRUE(angleSlider->isVisible());
    ddWordArt->setSelectIndex(0, true);
    EXPECT_FALSE(radiusSlider->isVisible());
    EXPECT_FALSE(angleSlider->isVisible());
    EXPECT_TRUE(radiusLabel->isVisible());
    EXPECT_TRUE(angleLabel->isVisible());
    EXPECT_TRUE(rotateSlider->isVisible());
}

TEST_F(EffectPanel, BaseLineBendsStitchesAndUndoes) {
    select(panels_test::stitchDesign({2, 3}));
    const std::string before = stitchesOf(pesdataList[0]);
    choose(ddWordArt, 1);
    // The chosen index is stored on the layer and the stitches are rebuilt as one "Base Line"
    // step, which one undo reverses.
    EXPECT_EQ(pesdataList[0].parameter.baselineIndex, 1);
    EXPECT_NE(stitchesOf(pesdataList[0]), before);
    EXPECT_EQ(undoRedo.getUndoName(), "Base Line");
    EXPECT_EQ(undoRedo.undoCount(), 1u);
    undoRedo.undo();
    EXPECT_EQ(pesdataList[0].parameter.baselineIndex, 0);
    EXPECT_EQ(stitchesOf(pesdataList[0]), before);
}

TEST_F(EffectPanel, ShapesAndTextRebuildOnlyWithTheirPanels) {
    select(shapeLayer());
    choose(ddWordArt, 1);
    // A shape is rebuilt from the shape panel, so nothing is recorded until that panel exists.
    EXPECT_EQ(undoRedo.undoCount(), 0u);  // no shape panel to rebuild from
    PES_CreateShapeBox();
    choose(ddWordArt, 1);
    EXPECT_EQ(undoRedo.getUndoName(), "Base Line");
    EXPECT_EQ(pesdataList[0].parameter.baselineIndex, 1);

    select(testing_support::framedTextLayer());
    const size_t recorded = undoRedo.undoCount();
    choose(ddWordArt, 2);
    // Text needs the font panel in the same way.
    EXPECT_EQ(undoRedo.undoCount(), recorded);  // no font panel
    PES_CreateFontBox();
    choose(ddWordArt, 2);
    EXPECT_EQ(undoRedo.getUndoName(), "Base Line");
    EXPECT_EQ(pesdataList[1].parameter.baselineIndex, 2);
}

TEST_F(EffectPanel, RotateSliderPreviewsThenRecordsOneCommand) {
    PES_CreateFontBox();
    PES_CreateShapeBox();
    struct Case {
        const char* name;
        PESData layer;
        bool recorded;
    };
    PESData vector = panels_test::stitchDesign({4});
    // A vector layer, checked to see that rotation is previewed but not recorded.
    vector.parameter.type = PESData::ObjectVector;
    const Case cases[] = {{"stitches", panels_test::stitchDesign({4}), true},
                          {"text", testing_support::framedTextLayer(), true},
                          {"shape", shapeLayer(), true},
                          {"vector", vector, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        select(c.layer);
        PESData& layer = pesdataList.back();
        const size_t before = undoRedo.undoCount();
        // Firing the slider at 0 previews a rotation of -180 degrees without changing the
        // stitches.
        rotateSlider->setValue(0, true);
        EXPECT_FLOAT_EQ(layer.previewRotation, -180);
        // Release clears the preview back to 0 and records one "Rotate" step, except for the
        // vector layer.
        rotateSlider->onEndDrag(rotateSlider, 0);
        EXPECT_FLOAT_EQ(pesdataList.back().previewRotation, 0);
        EXPECT_EQ(undoRedo.undoCount(), before + (c.recorded ? 1 : 0));
        if (c.recorded) {
            EXPECT_EQ(undoRedo.getUndoName(), "Rotate");
            EXPECT_FLOAT_EQ(pesdataList.back().parameter.rotateValue, 0);
        }
        // Puts the slider back at 0.5 without firing it, so the next case starts from there.
        rotateSlider->setValue(0.5f, false);
    }
}

TEST_F(EffectPanel, SlidersWithoutASelectedLayerChangeNothing) {
    appendLayer(panels_test::stitchDesign({4}));
    // With no layer selected, every slider and base-line change below must leave the design and
    // the undo list untouched.
    layerList->setSelectedIndex(-1);
    const std::string before = stitchesOf(pesdataList[0]);
    ddWordArt->setSelectIndex(1, true);
    dragSlider(radiusSlider, 0.9f);
    dragSlider(angleSlider, 0.2f);
    dragSlider(rotateSlider, 0.1f);
    choose(ddWordArt, 2);
    EXPECT_EQ(stitchesOf(pesdataList[0]), before);
    EXPECT_EQ(undoRedo.undoCount(), 0u);
}

TEST_F(EffectPanel, RadiusAndAngleRebuildTheSelectedStitches) {
    select(panels_test::stitchDesign({2, 3}));
    choose(ddWordArt, 1);
    const std::string bent = stitchesOf(pesdataList[0]);
    // Each slider records its own step, named after it, so the two undos below peel them off one
    // at a time.
    dragSlider(radiusSlider, 0.3f);
    EXPECT_EQ(undoRedo.getUndoName(), "Radius");
    EXPECT_FLOAT_EQ(pesdataList[0].parameter.radiusValue, 0.3f);
    dragSlider(angleSlider, 0.4f);
    EXPECT_EQ(undoRedo.getUndoName(), "Angle");
    EXPECT_NE(stitchesOf(pesdataList[0]), bent);
    undoRedo.undo();
    undoRedo.undo();
    EXPECT_EQ(stitchesOf(pesdataList[0]), bent);
}

TEST_F(EffectPanel, RotateCommandTakesTheSlidersAngle) {
    select(panels_test::stitchDesign({2}));
    rotateSlider->setValue(0.25f, false);
    // Run directly, the command reads the slider's current value (0.25) and stores it as the
    // layer's rotation.
    RotateCommand command(0);
    command.execute();
    EXPECT_FLOAT_EQ(pesdataList[0].parameter.rotateValue, 0.25f);
}

TEST_F(EffectPanel, Frames) {
    select(panels_test::stitchDesign({2, 3, 5}));
    choose(ddWordArt, 1);
    stepFrame(2);
    saveFrame("effect-panel");
    // A click on the header collapses the panel for the second frame.
    click(effectLabel);
    stepFrame(2);
    saveFrame("effect-panel-collapsed");
}

}  // namespace
