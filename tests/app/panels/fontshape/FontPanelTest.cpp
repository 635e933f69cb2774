// The stitch-font panel built into the tool box: its widgets, the commands
// its font, size, thread, text, mirror, alignment, border and spacing
// controls run on the selected text layer, and the enable rules that follow
// the selected layer's kind and lock.
#include "PanelsFixture.h"

#include "app/shell/EnableRules.h"
#include "toolkit/widgets/GUI_Button.h"
#include "toolkit/widgets/GUI_ButtonFontAwesome.h"
#include "toolkit/widgets/GUI_EditText.h"
#include "toolkit/widgets/GUI_Label.h"
#include "toolkit/widgets/GUI_ListCell.h"
#include "engine/core/LocalizedString.h"
#include "toolkit/widgets/gui_TexturedButton.h"
#include "engine/design/PESPalette.h"
#include "app/panels/PES_EffectBox.h"
#include "app/panels/PES_FontBox.h"
#include "app/panels/PES_ShapeBox.h"
#include "engine/design/PESDocumentHooks.h"
#include "support/FramedText.h"

namespace {

using panels_test::PanelsTest;
using panels_test::stitchesOf;

// A widget's place inside the tool box, logical units.
GUI_Point inToolBox(GUI_View* view) {
    // Subtracts the tool box's position from the view's, so the text field reads (16, 50) wherever
    // the box sits.
    GUI_Point at = view->getPosition();
    const GUI_Point box = toolBox->getPosition();
    at.x -= box.x;
    at.y -= box.y;
    return at;
}

// This is how far SetUp drags the layer label down, making room for the expanded effect panel.
constexpr int kLabelDrop = 125;  // logical units

class FontPanel : public PanelsTest {
protected:
    void SetUp() override {
        PanelsTest::SetUp();
        hideToolBoxPages();
        PES_CreateFontBox();
        PES_CreateEffectBox();
        PES_SelectFontBoxDefaults();
        // Room for the expanded effect panel between the font panel and the layers.
        dragLayerLabel(kLabelDrop);
        // Two frames let the moved label and the panels settle before the first check.
        stepFrame(2);
    }

    // A stitch-glyph text layer "AB" in thread row 6, selected.
    PESData& selectText() {
        // The layer is appended and then selected as the last row. The returned reference points
        // into pesdataList and stays valid only until that vector grows.
        PESData layer = testing_support::framedTextLayer();
        layer.parameter.text = "AB";
        layer.parameter.colorIndex = 6;
        appendLayer(layer, "AB");
        layerList->selectChanged(layerList->getSize() - 1);
        return pesdataList.back();
    }
};

// With nothing selected, the panel shows the host's defaults. Only size list 0 is visible. The
// thread menu is on row 10, which is titled with thread 11's name because menu rows are one below
// thread numbers.
TEST_F(FontPanel, BuildsItsWidgetsAndTheHostsDefaults) {
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->title, defaultText);
    EXPECT_EQ(inToolBox(text).x, 16);
    EXPECT_EQ(inToolBox(text).y, 50);
    ASSERT_NE(ddFontName, nullptr);
    EXPECT_EQ(ddFontName->numcell, kStitchGlyphFontCount);
    EXPECT_EQ(ddFontName->getSelectedIndex(), 0);  // the host's first font
    EXPECT_TRUE(ddFontSize[0]->isVisible());
    for (int font = 1; font < kStitchGlyphFontCount; ++font) EXPECT_FALSE(ddFontSize[font]->isVisible()) << font;
    // The size title keeps its trailing space.
    EXPECT_EQ(ddFontSize[0]->title, "5 pt. ");
    EXPECT_EQ(ddFontSize[2]->numcell, 9);
    EXPECT_EQ(ddColor->getSelectedIndex(), 10);
    EXPECT_EQ(ddColor->title, getEmbroideryColorName(11));
    EXPECT_EQ(ddWordArt->getSelectedIndex(), 0);
    EXPECT_EQ(btBorder->title, LSTR("Create Border"));
    EXPECT_EQ(inToolBox(btExtraSpaceInc).x, 192);
    EXPECT_EQ(inToolBox(l).y, 136);
}

