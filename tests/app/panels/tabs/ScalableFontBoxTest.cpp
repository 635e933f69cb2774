// The scalable-text tab: adding text as satin lettering, updating the
// selected text, loading the controls from a layer and resetting them.
#include <gtest/gtest.h>

#include "TabsFixture.h"
#include "engine/geometry/GUI_Path.h"
#include "engine/lettering/LetteringFixtures.h"
#include "engine/lettering/OXSF_Effect.h"
#include "engine/lettering/OXSF_FontList.h"
#include "toolkit/widgets/GUI_Dropdown.h"
#include "toolkit/widgets/GUI_EditText.h"
#include "toolkit/widgets/GUI_List.h"
#include "toolkit/widgets/GUI_ListCell.h"
#include "toolkit/widgets/gui_Digit.h"
#include "toolkit/widgets/gui_ThemedButton.h"
#include "toolkit/widgets/gui_ToggleSwitch.h"

using tabs_test::longestStitch;
using tabs_test::TabsTest;

namespace {

// Upper bound for any stitch that is not a jump, in the units longestStitch returns; every layout
// test checks its result against it.
constexpr float kMaxStitch = 120;  // 12 mm

// Horizontal extent of a layer from its bounds; the tests mostly compare two widths as a ratio, so
// the unit does not matter.
float width(const PESData& layer) { return static_cast<float>(layer.right - layer.left); }

}  // namespace

// The fixture installs two fonts. Each row shows an icon and no title. The controls start on size
// row 4, effect row 0 and colour row 1, with btnUpdateScalableFont and btnScalableFont hidden
// while the document is empty.
TEST_F(TabsTest, FontListShowsOneIconRowPerInstalledFont) {
    ASSERT_EQ(numOXSFFile, 2);
    ASSERT_EQ(scalableFontList->getSize(), 2);
    EXPECT_EQ(scalableFontList->selectedIndex, 0);
    for (GUI_ListCell* cell : scalableFontList->cells) {
        EXPECT_TRUE(cell->title.empty());
        EXPECT_NE(cell->icon, nullptr);
    }
    // Before any reset the field holds the literal text "defaultText"; the reset test expects the
    // variable defaultText instead.
    EXPECT_EQ(scalableText->title, "defaultText");
    EXPECT_EQ(listScalableFontSize->selectedIndex, 4);
    EXPECT_EQ(ddScalableFontEffect->getSelectedIndex(), 0);
    EXPECT_EQ(ddScalableTextColor->getSelectedIndex(), 1);
    EXPECT_TRUE(btnUpdateScalableFont->hidden);
    EXPECT_TRUE(btnScalableFont->hidden);
    saveFrame("scalable-tab", tabs_test::kToolBoxWidth);
}

