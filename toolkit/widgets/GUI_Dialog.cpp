/*
 * The constructor posts GUI_EventInitDialog carrying this pointer, and handleEvents matches that
 * message against dialogId before calling the virtual InitDialog, so a derived override runs after
 * construction has finished. close runs the optional closeCallback before the base close.
 */
#include "toolkit/widgets/GUI_Dialog.h"

#include "toolkit/widgets/GUI_MainLoop.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"

namespace {
constexpr unsigned int kDialogBackground = 0xE3E3E3FF;
}  // namespace

GUI_Dialog::GUI_Dialog(GUI_View* parent, const char* title, int x, int y, int w, int h,
                       bool (*)(GUI_Dialog*, int, void*))
    : GUI_View(parent, title, x, y, w, h, cWhite), dialogId(this) {
    setAlignment(GUI_AlignFree);
    setBackgroundColor(sdl_color(kDialogBackground));
    borderColor = cBlack;
    setBorder(0);
    GUI_PostMessage(GUI_EventInitDialog, 0, 0, this, nullptr);
}

GUI_View* GUI_Dialog::close() {
    if (closeCallback != nullptr) {
        closeCallback(this);
    }
    return GUI_View::close();
}

bool GUI_Dialog::handleEvents(SDL_Event* event) {
    if (event->type == GUI_EventInitDialog) {
        // Compared, never read through: the message may name a deleted dialog.
        if (event->user.data1 != static_cast<void*>(dialogId)) {
            return false;
        }
        InitDialog();
        return true;
    }
    return GUI_View::handleEvents(event);
}

void GUI_Dialog::InitDialog() {}

void GUI_Dialog::setCenter(int, int) {
    const int parentWidth = parent != nullptr ? parent->area.w : GUI_windowWidth * GUI_scale;
    const int parentHeight = parent != nullptr ? parent->area.h : GUI_windowHeight * GUI_scale;
    // move takes offsets, so the current position is subtracted: a parent width of 800, dialog
    // width 300 and x 100 give (800 - 300) / 2 - 100 = 150, ending at x 250.
    move((parentWidth - area.w) / 2 - position.x, (parentHeight - area.h) / 2 - position.y);
}