TEST_F(FontPanel, TheLastFontHasAnEmptySizeList) {
    // Row 36's size list has no rows and an empty title, yet it becomes the visible, selected
    // list.
    choose(ddFontName, 36);
    EXPECT_TRUE(ddFontSize[36]->isVisible());
    EXPECT_FALSE(ddFontSize[0]->isVisible());
    EXPECT_EQ(ddFontSize[36]->numcell, 0);
    EXPECT_EQ(ddFontSize[36]->title, "");
    EXPECT_EQ(PES_SelectedFontSizeList(), ddFontSize[36]);
}

TEST_F(FontPanel, FontAndSizeChoicesRebuildTheTextAndUndo) {
    // A font choice rebuilds the selected layer from the panel's text field and thread row
    // (default text, 10), not from the layer's "AB" and 6, and records "Set Font".
    PESData& layer = selectText();
    choose(ddFontName, 1);
    EXPECT_TRUE(ddFontSize[1]->isVisible());
    EXPECT_FALSE(ddFontSize[0]->isVisible());
    EXPECT_EQ(layer.parameter.fontIndex, 1);
    EXPECT_EQ(layer.parameter.text, defaultText);  // the panel's text field
    EXPECT_EQ(layer.parameter.colorIndex, 10);     // and its thread row
    EXPECT_EQ(undoRedo.getUndoName(), "Set Font");

    // A size choice is a second undo entry. Undoing both restores font 0, size 0 and the text
    // "AB".
    choose(ddFontSize[1], 2);
    EXPECT_EQ(pesdataList[0].parameter.fontIndex, 1);
    EXPECT_EQ(pesdataList[0].parameter.fontSizeIndex, 2);
    EXPECT_EQ(undoRedo.undoCount(), 2u);

    undoRedo.undo();
    undoRedo.undo();
    EXPECT_EQ(pesdataList[0].parameter.fontIndex, 0);
    EXPECT_EQ(pesdataList[0].parameter.fontSizeIndex, 0);
    EXPECT_EQ(pesdataList[0].parameter.text, "AB");
}

TEST_F(FontPanel, ThreadChoiceRecoloursTheLayerOnlyWhenOneIsSelected) {
    // Row 3 shows thread 4's name. Without a selected layer nothing else changes and no undo is
    // recorded.
    choose(ddColor, 3);  // nothing selected: only the title follows
    EXPECT_EQ(ddColor->title, getEmbroideryColorName(4));
    EXPECT_EQ(undoRedo.undoCount(), 0u);

    PESData& layer = selectText();
    // Row 5 becomes parameter colour 5, but block and check-mark thread 6, again one above the
    // row. The change is recorded as "Color".
    choose(ddColor, 5);
    EXPECT_EQ(layer.parameter.colorIndex, 5);
    EXPECT_EQ(layer.blocks[0].colorIndex, 6);
    EXPECT_EQ(layerList->getCellAtIndex(0)->checkMarkColor.r, getEmbroideryColor(6).r);
    EXPECT_EQ(undoRedo.getUndoName(), "Color");
    undoRedo.undo();
    EXPECT_EQ(pesdataList[0].parameter.colorIndex, 6);
}

TEST_F(FontPanel, TypingRebuildsTheTextOnlyWhileFocused) {
    selectText();
    // Setting text while the field is unfocused changes nothing. Only a change made while focused
    // rebuilds the layer and records "Typing".
    text->setText("unfocused");
    EXPECT_EQ(undoRedo.undoCount(), 0u);
    EXPECT_EQ(pesdataList[0].parameter.text, "AB");

    text->focused = true;
    text->setText("Hello");
    text->focused = false;
    EXPECT_EQ(pesdataList[0].parameter.text, "Hello");
    EXPECT_EQ(undoRedo.getUndoName(), "Typing");
    undoRedo.undo();
    EXPECT_EQ(pesdataList[0].parameter.text, "AB");
}

