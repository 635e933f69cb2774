/*
 * Builds dialogs whose rows stack in a column: the constructor sets the vertical layout and each
 * add method creates one child of this dialog, so rows appear in call order. The builders share a
 * pattern: create the widget at row height, give text some side padding, set a side margin from
 * the alignment, then set the alignment. addVerticalSpace works on the last child added, so it
 * must follow the row it spaces. draw can dim the whole window before the normal view drawing.
 */
#include "toolkit/widgets/SimpleDialog.h"

#include "toolkit/drawing/GUI_WindowPrimitives.h"
#include "toolkit/widgets/GUI_Button.h"
#include "toolkit/widgets/GUI_ButtonFontAwesome.h"
#include "toolkit/widgets/GUI_EditText.h"
#include "toolkit/widgets/GUI_Label.h"
#include "toolkit/widgets/GUI_ToolBar.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"

namespace {
constexpr int kRowHeight = 32;   // logical
constexpr int kSide = 5;         // logical side margin and padding
constexpr int kGlyphSize = 1;    // icon-font size index
constexpr int kFAWidth = 45;     // logical
constexpr int kFAHeight = 28;    // logical
constexpr int kSeparatorHeight = 2;  // logical

// A white icon texture from the icon font at size index kGlyphSize; callers set iconColor
// separately.
SDL_Texture* whiteGlyph(unsigned short glyph) {
    return GUI_ButtonFontAwesome::createTextureFormUnicode(glyph, nullptr, nullptr, cWhite, kGlyphSize);
}
}  // namespace

SimpleDialog::SimpleDialog(GUI_View* parent, int x, int y, int w, int h) : GUI_Dialog(parent, "", x, y, w, h) {
    setLayout(GUI_LayoutVertical);
}

void SimpleDialog::clearViewport(SDL_Color color) { GUI_ClearViewport(color); }

// n is logical and stored already scaled, so later changes to GUI_scale don't reach it.
void SimpleDialog::setRowSpacing(int n) { rowSpacing = n * GUI_scale; }

// setMargin takes top, right, bottom, left, the order of margin[] that addVerticalSpace passes
// back, so right-aligned views keep kSide from the right edge and all others from the left.
void SimpleDialog::sideMargin(GUI_View* view, int align) {
    if (align & GUI_AlignRight) {
        view->setMargin(0, kSide, 0, 0);
    } else {
        view->setMargin(0, 0, 0, kSide);
    }
}

GUI_ToolBar* SimpleDialog::addToolBar(int height) {
    auto* bar = new GUI_ToolBar(this, GUI_ToolBar::TopBar, nullptr, height);
    bar->cornerRadius = cornerRadius;
    bar->setAlignment(0);
    return bar;
}

GUI_ToolBar* SimpleDialog::addToolBarBottom(int height) {
    auto* bar = new GUI_ToolBar(this, GUI_ToolBar::BottomBar, nullptr, height);
    bar->cornerRadius = cornerRadius;
    bar->setAlignment(GUI_AlignBottom);
    return bar;
}

GUI_Label* SimpleDialog::addLabel(const std::string& text, SDL_Color color, int align) {
    // Width -1 makes the label fill the row, so even an empty label spans it; the label's own text
    // alignment always includes vertical centring.
    auto* label = new GUI_Label(this, text.c_str(), 0, 0, -1, kRowHeight, color, align | GUI_AlignCenterVertical, 0);
    label->backgroundColor = cClear;
    label->setLayout(GUI_LayoutVertical);
    if (!text.empty()) {
        label->setPadding(0, kSide, 0, kSide);
    }
    sideMargin(label, align);
    label->setAlignment(align);
    return label;
}

// The text itself is black; the color argument tints the icon, and glyph 0 adds no icon.
GUI_Label* SimpleDialog::addLabel(const std::string& text, unsigned short glyph, SDL_Color color, int align) {
    GUI_Label* label = addLabel(text, cBlack, align);
    if (glyph != 0) {
        label->setIcon(whiteGlyph(glyph), false);
        label->iconColor = color;
    }
    return label;
}

GUI_Button* SimpleDialog::addButton(const std::string& text, int align) {
    // Without text the button is square at row height; with text its width request is 0, which the
    // layout treats as fitting.
    auto* button = new GUI_Button(this, text.c_str(), 0, 0, text.empty() ? kRowHeight : 0, kRowHeight, cBlack,
                                  GUI_AlignCenterVertical, 0, [](GUI_Button*) {});
    button->backgroundColor = sdl_color(0);
    if (!text.empty()) {
        button->setPadding(0, kSide, 0, kSide);
    }
    sideMargin(button, align);
    button->setAlignment(align);
    return button;
}

