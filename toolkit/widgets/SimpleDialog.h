#pragma once
// A dialog whose children stack vertically, with builders that append rows
// (tool bars, labels, buttons, a text field, separators, a plain row) and an
// optional dimming of the whole window behind it.
#include <string>

#include "toolkit/widgets/GUI_Dialog.h"

class GUI_Button;
class GUI_ButtonFontAwesome;
class GUI_EditText;
class GUI_Label;
class GUI_ToolBar;

// The window behind an open dialog is dimmed with black at this alpha.
constexpr Uint8 GUI_DimmingAlpha = 107;

class SimpleDialog : public GUI_Dialog {
public:
    bool isClearViewport = false;
    int rowSpacing = 0;  // physical
    bool isCustomLayout = false;

    SimpleDialog(GUI_View* parent, int x, int y, int w, int h);

    void setClearViewport(bool on) { isClearViewport = on; }
    // Fills the whole window, whatever the viewport and clip.
    void clearViewport(SDL_Color color);
    void setRowSpacing(int n);
    void customLayout() { isCustomLayout = true; }

    GUI_ToolBar* addToolBar(int height);
    GUI_ToolBar* addToolBarBottom(int height);
    GUI_Label* addLabel(const std::string& text, SDL_Color color, int align);
    GUI_Label* addLabel(const std::string& text, unsigned short glyph, SDL_Color color, int align);
    GUI_Button* addButton(const std::string& text, int align);
    GUI_Button* addButton(unsigned short glyph, int align);
    GUI_Button* addButton(unsigned short glyph, const std::string& text, int align);
    GUI_ButtonFontAwesome* addButtonFA(unsigned short glyph, const std::string& text, int align);
    GUI_EditText* addEditText(int width, int align);
    void addVerticalSpace(int n);
    GUI_Label* addSeparator(SDL_Color color);
    GUI_View* addHorizontalLayout(int width, int align);

    void draw() override;

protected:
    void sideMargin(GUI_View* view, int align);
};
