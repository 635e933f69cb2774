// The TrueType text dialog: a line of text in a real font becomes a vector
// layer of glyph outlines; in edit mode the selected one is rebuilt at its
// old height and centre.
#include <gtest/gtest.h>

#include "SVGPanelFixture.h"
#include "app/dialogs/PES_SVGTextDialog.h"
#include "app/panels/PES_SVGBox.h"
#include "engine/core/wkFile.h"
#include "engine/geometry/GUI_Path.h"
#include "support/LogRecorder.h"
#include "toolkit/widgets/GUI_Dropdown.h"
#include "toolkit/widgets/GUI_EditText.h"
#include "toolkit/widgets/GUI_List.h"
#include "toolkit/widgets/GUI_ListCell.h"
#include "toolkit/widgets/gui_ThemedButton.h"

namespace {

using svg_panel_test::SVGPanelTest;
using svg_panel_test::fillStitches;
using svg_panel_test::strokeStitches;

class SVGTextDialogTest : public SVGPanelTest {
protected:
    PES_SVGTextDialog* open(bool edit) {
        auto* dialog = new PES_SVGTextDialog(edit);
        stepFrame(2);
        return dialog;
    }
    // The open dialog (its effect menu's list also lives on the root view).
    PES_SVGTextDialog* openDialog() {
        for (GUI_View* child : root->children) {
            auto* dialog = dynamic_cast<PES_SVGTextDialog*>(child);
            if (dialog != nullptr && !child->closeRequested) return dialog;
        }
        return nullptr;
    }
    bool dialogOpen() { return openDialog() != nullptr; }
    bool inputEnabled() { return toolBox->inputEnabled && topBar->inputEnabled; }
};

TEST_F(SVGTextDialogTest, AddsATrueTypeTextLayerFromARealFont) {
    addShapesLayer("first");
    addShapesLayer("second");
    layerList->setSelectedIndex(0);
    PES_SVGTextDialog* dialog = open(false);
    EXPECT_FALSE(inputEnabled());
    EXPECT_EQ(dialog->area.x, GUI_windowWidth - toolBox->getViewWidth() - 500);
    EXPECT_EQ(dialog->area.y, topBar->getViewHeight());
    EXPECT_EQ(dialog->titleLabel->title, "SVG Letter");
    EXPECT_EQ(dialog->textField->title, "กขค");
    ASSERT_EQ(dialog->fontList->getSize(), 1);
    EXPECT_EQ(dialog->fontList->getCellAtIndex(0)->title, "DejaVuSans");
    EXPECT_EQ(dialog->fontList->selectedIndex, 0);
    EXPECT_EQ(dialog->effectMenu->getSelectedIndex(), 0);
    EXPECT_NE(dialog->effectMenu->icon, nullptr);
    saveFrame("svg-text-dialog");

    // DejaVu Sans has no Thai letters: its preview says "ABC", dark ink
    // centred in the white area.
    const GUI_Rect area = dialog->preview->area;
    int inkLeft = area.w;
    int inkRight = -1;
    int inkTop = area.h;
    int inkBottom = -1;
    std::vector<Uint32> pixels(static_cast<size_t>(area.w * area.h));
    const SDL_Rect box{area.x, area.y, area.w, area.h};
    SDL_RenderSetViewport(GUI_renderer, nullptr);
    SDL_RenderSetClipRect(GUI_renderer, nullptr);
    SDL_RenderReadPixels(GUI_renderer, &box, SDL_PIXELFORMAT_RGBA8888, pixels.data(), area.w * 4);
    for (int y = 2; y < area.h - 2; ++y) {
        for (int x = 2; x < area.w - 2; ++x) {
            if ((pixels[static_cast<size_t>(y * area.w + x)] >> 24) > 100) continue;
            inkLeft = std::min(inkLeft, x);
            inkRight = std::max(inkRight, x);
            inkTop = std::min(inkTop, y);
            inkBottom = std::max(inkBottom, y);
        }
    }
    ASSERT_GT(inkRight, inkLeft);
    EXPECT_NEAR(inkLeft, area.w - 1 - inkRight, 12);  // the glyphs' side bearings differ a little
    EXPECT_NEAR(inkTop, area.h - 1 - inkBottom, 24);  // the line's descent sits under the letters

    dialog->textField->setText("Hello");
    dialog->add();
    ASSERT_EQ(pesdataList.size(), 3u);
    const PESData& text = pesdataList[1];  // after the selected row 0
    EXPECT_EQ(layerList->selectedIndex, 1);
    EXPECT_EQ(text.parameter.type, PESData::ObjectVector);
    EXPECT_TRUE(text.parameter.isTTFPath);
    EXPECT_EQ(text.parameter.text, "Hello");
    EXPECT_EQ(text.paths.size(), 5u);  // one outline per glyph
    EXPECT_TRUE(text.blocks.empty());  // the panel sews it later
    EXPECT_NEAR(text.centerX, 0, 1);   // centred across the hoop
    // 450 pixels become 150 design units: capitals stand about 11 mm high.
    EXPECT_GT(text.bottom - text.top, 90);
    EXPECT_LT(text.bottom - text.top, 150);
    EXPECT_EQ(text.paths[0]->getFillColor().r, 0x70);
    stepFrame(3);
    EXPECT_FALSE(dialogOpen());
    EXPECT_TRUE(inputEnabled());
    EXPECT_EQ(undoRedo.undoCount(), 1u);  // the new layer is one undoable "Add Text"

    // Selected TrueType text offers "Edit..." once the panel exists.
    PES_CreateSVGBox();
    chooseSVGTab();
    EXPECT_TRUE(ttfButton->isVisible());
    saveFrame("svg-box-ttf-layer");
}

TEST_F(SVGTextDialogTest, EditKeepsHeightAndCentreAndSewsWithTheLayersSettings) {
    PES_SVGTextDialog* adder = open(false);
    adder->textField->setText("A");
    adder->add();
    stepFrame(2);
    ASSERT_EQ(pesdataList.size(), 1u);
    PESData& text = pesdataList[0];
    text.parameter.strokeType = PESData::StrokeRunning;
    text.parameter.strokeTypeIndex = 1;
    text.parameter.fillType = PESData::FillStep;
    text.parameter.fillTypeIndex = 5;
    text.translate(200, -100);
    text.recalculate();
    const int height = text.bottom - text.top;
    const int width = text.right - text.left;
    const int cx = text.centerX;
    const int cy = text.centerY;

    PES_CreateSVGBox();
    chooseSVGTab();
    saveFrame("svg-box-edit-button");
    click(ttfButton);
    stepFrame(2);
    PES_SVGTextDialog* editor = openDialog();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->textField->title, "A");
    editor->textField->setText("AAAAAAAAAA");
    editor->add();
    ASSERT_EQ(pesdataList.size(), 1u);
    EXPECT_EQ(pesdataList[0].parameter.text, "AAAAAAAAAA");
    EXPECT_EQ(pesdataList[0].paths.size(), 10u);
    EXPECT_NEAR(pesdataList[0].bottom - pesdataList[0].top, height, 3);
    EXPECT_NEAR(pesdataList[0].centerX, cx, 2);
    EXPECT_NEAR(pesdataList[0].centerY, cy, 2);
    EXPECT_GT(pesdataList[0].right - pesdataList[0].left, 5 * width);
    EXPECT_GT(strokeStitches(pesdataList[0]), 0u);
    EXPECT_GT(fillStitches(pesdataList[0]), 0u);
    stepFrame(3);
    EXPECT_FALSE(dialogOpen());
}

