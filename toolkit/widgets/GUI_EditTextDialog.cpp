/*
 * Builds a vertical dialog: an optional caption, a text field seeded with the given text, and a
 * row holding OK and Cancel. OK hands the field's text at click time to the callback, then closes;
 * Cancel only closes. Each button widens to fit its localised caption. The pair is then centred by
 * hand through OK's left margin.
 */
#include "toolkit/widgets/GUI_EditTextDialog.h"

#include <algorithm>

#include "engine/core/LocalizedString.h"
#include "toolkit/widgets/GUI_Button.h"
#include "toolkit/widgets/GUI_EditText.h"
#include "toolkit/widgets/GUI_Label.h"

namespace {
constexpr int kCorner = 4;         // logical
constexpr int kButtonWidth = 80;   // logical
constexpr int kButtonGap = 15;     // logical
constexpr int kCaptionGap = 6;     // logical, between the caption and the field
}  // namespace

GUI_EditTextDialog::GUI_EditTextDialog(GUI_View* parent, std::string text, int x, int y, int w, int h,
                                       Callback done, const std::string& caption)
    : GUI_Dialog(parent, "", x, y, w, h), callback(done) {
    setBorder(1);
    cornerRadius = kCorner;
    setAlignment(GUI_AlignFree);
    setLayout(GUI_LayoutVertical);
    setPadding(20, 10, 10, 10);
    if (!caption.empty()) {
        auto* label = new GUI_Label(this, caption.c_str(), 0, 0, -1, 0, cBlack, 0, 0);
        label->setBackgroundColor(cClear);
        label->setBorder(0);
        label->setMargin(0, 0, kCaptionGap, 0);
    }
    editText = GUI_EditText::create(this, text.c_str(), 0, 0, -1, 0);
    GUI_View* row = GUI_View::create(this, "", 0, 0, -1, 0);
    row->setLayout(GUI_LayoutHorizontal);
    row->setBackgroundColor(cClear);
    row->setMargin(20, 10, 10, 10);
    // A null callback makes OK close the dialog without reporting the text.
    GUI_Button* ok = GUI_Button::create(row, LSTR("OK").c_str(), 0, 0, kButtonWidth, 0, [this](GUI_Button*) {
        if (callback != nullptr) {
            callback(this, editText->title);
        }
        close();
    });
    GUI_Button* cancel =
        GUI_Button::create(row, LSTR("Cancel").c_str(), 0, 0, kButtonWidth, 0, [this](GUI_Button*) { close(); });
    for (GUI_Button* button : {ok, cancel}) {
        button->setAlignment(GUI_AlignCenterHorizontal);
        button->setPadding(5, 10, 5, 10);
        button->setBorder(1);
        button->cornerRadius = kCorner;
    }
    // A caption longer than the button widens it, keeping its padding.
    for (GUI_Button* button : {ok, cancel}) {
        // Example at scale 2: a 180-pixel caption needs 90 + 10 + 10 = 110, which is more than 80,
        // so the button becomes 110 wide.
        const int needed = button->titleRect.w / GUI_scale + button->padding[1] + button->padding[3];
        if (needed > kButtonWidth) {
            button->requestedWidth = needed;
            button->resize(needed, button->getViewHeight());
            button->updateSubLayout();
        }
    }
    // The row centres the pair itself, with the gap between them: centred
    // children of a row are placed edge to edge, whatever their margins.
    const int pairWidth = ok->getViewWidth() + kButtonGap + cancel->getViewWidth();
    // Example: a row 300 wide with two 80-wide buttons gives a pair width of 80 + 15 + 80 = 175
    // and a left margin of 62. A pair wider than the row gets a margin of 0.
    const int left = std::max(0, (row->getViewWidth() - pairWidth) / 2);
    // Clearing the centred alignment makes the row honour the margins set next.
    ok->setAlignment(0);
    cancel->setAlignment(0);
    ok->setMargin(0, kButtonGap, 0, left);
    cancel->setMargin(0, 0, 0, 0);
    centerToParent();
}