TEST_F(FontPanel, SpacingStepsStopAtTheLimitsAndRecordNothing) {
    struct Case {
        int letter, word;
        GUI_ButtonFontAwesome** button;
        int letterAfter, wordAfter;
    };
    // Each click moves a value by one, held within −50 to 50, and leaves the other value
    // untouched. For example, letter 3 becomes 4, and word −3 becomes −2. None of these steps is
    // recorded.
    const Case cases[] = {
        {50, 0, &btExtraLetterSpaceInc, 50, 0},   {-50, 0, &btExtraLetterSpaceDec, -50, 0},
        {3, 0, &btExtraLetterSpaceInc, 4, 0},     {1, 0, &btExtraLetterSpaceDec, 0, 0},
        {0, 50, &btExtraSpaceInc, 0, 50},         {0, -50, &btExtraSpaceDec, 0, -50},
        {2, 1, &btExtraSpaceDec, 2, 0},           {0, -3, &btExtraSpaceInc, 0, -2},
    };
    selectText();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.letter) + "/" + std::to_string(c.word));
        pesdataList[0].parameter.extraLetterSpace = c.letter;
        pesdataList[0].parameter.extraSpace = c.word;
        (*c.button)->onClick(*c.button);
        EXPECT_EQ(pesdataList[0].parameter.extraLetterSpace, c.letterAfter);
        EXPECT_EQ(pesdataList[0].parameter.extraSpace, c.wordAfter);
    }
    EXPECT_EQ(undoRedo.undoCount(), 0u);
}

TEST_F(FontPanel, MirrorAlignAndBorderRecordTheirCommands) {
    selectText();
    // Each button must change the stitches and record its own name. Undo must bring back the exact
    // stitch text, so the cases start from the same layer.
    const std::string before = stitchesOf(pesdataList[0]);
    struct Case {
        GUI_ButtonFontAwesome** button;
        const char* name;
    };
    for (const Case& c : {Case{&btVerticalFlip, "Vertical Flip"}, Case{&btHorizontalFlip, "Horizintal Flip"},
                          Case{&btAlignLeft, "Align Left"}, Case{&btAlignRight, "Align Right"}}) {
        SCOPED_TRACE(c.name);
        (*c.button)->onClick(*c.button);
        EXPECT_EQ(undoRedo.getUndoName(), c.name);
        EXPECT_NE(stitchesOf(pesdataList[0]), before);
        undoRedo.undo();
        EXPECT_EQ(stitchesOf(pesdataList[0]), before);
    }

    // Row 3 is set with false, then the border is added as a new layer on thread 4, which is row +
    // 1.
    ddColor->setSelectIndex(3, false);
    btBorder->onClick(btBorder);
    ASSERT_EQ(pesdataList.size(), 2u);
    EXPECT_EQ(pesdataList[1].blocks[0].colorIndex, 4);  // the panel's thread row 3
    EXPECT_EQ(undoRedo.getUndoName(), "Border");
    undoRedo.undo();
    EXPECT_EQ(pesdataList.size(), 1u);
}

TEST_F(FontPanel, ButtonsWithoutASelectedLayerDoNothing) {
    // With no row selected, every button, including Border, leaves the stitches, the layer count
    // and undo unchanged.
    appendLayer(testing_support::framedTextLayer());
    layerList->setSelectedIndex(-1);
    const std::string before = stitchesOf(pesdataList[0]);
    for (GUI_ButtonFontAwesome* button : {btVerticalFlip, btHorizontalFlip, btAlignLeft, btExtraLetterSpaceInc,
                                          btExtraSpaceDec}) {
        button->onClick(button);
    }
    btBorder->onClick(btBorder);
    EXPECT_EQ(stitchesOf(pesdataList[0]), before);
    EXPECT_EQ(pesdataList.size(), 1u);
    EXPECT_EQ(undoRedo.undoCount(), 0u);
}

