/*
 * Builds the frame of the stick dialogs in steps: the constructor makes the modal, fixed dialog
 * and its title bar, and a subclass then calls addStatusArea for the white content view with its
 * status line, and addBottomBar and addBarButton for its buttons. setStatusLine is how the
 * subclasses report each step. draw dims the window behind the dialog before painting it.
 */
#include "app/dialogs/StickDialogFrame.h"

#include "engine/core/LocalizedString.h"
#include "toolkit/drawing/GUI_WindowPrimitives.h"
#include "toolkit/widgets/GUI_ButtonFontAwesome.h"
#include "toolkit/widgets/GUI_Label.h"
#include "toolkit/widgets/GUI_MainLoop.h"
#include "toolkit/widgets/GUI_ToolBar.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"
#include "toolkit/widgets/SimpleDialog.h"

namespace {

// Logical units.
constexpr int kTopBarHeight = 44;
constexpr int kBottomBarHeight = 40;
constexpr int kBarSidePadding = 10;
constexpr int kButtonY = 5;
constexpr int kButtonHeight = 25;
constexpr int kButtonMargin = 5;
constexpr int kGlyphSize = 1;  // icon-font size index
constexpr int kCaptionX = 14;
constexpr int kStateX = 70;
constexpr int kStateY = 12;

constexpr unsigned kBarColour = 0x1E2638BB;
constexpr unsigned kPressedColour = 0x2D89F9FF;
constexpr unsigned short kGlyphCog = 0xF013;

}  // namespace

const SDL_Color StickDialogFrame::kStatusGreen{0, 128, 0, 255};

StickDialogFrame::StickDialogFrame(GUI_View* parent, const std::string& caption, int width, int height)
    : GUI_Dialog(parent, LSTR("VornStick").c_str(), 0, 0, width, height) {
    // Clicks outside are swallowed and do not close it: a step may be under way.
    GUI_SetModal(this, true);
    GUI_SetModalAutoClose(false);
    setLayout(GUI_LayoutVertical);
    draggable = false;

    auto* bar = new GUI_ToolBar(this, GUI_ToolBar::TopBar, nullptr, kTopBarHeight);
    bar->setBackgroundColor(sdl_color(kBarColour));
    bar->titleColor = cWhite;
    bar->setPadding(0, kBarSidePadding, 0, kBarSidePadding);
    GUI_Label* label = bar->addLabel(caption, "", GUI_AlignCenterVertical);
    label->setIcon(GUI_ButtonFontAwesome::createTextureFormUnicode(kGlyphCog, nullptr, nullptr, cWhite, kGlyphSize),
                   false);
    label->titleColor = cWhite;
    label->updateSubLayout();
    centerToParent();
}

void StickDialogFrame::addStatusArea() {
    // Added after the title bar, so it sits under it; "Status:" goes at x 14 and the state text at
    // x 70 on the same row, 12 units from the top.
    content = new GUI_View(this, "", 0, 0, -1, -1, cWhite);
    content->draggable = false;
    content->setBorder(0);
    lstatus = new GUI_Label(content, LSTR("Status:").c_str(), kCaptionX, kStateY, 0, 0, cBlack, 0, 0);
    status = new GUI_Label(content, LSTR("Connecting...").c_str(), kStateX, kStateY, 0, 0, cBlack, 0, 0);
}

GUI_ToolBar* StickDialogFrame::addBottomBar() {
    auto* bar = new GUI_ToolBar(this, GUI_ToolBar::BottomBar, nullptr, kBottomBarHeight);
    bar->setBackgroundColor(sdl_color(kBarColour));
    bar->titleColor = cWhite;
    // Aligned to the bottom of the dialog, below the content view.
    bar->setAlignment(GUI_AlignBottom);
    return bar;
}

GUI_ButtonFontAwesome* StickDialogFrame::addBarButton(GUI_ToolBar* bar, unsigned short glyph, int width) {
    auto* button = new GUI_ButtonFontAwesome(bar, glyph, "", 0, kButtonY, width, kButtonHeight, cWhite,
                                             GUI_AlignCenterHorizontal | GUI_AlignCenterVertical, kGlyphSize);
    button->setAlignment(GUI_AlignRight);
    button->normalBackground = cGrey;
    button->pressedBackground = sdl_color(kPressedColour);
    button->setMargin(kButtonMargin, kButtonMargin, kButtonMargin, kButtonMargin);
    return button;
}

void StickDialogFrame::setStatusLine(GUI_Label* label, const std::string& text, SDL_Color colour) {
    // A null label is ignored, so a step can report before the subclass has built its status line;
    // the text goes through LSTR, so callers pass the untranslated key, e.g. "Offline".
    if (label == nullptr) return;
    label->setTitle(LSTR(text));
    label->titleColor = colour;
}

void StickDialogFrame::clearViewport(SDL_Color color) { GUI_ClearViewport(color); }

void StickDialogFrame::draw() {
    // Dims only while shown, filling the whole window before GUI_Dialog::draw paints the dialog
    // over it.
    if (isVisible()) {
        clearViewport(SDL_Color{0, 0, 0, GUI_DimmingAlpha});
    }
    GUI_Dialog::draw();
}