TEST_F(TabsTest, AddWithDefaultsMakesCentredSatinLettering) {
    // The blanks around the name are dropped before the text is stored.
    PESData& layer = addText("  ANNA  ");
    ASSERT_EQ(pesdataList.size(), 1u);
    const PESData::Parameter& p = layer.parameter;
    EXPECT_EQ(p.type, PESData::ObjectVector);
    EXPECT_TRUE(p.isOXSFPath);
    EXPECT_EQ(p.text, "ANNA");
    // The new layer takes its size, shape and colour indices from the untouched controls.
    EXPECT_EQ(p.fontSizeIndex, 4);
    EXPECT_EQ(p.lastFontSizeIndex, 4);
    EXPECT_EQ(p.shapeIndex, 0);
    EXPECT_EQ(p.colorIndex, 1);
    EXPECT_EQ(p.fillColorIndex, 1);
    EXPECT_EQ(p.borderColorIndex, 1);
    EXPECT_FLOAT_EQ(p.fill.density, 2.25f);
    EXPECT_EQ(p.fontWeight, 100);
    ASSERT_EQ(layer.blocks.size(), 1u);
    // The block colour is one above the layer's colorIndex: 1 gives 2 here, and 5 gives 6 and 20
    // gives 21 in later tests.
    EXPECT_EQ(layer.blocks[0].colorIndex, 2);
    EXPECT_NEAR(layer.centerX, 0, 1);
    // A satin fill is expected to hold more than 100 stitches, with no single run past kMaxStitch.
    EXPECT_GT(layer.stitchCount, 100);
    EXPECT_LE(longestStitch(layer), kMaxStitch);
    // The new row is the last and selected, and the tab offers the update.
    EXPECT_EQ(list.titles, std::vector<std::string>{"ANNA"});
    EXPECT_EQ(list.selected, 0);
    EXPECT_FALSE(btnUpdateScalableFont->hidden);
    EXPECT_TRUE(btnUpdateScalableFont2->isActive());
    // The PNG is written only so the result can be looked at; the assertion checks nothing more
    // than that the write succeeded.
    EXPECT_TRUE(lettering_test::saveStitchesPNG(layer, "tabs-frames/add-anna.png", 600, 240));

    // A second add with Thai text needs the same stitch bounds as the Latin name, and its row
    // becomes selection 1.
    scalableText->setText("สมชาย");
    PESData& thai = addText("สมชาย");
    EXPECT_GT(thai.stitchCount, 100);
    EXPECT_LE(longestStitch(thai), kMaxStitch);
    EXPECT_EQ(list.selected, 1);
    EXPECT_TRUE(lettering_test::saveStitchesPNG(thai, "tabs-frames/add-thai.png", 600, 240));
}

// Empty, blank-only and tab-and-blank texts must neither add a layer nor retype the selected one.
// The stitch count taken before the loop shows the layer is not rebuilt, and
// createScalableFontPath gives an empty path for each of them.
TEST_F(TabsTest, BlankTextAddsAndUpdatesNothing) {
    addText("ANNA");
    const int stitches = pesdataList[0].stitchCount;
    for (const char* blank : {"", "   ", "\t "}) {
        scalableText->setText(blank);
        PES_AddScalableText();
        updateScalableFont();
        EXPECT_EQ(pesdataList.size(), 1u) << '"' << blank << '"';
        EXPECT_EQ(pesdataList[0].parameter.text, "ANNA");
        EXPECT_EQ(pesdataList[0].stitchCount, stitches);
        EXPECT_TRUE(createScalableFontPath(pesdataList[0]).empty());
    }
}

TEST_F(TabsTest, SizeRowsScaleTheText) {
    listScalableFontSize->setSelectedIndex(0);  // "4"
    const float small = width(addText("NAME"));
    // With no row selected the add lays out from the controls alone; the last test shows that a
    // selected layer's values otherwise feed the layout.
    list.selected = -1;
    listScalableFontSize->setSelectedIndex(8);  // "12"
    const float large = width(addText("NAME"));
    // Rows labelled 4 and 12 should give widths in the ratio 12 / 4 = 3, within 0.3.
    EXPECT_NEAR(large / small, 3.0f, 0.3f);
    EXPECT_EQ(pesdataList[1].parameter.fontSizeIndex, 8);
}

TEST_F(TabsTest, ArchStoresAutomaticUntilAnUpdateStoresTheLayout) {
    ddScalableFontEffect->setSelectIndex(kEffectArchTop, true);
    PESData& layer = addText("ARCHED");
    EXPECT_EQ(layer.parameter.shapeIndex, kEffectArchTop);
    // An add stores -1 for the angle and the radius, leaving the arch to size itself.
    EXPECT_FLOAT_EQ(layer.parameter.angleValue, -1);
    EXPECT_FLOAT_EQ(layer.parameter.radiusValue, -1);
    // The update replaces both -1 values with the positive layout it computed.
    updateScalableFont();
    EXPECT_GT(pesdataList[0].parameter.angleValue, 0);
    EXPECT_GT(pesdataList[0].parameter.radiusValue, 0);
    EXPECT_LE(longestStitch(pesdataList[0]), kMaxStitch);
    EXPECT_TRUE(lettering_test::saveStitchesPNG(pesdataList[0], "tabs-frames/arch-up.png", 600, 300));
}