TEST_F(FontPanel, EnableStateFollowsTheSelectedLayersKindAndLock) {
    struct Case {
        const char* name;
        PESData::ObjectType type;
        bool locked;
        bool fontEnabled, effectEnabled;
    };
    const Case cases[] = {
        {"text", PESData::ObjectStitchText, false, true, true},
        {"locked text", PESData::ObjectStitchText, true, false, false},
        {"stitches", PESData::ObjectStitch, false, false, true},
        {"shape", PESData::ObjectShape, false, false, true},
        {"vector", PESData::ObjectVector, false, false, false},
    };
    // Layers pile up across cases, and each new one is selected. Font widgets are on only for
    // unlocked text. Effect widgets are on for unlocked text, stitches and shapes, but not for
    // vectors. The emoticon button is on throughout.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stitch cases use a plain design, other cases a framed text layer whose type is then
        // overwritten.
        PESData layer = c.type == PESData::ObjectStitch ? panels_test::stitchDesign({2})
                                                         : testing_support::framedTextLayer();
        layer.parameter.type = c.type;
        layer.parameter.locked = c.locked;
        appendLayer(layer);
        layerList->selectChanged(layerList->getSize() - 1);
        for (GUI_View* view : {static_cast<GUI_View*>(text), static_cast<GUI_View*>(ddFontName),
                               static_cast<GUI_View*>(ddFontSize[0]), static_cast<GUI_View*>(ddColor),
                               static_cast<GUI_View*>(btAlignLeft), static_cast<GUI_View*>(btHorizontalFlip)}) {
            EXPECT_EQ(view->isEnable(), c.fontEnabled);
        }
        EXPECT_EQ(ddWordArt->isEnable(), c.effectEnabled);
        EXPECT_EQ(rotateSlider->isEnable(), c.effectEnabled);
        EXPECT_TRUE(btEmoticon->isEnable());  // left as it is
    }
}

TEST_F(FontPanel, EmoticonAndBorderRefuseAtTheLayerLimit) {
    // With maxLayer layers, both buttons are inactive. After one layer and its row are removed,
    // reselecting turns the emoticon button active again.
    for (int i = 0; i < maxLayer; ++i) appendLayer(testing_support::framedTextLayer());
    layerList->selectChanged(0);
    EXPECT_FALSE(btEmoticon->active);
    EXPECT_FALSE(btBorder->active);
    layerList->selectedIndex = -1;
    pesdataList.pop_back();
    layerList->deleteCellAtIndex(layerList->getSize() - 1);
    layerList->selectChanged(0);
    EXPECT_TRUE(btEmoticon->active);
}

TEST_F(FontPanel, OpeningOneMenuClosesTheOthersAndEndsACanvasDrag) {
    struct Case {
        const char* name;
        GUI_Dropdown* opened;
        GUI_Dropdown* closed;
    };
    // Each case opens one menu while a canvas drag is in progress. Opening a second menu must
    // close the first and clear drag, so c.closed starts open.
    for (const Case& c : {Case{"font list", ddFontName, ddColor}, Case{"thread list", ddColor, ddFontSize[0]},
                          Case{"size list", ddFontSize[0], ddWordArt}, Case{"base line", ddWordArt, ddFontName}}) {
        SCOPED_TRACE(c.name);
        c.closed->toggleDropdownMenu();
        ASSERT_TRUE(c.closed->isOpen);
        drag = true;
        c.opened->toggleDropdownMenu();
        EXPECT_TRUE(c.opened->isOpen);
        EXPECT_FALSE(c.closed->isOpen);
        EXPECT_FALSE(drag);
        c.opened->closeDropdownMenu();
    }
    ddColor->toggleDropdownMenu();
    // A press in the text field also closes the menu. killFocus then drops the focus that press
    // gave the field, so later tests start unfocused.
    click(text);  // a press in the text field closes them too
    EXPECT_FALSE(ddColor->isOpen);
    text->killFocus();
}

TEST_F(FontPanel, ToolBoxTabsAndPressesHideOrCloseThePanel) {
    ddColor->toggleDropdownMenu();
    // The tool box itself: left of the menu, between the font and effect panels.
    click(toolBox->area.x + 5, (btExtraSpaceInc->area.y + btExtraSpaceInc->area.h + edition::effectView->area.y) / 2);
    EXPECT_FALSE(ddColor->isOpen);
    PES_HideEffectBox();
    // The parameter tab hides the font panel's widgets and shows the effect view again, even
    // though the effect box was hidden just before.
    click(parameterTab);
    EXPECT_FALSE(text->isVisible());
    EXPECT_FALSE(ddFontName->isVisible());
    EXPECT_FALSE(btEmoticon->isVisible());
    EXPECT_TRUE(edition::effectView->isVisible());
}

