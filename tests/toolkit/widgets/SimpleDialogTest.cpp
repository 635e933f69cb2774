/*
 * Builds dialog widgets under root with the ToolkitTest fixture, steps frames, saves a frame
 * image, and then checks layout fields, pixels or callback results. The SimpleDialog test checks
 * that each added row is placed below the previous one and that the view behind is dimmed. The
 * balloon test checks where the pointer tip is drawn. The two text-entry tests click OK or Cancel
 * through routeMouse and read the file-wide entered list that recordEntry fills, which is why the
 * OK test clears it first.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include <cmath>
#include <string>
#include <vector>

#include "../ToolkitWindow.h"
#include "toolkit/widgets/BalloonDialog.h"
#include "toolkit/widgets/GUI_Button.h"
#include "toolkit/widgets/GUI_EditText.h"
#include "toolkit/widgets/GUI_EditTextDialog.h"
#include "toolkit/widgets/GUI_Label.h"
#include "toolkit/widgets/GUI_MainLoop.h"
#include "toolkit/widgets/GUI_ToolBar.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"
#include "toolkit/widgets/SimpleDialog.h"

using toolkit_testing::ToolkitTest;

namespace {
// Texts passed to recordEntry, in call order; shared by every test in this file.
std::vector<std::string> entered;
// Callback handed to GUI_EditTextDialog; it ignores the dialog pointer and keeps only the text.
void recordEntry(GUI_EditTextDialog*, std::string text) { entered.push_back(text); }

}  // namespace

TEST_F(ToolkitTest, ASimpleDialogStacksItsRowsAndDimsTheWindowBehindIt) {
    GUI_View* behind = GUI_View::create(root, "behind", 0, 0, 320, 240);
    behind->setBackgroundColor(cWhite);
    auto* dialog = new SimpleDialog(root, 60, 40, 200, 160);
    dialog->setClearViewport(true);
    dialog->addToolBar(30);
    GUI_Label* label = dialog->addLabel("Export finished", cBlack, 0);
    dialog->addVerticalSpace(10);
    GUI_Button* ok = dialog->addButton("OK", GUI_AlignRight);
    // The 30-unit toolbar is the first row, so the label starts at y 30; addVerticalSpace(10)
    // lands on the label's bottom margin, margin[2].
    EXPECT_EQ(label->position.y, 30);
    EXPECT_EQ(label->margin[2], 10);
    // 30 for the toolbar, 32 for the label row and 10 for the space put OK at y 72.
    EXPECT_EQ(ok->position.y, 30 + 32 + 10);
    stepFrame(2);
    saveFrame("simple-dialog");
    // White behind, dimmed by black at alpha 107.
    const SDL_Color dimmed = pixelAt(5, 5);
    // White 255 under black at alpha 107 gives about 255 * (255 - 107) / 255 = 148, inside the
    // 130..160 window.
    EXPECT_LT(dimmed.r, 160);
    EXPECT_GT(dimmed.r, 130);
    // Inside the dialog body the pixel has the body colour 0xE3E3E3 and is not dimmed.
    EXPECT_EQ(pixelAt(100, 150), sdl_color(0xE3E3E3FF));

    auto* plain = new SimpleDialog(root, 0, 0, 10, 10);
    plain->addVerticalSpace(5);  // no child: nothing happens
    EXPECT_TRUE(plain->children.empty());
}

TEST_F(ToolkitTest, BalloonPointersAimAndStayClearOfTheCorners) {
    root->setBackgroundColor(cWhite);
    auto* balloon = new BalloonDialog(root, "ignored", 40, 40, 200, 120, 10, BalloonDialog::Top);
    balloon->cornerRadius = 8;
    balloon->fromTop(1000);  // beyond the side: clamped
    balloon->setBackgroundColor(cRed);
    stepFrame(2);
    saveFrame("balloon-top-clamped");
    // The title argument "ignored" is not kept; title stays empty.
    EXPECT_EQ(balloon->title, "");
    // The pointer tip sits at the clamped end, R + e from the body's end: not on the rounded corner.
    const int bodyRight = 40 + 200 - 10;
    // e is half the diagonal of a 20-by-20 square: sqrt(800) / 2 = 14.14, truncated to 14. With
    // bodyRight 230 and radius 8, the tip is at x 208.
    const int e = static_cast<int>(std::sqrt(2.0 * 20 * 20) / 2);
    const int tipX = bodyRight - 8 - e;
    // Row 45 is 5 units below the balloon's top, within its 10-unit pointer size, so only the tip
    // should be red there.
    EXPECT_EQ(pixelAt(tipX, 45), cRed);
    EXPECT_EQ(pixelAt(tipX - 8, 45), cWhite);
    EXPECT_EQ(pixelAt(bodyRight - 2, 45), cWhite);

    // With a clear background nothing is painted, so at (45, 200), inside this balloon, the white
    // root still shows.
    auto* clear = new BalloonDialog(root, "", 40, 180, 100, 40, 5, BalloonDialog::Left);
    clear->setBackgroundColor(cClear);
    stepFrame();
    EXPECT_EQ(pixelAt(45, 200), cWhite);
}

TEST_F(ToolkitTest, TheTextEntryDialogHandsOverItsTextOnOkOnly) {
    entered.clear();
    auto* dialog = new GUI_EditTextDialog(root, "tag-1", 0, 0, 300, 0, recordEntry);
    stepFrame();
    saveFrame("text-entry-dialog");
    dialog->editText->setText("tag-2");
    // The button row is the dialog's last child; OK is its first child and Cancel its last.
    GUI_View* row = dialog->children.back();
    GUI_View* ok = row->children.front();
    const int x = ok->area.x + ok->area.w / 2;
    const int y = ok->area.y + ok->area.h / 2;
    // Down then up at OK's centre is one click, which passes the field's current text: tag-2, not
    // the initial tag-1.
    routeMouse(SDL_MOUSEBUTTONDOWN, x, y);
    routeMouse(SDL_MOUSEBUTTONUP, x, y);
    EXPECT_EQ(entered, std::vector<std::string>{"tag-2"});
    EXPECT_TRUE(dialog->closeRequested);

    // A null callback: pressing Cancel must close the dialog and leave entered at its single
    // earlier entry.
    auto* cancelled = new GUI_EditTextDialog(root, "", 0, 0, 300, 0, nullptr);
    // One closed view is deleted per frame (the first dialog, then the text
    // fields' menu that went with it) and nothing after it is painted then.
    stepFrame(3);
    GUI_View* cancel = cancelled->children.back()->children.back();
    routeMouse(SDL_MOUSEBUTTONDOWN, cancel->area.x + 5, cancel->area.y + 5);
    routeMouse(SDL_MOUSEBUTTONUP, cancel->area.x + 5, cancel->area.y + 5);
    EXPECT_TRUE(cancelled->closeRequested);
    EXPECT_EQ(entered.size(), 1u);
}

TEST_F(ToolkitTest, TheTextEntryDialogSaysWhatToTypeAndKeepsItsButtonsApart) {
    auto* dialog = new GUI_EditTextDialog(root, "", 0, 0, 300, 0, nullptr, "Set layer's tag name");
    stepFrame();
    saveFrame("text-entry-dialog-caption");
    // The caption first, above the field.
    GUI_View* caption = dialog->children.front();
    EXPECT_EQ(caption->title, "Set layer's tag name");
    EXPECT_LE(caption->area.y + caption->area.h, dialog->editText->area.y);
    // OK and Cancel 15 units apart, the pair centred in the dialog.
    GUI_View* row = dialog->children.back();
    GUI_View* ok = row->children.front();
    GUI_View* cancel = row->children.back();
    // The gap is 15 logical units times GUI_scale.
    EXPECT_EQ(cancel->area.x - (ok->area.x + ok->area.w), 15 * GUI_scale);
    const int leftRoom = ok->area.x - dialog->area.x;
    const int rightRoom = dialog->area.x + dialog->area.w - (cancel->area.x + cancel->area.w);
    // The margins left and right of the pair may differ by up to 2 * GUI_scale rather than match
    // exactly.
    EXPECT_LE(std::abs(leftRoom - rightRoom), 2 * GUI_scale);
}
