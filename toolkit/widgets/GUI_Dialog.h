#pragma once
// The base of every dialog and of the tool box: a free-placed light grey
// view whose contents are built one frame after construction by the virtual
// InitDialog, through the user-message queue, so that the most derived
// class's InitDialog runs after its constructor and a first frame can show
// before slow work starts.
#include "toolkit/widgets/GUI_View.h"

class GUI_Dialog : public GUI_View {
public:
    GUI_Dialog* dialogId;  // what the initialisation message is matched against
    void (*closeCallback)(GUI_Dialog*) = nullptr;

    // The callback argument is accepted for the callers and ignored.
    GUI_Dialog(GUI_View* parent, const char* title, int x, int y, int w, int h,
               bool (*callback)(GUI_Dialog*, int, void*) = nullptr);

    GUI_View* close() override;
    bool handleEvents(SDL_Event* event) override;
    // Builds the dialog's widgets; empty here.
    virtual void InitDialog();
    // Centres the dialog in its parent (or the window); the arguments are ignored.
    void setCenter(int x = 0, int y = 0);
};