TEST_F(FontPanel, ShowAndHideSwitchTheWidgets) {
    // PES_HideFontBox hides the size list, emoticon button and label along with the rest.
    PES_HideFontBox();
    for (GUI_View* view : {static_cast<GUI_View*>(text), static_cast<GUI_View*>(ddFontSize[0]),
                           static_cast<GUI_View*>(btEmoticon), static_cast<GUI_View*>(l)}) {
        EXPECT_FALSE(view->isVisible());
    }
    // The font is chosen while the panel is hidden, and showing the panel then shows that font's
    // size list, 4, rather than list 0.
    choose(ddFontName, 4);
    PES_ShowFontBox();
    EXPECT_TRUE(text->isVisible());
    EXPECT_TRUE(ddFontSize[4]->isVisible());
    EXPECT_TRUE(btHorizontalFlip->isVisible());
}

TEST_F(FontPanel, ProjectLoaderRebuildsFromTheLayerNotThePanels) {
    PES_CreateShapeBox();
    PESData layer = testing_support::framedTextLayer();
    layer.parameter.text = "AB";
    layer.parameter.fontIndex = 1;
    layer.parameter.colorIndex = 6;
    appendLayer(layer);
    PESData shape;
    shape.parameter.setType(PESData::ObjectShape);
    shape.parameter.shapeIndex = 2;
    shape.parameter.width = 4;
    appendLayer(shape);
    // The panels show other values, as they would after editing another layer.
    ddFontName->setSelectIndex(3, true);
    ddColor->setSelectIndex(20, false);
    ddWordArt->setSelectIndex(1, true);
    ddShape->setSelectIndex(8, false);
    text->setTitle("panel text", -1);
    pesDocumentHooks.rebuildStitchGlyphText(0);
    pesDocumentHooks.rebuildShape(1);
    EXPECT_EQ(pesdataList[0].parameter.text, "AB");
    EXPECT_EQ(pesdataList[0].parameter.fontIndex, 1);
    EXPECT_EQ(pesdataList[0].parameter.colorIndex, 6);
    EXPECT_EQ(pesdataList[0].parameter.baselineIndex, 0);
    EXPECT_EQ(pesdataList[1].parameter.shapeIndex, 2);
    EXPECT_FLOAT_EQ(pesdataList[1].parameter.width, 4);
    EXPECT_EQ(undoRedo.undoCount(), 0u);
}

TEST_F(FontPanel, NewDocumentResetsThePanel) {
    choose(ddFontName, 5);
    ddColor->setSelectIndex(2, false);
    ddWordArt->setSelectIndex(2, true);
    text->setTitle("typed", -1);
    PES_ResetFontBox();
    EXPECT_EQ(text->title, "Text");
    EXPECT_EQ(ddFontName->getSelectedIndex(), 0);
    EXPECT_TRUE(ddFontSize[0]->isVisible());
    EXPECT_FALSE(ddFontSize[5]->isVisible());
    EXPECT_EQ(ddColor->getSelectedIndex(), 10);
    EXPECT_EQ(ddWordArt->getSelectedIndex(), 0);
    EXPECT_FALSE(radiusSlider->isVisible());
}

TEST_F(FontPanel, Frames) {
    selectText();
    stepFrame(2);
    // Each saveFrame stores the current window as a PNG under the given name. The two menus are
    // opened one at a time.
    saveFrame("font-panel");
    ddColor->toggleDropdownMenu();
    stepFrame(2);
    saveFrame("font-panel-thread-list");
    ddColor->closeDropdownMenu();
    ddFontName->toggleDropdownMenu();
    stepFrame(2);
    saveFrame("font-panel-font-list");
}

// The border button is 50 units wide: its caption, in the small font the
// panel gives it, fits in every language.
constexpr int kBorderCaptionFont = 2;

TEST_F(FontPanel, TheBorderCaptionFitsItsButtonInEveryLanguage) {
    for (const char* language : {"en", "th", "jp"}) {
        SCOPED_TRACE(language);
        // A frame is stepped after each caption so titleRect is measured before the width check. A
        // caption equal to the key means no table was loaded, so even "en" must differ from it.
        LSTR_load(language);
        LSTR_setLocale(language);
        btBorder->setTitle(LSTR("Create Border"), kBorderCaptionFont);
        stepFrame();
        EXPECT_NE(btBorder->title, "Create Border") << "the shipped table was read";
        EXPECT_LE(btBorder->titleRect.w, btBorder->area.w);
    }
    // Clears the loaded table and returns to "en" so later tests see the default strings.
    LSTR_clear();
    LSTR_setLocale("en");
}

}  // namespace
