#pragma once
// Message boxes go through one seam: a box that the toolkit draws over the
// window with its own interface font (which reads Thai and Japanese), a
// recorder in tests. The system's own box is never used: it could not draw
// those scripts, and it held the whole program until someone clicked.
// Every message is also logged, so a run that nobody watches keeps it.
#include <SDL_messagebox.h>

#include <functional>
#include <string>
#include <vector>

#include "toolkit/widgets/GUI_Dialog.h"

// Shows a box with the buttons (left to right; Return picks the last one)
// and returns the index of the one chosen, or -1 when the box was closed
// without a choice.
using GUI_MessageBoxHandler = int (*)(Uint32 flags, const std::string& title, const std::string& message,
                                      const std::vector<std::string>& buttons);

void GUI_SetMessageBoxHandler(GUI_MessageBoxHandler handler);  // null restores the toolkit's box
// One "OK" button. Returns at once: the box stays over the window until it
// is dismissed, and the caller goes on (a batch run never waits for a click).
void GUI_ShowMessage(Uint32 flags, const std::string& title, const std::string& message);
// Waits for a choice, drawing frames meanwhile (only the box takes input).
// -1 without a window, when the box is closed without a choice, or when the
// program is asked to quit while it waits (the quit then goes on).
int GUI_AskMessage(Uint32 flags, const std::string& title, const std::string& message,
                   const std::vector<std::string>& buttons);

// The box itself: a title strip, the message in lines that fit the window,
// and a row of buttons at the bottom right. Modal while it is open; closing
// it gives the modal role back to the view that had it, when that view is
// still open.
class GUI_MessageDialog : public GUI_Dialog {
public:
    using ChoiceCallback = std::function<void(int index)>;

    GUI_MessageDialog(GUI_View* parent, Uint32 flags, const std::string& title, const std::string& message,
                      const std::vector<std::string>& buttons, ChoiceCallback onChoice);

    // Runs the callback with the index and closes the box (once).
    void choose(int index);
    bool handleEvents(SDL_Event* event) override;
    GUI_View* close() override;

    std::vector<GUI_View*> buttonViews;  // in the order of the button texts
    std::vector<GUI_View*> lineViews;    // the message, one label per line
    bool chosen = false;

private:
    ChoiceCallback onChoice;
    GUI_View* previousModal = nullptr;  // compared with open views, never read through
    bool previousAutoHide = true;
    bool previousAutoClose = true;
};

// Opens a box over the root view without waiting; null without a window.
GUI_MessageDialog* GUI_OpenMessageDialog(Uint32 flags, const std::string& title, const std::string& message,
                                         const std::vector<std::string>& buttons,
                                         GUI_MessageDialog::ChoiceCallback onChoice = nullptr);

// Splits the text into lines no wider than maxWidth physical pixels as
// measure gives them: at line breaks, then between words, and inside a word
// (between characters) only when the word alone is too wide.
std::vector<std::string> GUI_WrapText(const std::string& text, int maxWidth,
                                      const std::function<int(const std::string&)>& measure);
