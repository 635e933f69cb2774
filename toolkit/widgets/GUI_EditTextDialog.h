#pragma once
// A one-line text-entry dialog with "OK" and "Cancel" that hands the entered
// text to a callback.
#include <string>

#include "toolkit/widgets/GUI_Dialog.h"

class GUI_EditText;

class GUI_EditTextDialog : public GUI_Dialog {
public:
    using Callback = void (*)(GUI_EditTextDialog*, std::string);

    GUI_EditText* editText = nullptr;
    Callback callback;

    // A non-empty caption is shown above the field: it says what to type.
    GUI_EditTextDialog(GUI_View* parent, std::string text, int x, int y, int w, int h, Callback callback,
                       const std::string& caption = "");
};