// The angle and radius set by hand must not survive a change of font: the update discards radius
// 4000 and stores a new positive one. It also stores the id that oxsf_idex_2_id gives for the font
// list's first row.
TEST_F(TabsTest, FontChangeReturnsAnArchToItsAutomaticSize) {
    ddScalableFontEffect->setSelectIndex(kEffectArchTop, true);
    addText("ARCHED");
    pesdataList[0].parameter.angleValue = 20;
    pesdataList[0].parameter.radiusValue = 4000;
    pesdataList[0].parameter.fontIndex = 7;  // another id than the chosen row's
    updateScalableFont();
    EXPECT_NE(pesdataList[0].parameter.radiusValue, 4000);
    EXPECT_GT(pesdataList[0].parameter.radiusValue, 0);
    EXPECT_EQ(pesdataList[0].parameter.fontIndex, oxsf_idex_2_id(listScalableFontNameIndex[0]));
}

TEST_F(TabsTest, BorderSwitchAddsABorderBlockInTheTextColour) {
    swScalableFontBorder->setSwitchOn();
    PESData& layer = addText("TEAM");
    EXPECT_TRUE(layer.parameter.border);
    ASSERT_EQ(layer.blocks.size(), 2u);
    // Both the fill block and the border block use colour 2, one above the text colour index 1.
    EXPECT_EQ(layer.blocks[0].colorIndex, 2);
    EXPECT_EQ(layer.blocks[1].colorIndex, 2);
    EXPECT_LE(longestStitch(layer), kMaxStitch);
    EXPECT_TRUE(lettering_test::saveStitchesPNG(layer, "tabs-frames/border.png", 600, 300));
}

TEST_F(TabsTest, EffectChoiceShowsTheSwitchesItHonours) {
    // One effect row and whether each switch should be visible while that row is chosen.
    struct Case {
        int row;
        bool italicShown;
        bool borderShown;
    };
    // Rows 0 and 4 show both switches, rows 6 and 7 only the border switch, and rows 9 and 17
    // neither.
    for (const Case& c : {Case{0, true, true}, Case{4, true, true}, Case{6, false, true}, Case{7, false, true},
                          Case{9, false, false}, Case{17, false, false}}) {
        ddScalableFontEffect->setSelectIndex(c.row, true);
        EXPECT_EQ(!swScalableTextItalic->hidden, c.italicShown) << c.row;
        EXPECT_EQ(!swScalableFontBorder->hidden, c.borderShown) << c.row;
    }
}

// For this effect the italic switch is hidden. Turning it on is still stored in the layer, but the
// width matches the plain layer's, so nothing slants.
TEST_F(TabsTest, HiddenItalicSwitchIsStoredButDoesNotSlant) {
    ddScalableFontEffect->setSelectIndex(kEffectSlantUp, true);
    const float plain = width(addText("SLANT"));
    list.selected = -1;
    swScalableTextItalic->setSwitchOn();
    PESData& italic = addText("SLANT");
    EXPECT_TRUE(italic.parameter.italic);
    EXPECT_FLOAT_EQ(width(italic), plain);
}

TEST_F(TabsTest, WeightWidensOnUpdateOnly) {
    dgScalableFontWeight->setValue(150);
    // Weight 150 set before the add does not reach the layer; only the later update applies it,
    // giving a width ratio near 150 / 100 = 1.5.
    const float added = width(addText("WIDE"));
    EXPECT_EQ(pesdataList[0].parameter.fontWeight, 100);
    dgScalableFontWeight->setValue(150);  // the add loaded the new layer's 100
    updateScalableFont();
    EXPECT_EQ(pesdataList[0].parameter.fontWeight, 150);
    EXPECT_NEAR(width(pesdataList[0]) / added, 1.5f, 0.08f);
}

