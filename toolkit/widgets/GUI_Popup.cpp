/*
 * Builds the older modal panel. The popup makes itself modal with auto hide and close, stacks a
 * title strip, a message label and a button strip vertically, and centres itself in its parent.
 * The single OK button hands control to the popup's callback, or closes the popup when there is
 * none. GUI_MessageBox_OLD is a fixed-size popup whose message label shows the given text.
 */
#include "toolkit/widgets/GUI_Popup.h"

#include "engine/core/GUI_Log.h"
#include "toolkit/widgets/GUI_Button.h"
#include "toolkit/widgets/GUI_Label.h"
#include "toolkit/widgets/GUI_MainLoop.h"

namespace {
constexpr unsigned int kStripColour = 0x80FFFF30;
constexpr unsigned int kButtonColour = 0x80FFFFC0;
constexpr int kTitleHeight = 36;   // logical
constexpr int kStripHeight = 50;   // logical
constexpr int kMessageWidth = 320, kMessageHeight = 240;  // logical
}  // namespace

GUI_Popup::GUI_Popup(GUI_View* parent, const char* title, int x, int y, int w, int h, Callback done)
    : GUI_View(parent, title, x, y, w, h, cWhite), callback(done) {
    GUI_SetModal(this, true);
    setLayout(GUI_LayoutVertical);
    titleLabel = new GUI_Label(this, title, 0, 0, -1, kTitleHeight, cBlack,
                               GUI_AlignCenterHorizontal | GUI_AlignCenterVertical, 1);
    titleLabel->setAlignment(0);
    titleLabel->setBackgroundColor(sdl_color(kStripColour));
    // Placeholder text; GUI_MessageBox_OLD replaces it with the message.
    messageLabel = new GUI_Label(this, "Message", 0, 0, -1, -1, cBlack,
                                 GUI_AlignCenterHorizontal | GUI_AlignCenterVertical, 1);
    messageLabel->setAlignment(0);
    messageLabel->setBackgroundColor(cWhite);
    auto* strip = new GUI_Label(this, "", 0, 0, -1, kStripHeight, cBlack,
                                GUI_AlignCenterHorizontal | GUI_AlignCenterVertical, 1);
    strip->setAlignment(GUI_AlignBottom);
    strip->setBackgroundColor(sdl_color(kStripColour));
    strip->setLayout(GUI_LayoutHorizontal);
    // The button sits inside the strip, which sits inside the popup; the click handler depends on
    // that nesting to reach the popup.
    auto* ok = new GUI_Button(strip, "OK", 0, 0, 80, 32, cBlack, GUI_AlignCenterHorizontal | GUI_AlignCenterVertical,
                              1, [](GUI_Button* button) {
                                  button->tag = 0;
                                  log(GUI_LOGLEVEL_NOTICE, "", "Button: %i", button->tag);
                                  // Valid only while the button's grandparent is the popup; moving
                                  // the button out of the strip breaks this cast.
                                  auto* popup = static_cast<GUI_Popup*>(button->parent->parent);
                                  // The callback gets button id 0 and no data, and decides itself
                                  // whether to close; its returned bool is ignored.
                                  if (popup->callback != nullptr) {
                                      popup->callback(popup, 0, nullptr);
                                  } else {
                                      popup->close();
                                  }
                              });
    ok->setAlignment(GUI_AlignCenterHorizontal | GUI_AlignCenterVertical);
    ok->setBorder(1);
    ok->cornerRadius = 10;
    ok->setBackgroundColor(sdl_color(kButtonColour));
    centerToParent();
}

GUI_MessageBox_OLD::GUI_MessageBox_OLD(GUI_View* parent, const char* title, const char* message)
    : GUI_Popup(parent, title, 0, 0, kMessageWidth, kMessageHeight, nullptr) {
    messageLabel->setTitle(message, -1);
}