TEST_F(SVGTextDialogTest, BlankTextAndEffectMenu) {
    PES_SVGTextDialog* dialog = open(false);
    dialog->textField->setText("  \t ");
    EXPECT_FALSE(btAdd->isActive());
    dialog->add();
    EXPECT_TRUE(pesdataList.empty());
    EXPECT_TRUE(dialogOpen());
    dialog->textField->setText(" W ");
    EXPECT_TRUE(btAdd->isActive());

    // Separators cannot be chosen; "Wave" puts its picture on the menu.
    dialog->effectMenu->setSelectIndex(5, true);
    EXPECT_NE(dialog->effectMenu->icon, nullptr);
    dialog->effectMenu->toggleDropdownMenu();
    stepFrame(2);
    saveFrame("svg-text-effect-menu");
    dialog->effectMenu->closeDropdownMenu();

    // Edit mode without TrueType text closes and changes nothing.
    dialog->close();
    stepFrame(2);
    addShapesLayer();
    PES_SVGTextDialog* editor = open(true);
    editor->textField->setText("X");
    editor->add();
    EXPECT_EQ(pesdataList.size(), 1u);
    EXPECT_FALSE(pesdataList[0].parameter.isTTFPath);
    stepFrame(3);
    EXPECT_FALSE(dialogOpen());
}

TEST_F(SVGTextDialogTest, TextWithoutGlyphsLeavesTheDialogOpen) {
    testing_support::LogRecorder recorder;
    PES_SVGTextDialog* dialog = open(false);
    dialog->textField->setText("-");  // a glyph with an outline
    dialog->textField->setText("\xE2\x80\x8B");  // a zero-width space: no outline
    dialog->add();
    EXPECT_TRUE(pesdataList.empty());
    EXPECT_TRUE(dialogOpen());
    EXPECT_TRUE(recorder.contains("Get Vector font fail!!, return 0 expect 3"));
}

TEST_F(SVGTextDialogTest, AFontThatCannotBeLoadedAddsNothing) {
    namespace fs = boost::filesystem;
    const fs::path broken = fs::path(PES_SVGTextDialog::fontFolder()) / "Broken.ttf";
    {
        wkBuffer junk;
        junk.set(std::string("not a font at all"));
        ASSERT_TRUE(wkBufferToFile(broken.string(), junk, true));
    }
    testing_support::LogRecorder recorder;
    PES_SVGTextDialog* dialog = open(false);
    ASSERT_EQ(dialog->fontList->getSize(), 2);
    EXPECT_EQ(dialog->fontList->getCellAtIndex(0)->title, "Broken");
    dialog->fontList->selectChanged(0);
    dialog->textField->setText("Hello");
    dialog->add();
    EXPECT_TRUE(pesdataList.empty());
    EXPECT_TRUE(dialogOpen());
    EXPECT_TRUE(recorder.contains("Load font fail!!!"));
    EXPECT_TRUE(recorder.contains("Get Vector font fail!!, return 0 expect 5"));

    // The next font in the list still works.
    dialog->fontList->selectChanged(1);
    dialog->add();
    EXPECT_EQ(pesdataList.size(), 1u);
    fs::remove(broken);
}

}  // namespace