TEST_F(TabsTest, SpacingButtonsStepAndClamp) {
    addText("AB C");
    const float before = width(pesdataList[0]);
    stepFrame(2);
    // Sixty presses overshoot the range, so the letter spacing stops at 50. The 120 presses down
    // from 50 then stop at -50. Three presses on the word-space button reach -3.
    for (int i = 0; i < 60; ++i) click(_btExtraLetterSpaceInc);
    EXPECT_EQ(pesdataList[0].parameter.extraLetterSpace, 50);
    EXPECT_GT(width(pesdataList[0]), before);
    for (int i = 0; i < 3; ++i) click(_btExtraSpaceDec);
    EXPECT_EQ(pesdataList[0].parameter.extraSpace, -3);
    for (int i = 0; i < 120; ++i) click(_btExtraLetterSpaceDec);
    EXPECT_EQ(pesdataList[0].parameter.extraLetterSpace, -50);
}

TEST_F(TabsTest, UpdateKeepsCentreRotationAndTag) {
    addText("KEEP");
    PESData& layer = pesdataList[0];
    layer.parameter.Tag = "name";
    layer.translate(300, -200);
    // The centre is read after recalculate so that it includes the translation by (300, -200).
    layer.recalculate();
    const int cx = layer.centerX;
    const int cy = layer.centerY;
    scalableText->setText("KEPT TOO");
    // With the second argument false the colour reaches the layer only through the update, unlike
    // the recolour test, which passes true.
    ddScalableTextColor->setSelectIndex(5, false);
    updateScalableFont();
    EXPECT_EQ(pesdataList[0].parameter.text, "KEPT TOO");
    EXPECT_EQ(pesdataList[0].parameter.Tag, "name");
    EXPECT_EQ(pesdataList[0].parameter.colorIndex, 5);
    EXPECT_EQ(pesdataList[0].blocks[0].colorIndex, 6);
    EXPECT_NEAR(pesdataList[0].centerX, cx, 1);
    EXPECT_NEAR(pesdataList[0].centerY, cy, 1);
    // The layer's row 0 must be the last thumbnail redrawn.
    EXPECT_EQ(list.rendered.back(), 0);
}

TEST_F(TabsTest, UpdateAfterCanvasScaleKeepsTheLastSizeAndFreeScale) {
    addText("SCALED");
    // Size index -1 with scale 2 on both axes stands for a layer scaled freely on the canvas.
    pesdataList[0].parameter.fontSizeIndex = -1;
    pesdataList[0].parameter.oxsfScaleX = 2;
    pesdataList[0].parameter.oxsfScaleY = 2;
    // This width is taken before any rebuild, from the unscaled stitches, so a ratio near 2 after
    // the update shows the scale was applied.
    const float before = width(pesdataList[0]);
    listScalableFontSize->setSelectedIndex(-1);
    updateScalableFont();
    EXPECT_EQ(pesdataList[0].parameter.fontSizeIndex, -1);
    // lastFontSizeIndex keeps row 4, the size the layer was added with.
    EXPECT_EQ(pesdataList[0].parameter.lastFontSizeIndex, 4);
    EXPECT_NEAR(width(pesdataList[0]) / before, 2.0f, 0.1f);
}

TEST_F(TabsTest, UpdateLeavesOtherLayersAlone) {
    PESData shape;
    shape.parameter.setType(PESData::ObjectShape);
    // Appending the shape selects it, so the update has a non-text layer to act on and must change
    // nothing.
    appendLayer(shape);
    scalableText->setText("IGNORED");
    updateScalableFont();
    EXPECT_EQ(pesdataList[0].parameter.type, PESData::ObjectShape);
    EXPECT_TRUE(pesdataList[0].blocks.empty());
}

