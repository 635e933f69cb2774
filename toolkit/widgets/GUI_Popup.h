#pragma once
// The older modal panel: a title strip, a message area and a button strip
// with one "OK" button, centred in its parent. A click outside closes it.
#include "toolkit/widgets/GUI_View.h"

class GUI_Label;

class GUI_Popup : public GUI_View {
public:
    using Callback = bool (*)(GUI_Popup* popup, int buttonId, void* data);

    GUI_Label* titleLabel = nullptr;
    GUI_Label* messageLabel = nullptr;
    Callback callback;

    GUI_Popup(GUI_View* parent, const char* title, int x, int y, int w, int h, Callback callback);
};

// A 320 x 240 popup showing a message.
class GUI_MessageBox_OLD : public GUI_Popup {
public:
    GUI_MessageBox_OLD(GUI_View* parent, const char* title, const char* message);
};