GUI_Button* SimpleDialog::addButton(unsigned short glyph, int align) {
    // This overload tests the dialog's title, not any button text: in a titled dialog the icon
    // button fits and gets padding, otherwise it is square.
    auto* button = new GUI_Button(this, "", 0, 0, title.empty() ? kRowHeight : 0, kRowHeight, cBlack,
                                  GUI_AlignCenterHorizontal | GUI_AlignCenterVertical, 0, [](GUI_Button*) {});
    button->backgroundColor = sdl_color(0);
    if (!title.empty()) {
        button->setPadding(0, kSide, 0, kSide);
    }
    sideMargin(button, align);
    button->setIcon(whiteGlyph(glyph), false);
    button->iconColor = cBlack;
    button->setAlignment(align);
    return button;
}

GUI_Button* SimpleDialog::addButton(unsigned short glyph, const std::string& text, int align) {
    auto* button = new GUI_Button(this, text.c_str(), 0, 0, text.empty() ? kRowHeight : 0, kRowHeight, cBlack,
                                  GUI_AlignCenterHorizontal | GUI_AlignCenterVertical, 0, [](GUI_Button*) {});
    button->backgroundColor = sdl_color(0);
    button->setLayout(GUI_LayoutVertical);
    if (!text.empty()) {
        button->setPadding(0, kSide, 0, kSide);
    }
    sideMargin(button, align);
    button->setIcon(whiteGlyph(glyph), false);
    // Unlike the icon-only button, this icon takes the dialog's titleColor.
    button->iconColor = titleColor;
    button->setAlignment(align);
    return button;
}

GUI_ButtonFontAwesome* SimpleDialog::addButtonFA(unsigned short glyph, const std::string& text, int align) {
    // Fixed 45 by 28 logical size, independent of the text.
    auto* button = new GUI_ButtonFontAwesome(this, glyph, text.c_str(), 0, 0, kFAWidth, kFAHeight, cBlack,
                                             GUI_AlignCenterHorizontal | GUI_AlignCenterVertical, 2,
                                             [](GUI_ButtonFontAwesome*) {});
    button->setLayout(GUI_LayoutVertical);
    if (!text.empty()) {
        button->setPadding(0, kSide, 0, kSide);
    }
    sideMargin(button, align);
    button->setAlignment(align);
    return button;
}

GUI_EditText* SimpleDialog::addEditText(int width, int align) {
    // The field starts with the dialog's title as its text.
    auto* field = new GUI_EditText(this, title.c_str(), 0, 0, width, kRowHeight, cBlack, GUI_AlignCenterVertical, 0);
    field->setAlignment(align);
    sideMargin(field, align);
    // A filling field gets kSide on both sides and its alignment is replaced by horizontal
    // centring, whatever align was passed.
    if (width == -1) {
        field->setMargin(0, kSide, 0, kSide);
        field->setAlignment(GUI_AlignCenterHorizontal);
    }
    return field;
}

void SimpleDialog::addVerticalSpace(int n) {
    // With no child there is nothing to space; n is added to the last child's bottom margin in
    // logical units, so it is scaled when laid out.
    if (children.empty()) {
        return;
    }
    GUI_View* last = children.back();
    last->setMargin(last->margin[0], last->margin[1], last->margin[2] + n, last->margin[3]);
}

GUI_Label* SimpleDialog::addSeparator(SDL_Color) {
    // A full-width line kSeparatorHeight high, always grey.
    auto* separator = new GUI_Label(this, "", 0, 0, -1, kSeparatorHeight, cClear, GUI_AlignCenterVertical, 1);
    separator->backgroundColor = cGrey;
    separator->setMargin(0, kSide, 0, kSide);
    separator->setAlignment(GUI_AlignCenterHorizontal);
    separator->updateSubLayout();
    return separator;
}

GUI_View* SimpleDialog::addHorizontalLayout(int width, int align) {
    auto* row = new GUI_View(this, "", 0, 0, width, kRowHeight, cBlack);
    row->setAlignment(align);
    // Any non-zero align, not only right alignment, puts the margin on the right; a filling row
    // then gets both margins and horizontal centring.
    if (align != 0) {
        row->setMargin(0, kSide, 0, 0);
    } else {
        row->setMargin(0, 0, 0, kSide);
    }
    if (width == -1) {
        row->setMargin(0, kSide, 0, kSide);
        row->setAlignment(GUI_AlignCenterHorizontal);
    }
    row->updateSubLayout();
    return row;
}

void SimpleDialog::draw() {
    // Dimming comes first so the dialog paints over it, and only while the dialog is visible and
    // dimming is on.
    if (isVisible() && isClearViewport) {
        clearViewport(SDL_Color{0, 0, 0, GUI_DimmingAlpha});
    }
    GUI_View::draw();
}