TEST_F(TabsTest, SelectingALayerLoadsTheControls) {
    ddScalableFontEffect->setSelectIndex(kEffectSineWave, true);
    ddScalableTextColor->setSelectIndex(9, false);
    listScalableFontSize->setSelectedIndex(10);
    swScalableFontBorder->setSwitchOn();
    dgScalableFontDensity->setValue(3.5f);
    dgScalableFontPullCompensate->setValue(0.4f);
    addText("LOADED");
    // The weight is written straight into the layer, so the dial's later 130 can only come from
    // loading the layer.
    pesdataList[0].parameter.fontWeight = 130;

    PESData shape;
    shape.parameter.setType(PESData::ObjectShape);
    appendLayer(shape);  // selects the shape: the update button goes
    EXPECT_TRUE(btnUpdateScalableFont->hidden);
    EXPECT_FALSE(btnUpdateScalableFont2->isActive());
    EXPECT_FALSE(btnUpdateScalableFontAll->hidden);  // a scalable layer exists

    // The reset clears the controls first, so every value checked after selectLayer comes from the
    // layer. The fixture's selectLayer calls PES_UpdateScalableFontBox to load them.
    PES_ResetScalableFontBox();
    pesDocumentHooks.selectLayer(0);
    EXPECT_EQ(scalableText->title, "LOADED");
    EXPECT_EQ(listScalableFontSize->selectedIndex, 10);
    EXPECT_EQ(ddScalableFontEffect->getSelectedIndex(), kEffectSineWave);
    EXPECT_EQ(ddScalableTextColor->getSelectedIndex(), 9);
    EXPECT_TRUE(swScalableFontBorder->isSwitchOn());
    // Italic was never switched on, so it must load as off.
    EXPECT_FALSE(swScalableTextItalic->isSwitchOn());
    EXPECT_FLOAT_EQ(dgScalableFontDensity->getValue(), 3.5f);
    EXPECT_NEAR(dgScalableFontPullCompensate->getValue(), 0.4f, 1e-5);
    EXPECT_FLOAT_EQ(dgScalableFontWeight->getValue(), 130);
    EXPECT_FALSE(btnUpdateScalableFont->hidden);
    stepFrame(2);
    saveFrame("scalable-tab-loaded", tabs_test::kToolBoxWidth);
}

TEST_F(TabsTest, ResetGreetsWhileAFreshTabShowsTheLiteral) {
    EXPECT_EQ(scalableText->title, "defaultText");
    int zooms = 0;
    // The hook counts zoom-to-fit calls; the reset is expected to make exactly one.
    tabShellHooks().zoomToFitHoop = [&zooms] { ++zooms; };
    listScalableFontSize->setSelectedIndex(12);
    ddScalableFontEffect->setSelectIndex(kEffectSlantUp, true);
    swScalableTextItalic->setSwitchOn();
    dgScalableFontWeight->setValue(140);
    PES_ResetScalableFontBox();
    EXPECT_EQ(scalableText->title, defaultText);
    EXPECT_EQ(listScalableFontSize->selectedIndex, 4);
    EXPECT_EQ(ddScalableFontEffect->getSelectedIndex(), 0);
    // The slant effect hid the italic switch; the reset returns to effect row 0, which shows it
    // again.
    EXPECT_FALSE(swScalableTextItalic->hidden);
    EXPECT_FALSE(swScalableTextItalic->isSwitchOn());
    EXPECT_FLOAT_EQ(dgScalableFontWeight->getValue(), 100);
    EXPECT_FLOAT_EQ(dgScalableFontDensity->getValue(), 2.25f);
    EXPECT_FLOAT_EQ(dgScalableFontPullCompensate->getValue(), 0);
    EXPECT_EQ(zooms, 1);
}

TEST_F(TabsTest, ColourChoiceRecoloursTheSelectedLayer) {
    addText("COLOUR");
    // Passing true applies the colour at once, with no update: index 20 gives block colour 21.
    ddScalableTextColor->setSelectIndex(20, true);
    EXPECT_EQ(pesdataList[0].parameter.colorIndex, 20);
    EXPECT_EQ(pesdataList[0].parameter.fillColorIndex, 20);
    EXPECT_EQ(pesdataList[0].blocks[0].colorIndex, 21);
}

TEST_F(TabsTest, ReturnRetypesTheSelectedLayer) {
    addText("OLD");
    const float before = width(pesdataList[0]);
    scalableText->setText("  MUCH LONGER ");
    // Calling the return handler directly retypes the selected layer with the trimmed text. Eleven
    // characters against three more than double the width.
    scalableText->onReturn(scalableText);
    EXPECT_EQ(pesdataList[0].parameter.text, "MUCH LONGER");
    EXPECT_GT(width(pesdataList[0]), before * 2);
}

