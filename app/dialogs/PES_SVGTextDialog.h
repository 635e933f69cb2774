#pragma once
// A line of text in a TrueType font of the resource folder's "TTF_Font"
// folder turned into a vector object of glyph outlines, optionally bent by
// a text effect. In add mode the object is inserted after the selected
// layer with no stitches (stroke and fill come from the SVG panel); in edit
// mode the selected TrueType text object gets the new outlines at its old
// height and centre and is sewn again with its own settings. Neither makes
// an undo entry. The window takes no input while the dialog is open.
#include <string>
#include <vector>

#include "toolkit/widgets/gui_Group.h"

class GUI_Dropdown;
class GUI_EditText;
class GUI_List;
namespace gui {
class Button;
}

class PES_SVGTextDialog : public gui::Panel {
public:
    static constexpr int kMaxFonts = 256;
    static constexpr int kMaxNameLength = 23;  // bytes of a listed font name
    static constexpr int kEffectRows = 19;
    static constexpr int kFontPixelSize = 450;  // outline size the text is shaped at

    // The effect menu's rows ("---" rows are separators).
    static const char* baseline[kEffectRows];

    explicit PES_SVGTextDialog(bool edit);
    ~PES_SVGTextDialog() override;

    // The ADD button's action; public so that the window and tests can press it.
    void add();

    // The folder the fonts are listed from: the resource folder's
    // "TTF_Font", or the data folder's when the former does not exist.
    static std::string fontFolder();

    GUI_EditText* textField = nullptr;
    GUI_List* fontList = nullptr;
    GUI_Dropdown* effectMenu = nullptr;
    GUI_View* preview = nullptr;

private:
    bool editMode;
    std::vector<std::string> fontPaths;
};

// The ADD button of the newest dialog.
extern gui::Button* btAdd;
