// The main window builds none of the optional panels: every operation the
// rest of the editor calls on them does nothing, the selection handler and
// the enable rules run for every kind of layer, and the rebuilds take the
// layer's own settings.
#include "PanelsFixture.h"

#include "app/commands/TextShapeCommands.h"
#include "app/panels/PES_ClipArtBox.h"
#include "app/panels/PES_ColorBox.h"
#include "app/panels/PES_EffectBox.h"
#include "app/panels/PES_FontBox.h"
#include "app/panels/PES_ShapeBox.h"
#include "app/shell/EnableRules.h"
#include "engine/core/GUI_Log.h"
#include "support/FramedText.h"

namespace {

using panels_test::PanelsTest;

// Uses only the shared fixture and never builds any optional panel, so every panel pointer stays
// null.
class WithoutPanels : public PanelsTest {};

TEST_F(WithoutPanels, NoWidgetExists) {
    EXPECT_EQ(text, nullptr);
    EXPECT_EQ(ddFontName, nullptr);
    // The font size menus are a collection of dropdowns, and each entry must be null.
    for (GUI_Dropdown* sizes : ddFontSize) EXPECT_EQ(sizes, nullptr);
    EXPECT_EQ(ddColor, nullptr);
    EXPECT_EQ(btEmoticon, nullptr);
    EXPECT_EQ(edition::effectView, nullptr);
    EXPECT_EQ(ddWordArt, nullptr);
    EXPECT_EQ(rotateSlider, nullptr);
    EXPECT_EQ(ddShape, nullptr);
    EXPECT_EQ(shapeEditButton, nullptr);
    EXPECT_EQ(viewColorTab, nullptr);
    EXPECT_EQ(listPESColor, nullptr);
    EXPECT_EQ(viewClipArtTab, nullptr);
    EXPECT_EQ(fontTab, nullptr);
    EXPECT_EQ(shapeTab, nullptr);
}

// Calls every exported panel hook with no panel built. It then checks that stitches, the undo
// count, the tool box's child count, the label's height position and the selection are all
// unchanged.
TEST_F(WithoutPanels, EveryHookLeavesDocumentAndViewsAlone) {
    appendLayer(panels_test::stitchDesign({5, 7}));
    appendLayer(testing_support::framedTextLayer());
    layerList->selectChanged(1);
    // Stitch dumps are kept as strings so they can be compared exactly afterwards.
    const std::string before0 = panels_test::stitchesOf(pesdataList[0]);
    const std::string before1 = panels_test::stitchesOf(pesdataList[1]);
    const size_t children = toolBox->children.size();
    const GUI_Point labelAt = layerLabel->getPosition();

    PES_FontBoxEnable();
    PES_FontBoxDisable();
    PES_ShowFontBox();
    PES_HideFontBox();
    PES_FontBoxCloseMenus();
    PES_ResetFontBox();
    PES_SelectFontBoxDefaults();
    PES_EffectBoxEnable();
    PES_EffectBoxDisable();
    PES_ShowEffectBox();
    PES_HideEffectBox();
    PES_EffectBoxCloseMenus();
    // There is no effect view to place, so the label it would be placed against must not move
    // (checked below on y).
    PES_PlaceEffectViewAbove(layerLabel);
    PES_ShapeBoxCloseMenus();
    PES_ResetShapeBox();
    PES_UpdateColorBox();
    PES_ShowColorBox();
    PES_HideColorBox();
    PES_ShowClipArtBox();
    PES_HideClipArtBox();
    // The widget queries answer with empty lists and a null size list.
    EXPECT_TRUE(PES_FontBoxWidgets().empty());
    EXPECT_TRUE(PES_ShapeBoxWidgets().empty());
    EXPECT_EQ(PES_SelectedFontSizeList(), nullptr);
    stepFrame();

    EXPECT_EQ(panels_test::stitchesOf(pesdataList[0]), before0);
    EXPECT_EQ(panels_test::stitchesOf(pesdataList[1]), before1);
    EXPECT_EQ(undoRedo.undoCount(), 0u);
    EXPECT_EQ(toolBox->children.size(), children);
    EXPECT_EQ(layerLabel->getPosition().y, labelAt.y);
    EXPECT_EQ(layerList->selectedIndex, 1);
}

// Five kinds of layer are added: stitches, framed text, shape, vector and locked text. Each row is
// selected in turn, the enable rules run, and a frame is stepped. No step may record an undo
// entry.
TEST_F(WithoutPanels, SelectionAndEnableRulesRunForEveryKind) {
    PESData shape;
    shape.parameter.setType(PESData::ObjectShape);
    PESData vector;
    vector.parameter.setType(PESData::ObjectVector);
    PESData locked = testing_support::framedTextLayer();
    locked.parameter.locked = true;
    appendLayer(panels_test::stitchDesign({3}));
    appendLayer(testing_support::framedTextLayer());
    appendLayer(shape);
    appendLayer(vector);
    appendLayer(locked);
    for (int row = 0; row < layerList->getSize(); ++row) {
        SCOPED_TRACE(row);
        layerList->selectChanged(row);
        EXPECT_EQ(layerList->selectedIndex, row);
        EXPECT_TRUE(pesdataList[row].selected);
        updateGUIEnableState();
        stepFrame();
    }
    // Clearing the selection with -1 exercises the no-selection enable rule.
    layerList->setSelectedIndex(-1);
    updateGUIEnableState();
    EXPECT_EQ(undoRedo.undoCount(), 0u);
}

// With no font box to read from, the rebuild takes text, font, colour and letter spacing from the
// layer's own parameters, so all four survive unchanged.
TEST_F(WithoutPanels, TextRebuildKeepsTheLayersFontColourAndSpacing) {
    PESData layer = testing_support::framedTextLayer();
    layer.parameter.text = "AB";
    layer.parameter.fontIndex = 1;
    layer.parameter.colorIndex = 12;
    layer.parameter.extraLetterSpace = 7;
    appendLayer(layer);
    layerList->selectChanged(0);
    // Rebuilds layer 0, the selected row, through the command directly rather than through the
    // undo stack.
    TextEffectCommand command(0, "Typing", 0, 0, nullptr);
    command.execute();
    const PESData::Parameter& p = pesdataList[0].parameter;
    EXPECT_EQ(p.text, "AB");
    EXPECT_EQ(p.fontIndex, 1);
    EXPECT_EQ(p.colorIndex, 12);
    EXPECT_EQ(p.extraLetterSpace, 7);
}

// Each size/number pair is refused: the import returns false, adds no layer and records no undo
// step.
TEST_F(WithoutPanels, EmoticonImportRefusesIndexesOutOfRange) {
    struct Case {
        int size, number;
    };
    for (const Case c : {Case{3, 1}, Case{0, 0}, Case{0, 50}, Case{-1, 5}}) {
        // The streamed pair identifies which case failed.
        EXPECT_FALSE(ImportEmoticon(c.size, c.number, true)) << c.size << "/" << c.number;
    }
    EXPECT_TRUE(pesdataList.empty());
    EXPECT_EQ(undoRedo.undoCount(), 0u);
}

}  // namespace
