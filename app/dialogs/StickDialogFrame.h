#pragma once
// The frame the stick's two dialogs share: a modal, fixed dialog centred in
// its parent over the dimmed window, with a dark title bar (cog icon and
// caption) and a dark bottom bar for its buttons, and a status line that
// tells progress in black, success in green and errors in red.
#include <SDL_pixels.h>

#include <memory>
#include <string>

#include "toolkit/widgets/GUI_Dialog.h"

class GUI_ButtonFontAwesome;
class GUI_Label;
class GUI_ToolBar;

class StickDialogFrame : public GUI_Dialog {
public:
    static const SDL_Color kStatusGreen;  // 0x008000FF

    // The dialog's title is LSTR("VornStick"); the bar shows `caption`. Size logical.
    StickDialogFrame(GUI_View* parent, const std::string& caption, int width, int height);

    void draw() override;
    // Fills the whole window, whatever the viewport and clip.
    void clearViewport(SDL_Color color);

    static void setStatusLine(GUI_Label* label, const std::string& text, SDL_Color colour);

    // Null until addStatusArea.
    GUI_View* content = nullptr;  // white, under the title bar
    GUI_Label* lstatus = nullptr;  // "Status:"
    GUI_Label* status = nullptr;   // the stick's state

protected:
    // Expires with the dialog: a stick request's completion that finds it
    // expired leaves the closed dialog alone.
    std::weak_ptr<bool> lifeGuard() const { return alive; }

    // The content view with the status line, reading "Connecting...".
    void addStatusArea();
    // The bottom bar, 40 units high; its buttons line up from the right.
    GUI_ToolBar* addBottomBar();
    // A grey icon button of the bottom bar, white glyph, blue while pressed.
    static GUI_ButtonFontAwesome* addBarButton(GUI_ToolBar* bar, unsigned short glyph, int width);

private:
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