TEST_F(TabsTest, ShowAndHideSwitchThePage) {
    PES_HideScalableFontBox();
    EXPECT_TRUE(viewScalableTab->hidden);
    EXPECT_TRUE(ddScalableTextColor->hidden);
    PES_ShowScalableFontBox();
    EXPECT_FALSE(viewScalableTab->hidden);
    EXPECT_FALSE(scalableFontList->hidden);
}

TEST_F(TabsTest, EffectMenuRowsShowTheirPictures) {
    // Each effect has one menu row, which carries an icon exactly when iconfile has an entry at
    // that index; baseline[i] labels any failure.
    const std::vector<GUI_ListCell*> rows = ddScalableFontEffect->getListCell();
    ASSERT_EQ(rows.size(), static_cast<size_t>(kScalableEffectCount));
    for (int i = 0; i < kScalableEffectCount; ++i) {
        EXPECT_EQ(rows[i]->icon != nullptr, iconfile[i] != nullptr) << baseline[i];
    }
    // The menu is opened for the picture and closed again afterwards.
    ddScalableFontEffect->toggleDropdownMenu();
    stepFrame(3);
    saveFrame("effect-menu");
    ddScalableFontEffect->closeDropdownMenu();
}

TEST_F(TabsTest, PressesElsewhereCloseTheOpenMenus) {
    ddScalableTextColor->toggleDropdownMenu();
    stepFrame(2);
    ASSERT_TRUE(ddScalableTextColor->isOpen);
    // SDL_zero clears every field, so the press has no button and sits at (0, 0). Only its type
    // matters for closing the menus.
    SDL_Event press;
    SDL_zero(press);
    press.type = SDL_MOUSEBUTTONDOWN;
    scalableText->eventHandler(scalableText, &press);
    EXPECT_FALSE(ddScalableTextColor->isOpen);

    ddScalableFontEffect->toggleDropdownMenu();
    ASSERT_TRUE(ddScalableFontEffect->isOpen);
    ddScalableTextColor->eventHandler(ddScalableTextColor, &press);
    EXPECT_FALSE(ddScalableFontEffect->isOpen);
    SDL_Event motion;
    SDL_zero(motion);
    motion.type = SDL_MOUSEMOTION;
    // The size list's handler returns false for a plain motion event.
    EXPECT_FALSE(listScalableFontSize->eventHandler(listScalableFontSize, &motion));
}

TEST_F(TabsTest, AddingWhileAnArchIsSelectedLaysOutWithItsValuesButStoresDefaults) {
    ddScalableFontEffect->setSelectIndex(kEffectArchTop, true);
    addText("FIRST ARCH");
    // These hand-set values belong to the selected first arch and are what the second add lays out
    // with.
    pesdataList[0].parameter.radiusValue = 500;
    pesdataList[0].parameter.angleValue = 60;
    pesdataList[0].parameter.extraLetterSpace = 30;
    ddScalableFontEffect->setSelectIndex(kEffectArchTop, true);
    PESData& second = addText("FIRST ARCH");
    // The second layer still stores the automatic radius -1 and zero letter spacing.
    EXPECT_FLOAT_EQ(second.parameter.radiusValue, -1);
    EXPECT_EQ(second.parameter.extraLetterSpace, 0);
    // Laid out on the selected arch's tight radius, not the automatic one.
    PESData fresh;
    list.selected = -1;
    scalableText->setText("FIRST ARCH");
    // With nothing selected the path comes from the controls alone, and createScalableFontPath
    // writes the automatic radius into fresh's parameters.
    fresh.setOXSFPath(createScalableFontPath(fresh));
    EXPECT_GT(fresh.parameter.radiusValue, 500);
    const float automaticWidth = fresh.getSVGBoundingBox().width;
    // The second layer, laid out on radius 500, must be under 80% of the automatic layout's width.
    EXPECT_LT(second.getSVGBoundingBox().width, automaticWidth * 0.8f);
}
