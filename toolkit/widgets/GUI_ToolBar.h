#pragma once
// The horizontal bar across the full width of its parent, at its top or
// bottom: it lays its children out in a row, paints a background whose
// rounded corners can be limited to the outer edge, and reports clicks on
// the buttons it made by their numeric id.
#include <string>

#include "toolkit/widgets/GUI_View.h"

class GUI_Button;
class GUI_ButtonFontAwesome;
class GUI_EditText;
class GUI_Label;

class GUI_ToolBar : public GUI_View {
public:
    enum Type { TopBar = 1, BottomBar = 2 };
    using Callback = void (*)(GUI_ToolBar* bar, int id, void* data);

    Callback callback;
    int type;

    // Height logical.
    GUI_ToolBar(GUI_View* parent, int type, Callback callback, int height);

    // Every tool-bar button is 32 units high; an icon-only one is square.
    GUI_Button* addButton(const std::string& title, const std::string& iconPath, int id, int align, bool withMargin);
    GUI_Label* addLabel(const std::string& title, const std::string& iconPath, int align);
    GUI_ButtonFontAwesome* addAwesomeButton(const std::string& title, int glyph, int align);
    GUI_EditText* addEditText(const std::string& title, int x, int y, int w, int h, int id, int unused = 0,
                              bool unusedFlag = false);
    void clear(GUI_Rect* rect = nullptr) override;
};
