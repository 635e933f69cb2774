#pragma once
// Adds one line of scalable-font (OXSF) text as a new last layer: the text,
// a font file of the resource folder "OXSF", an effect with its italic and
// border switches and a fill density. The layer carries the glyph paths and
// their stitches only, not the font, size or effect. A floating panel beside
// the tool box that holds the main window's input while it is open; nothing
// in the main window opens it (the scalable-text tab does this work there).
#include <vector>

#include "engine/core/wkFile.h"
#include "toolkit/widgets/gui_Group.h"

class GUI_Dropdown;
class GUI_EditText;
class GUI_List;
namespace gui {
class Button;
class Digit;
class Group;
class Switch;
}  // namespace gui

// The ADD button of the newest dialog (null while none is open).
extern gui::Button* btAddOXSF;

class PES_OXSFTextDialog : public gui::Panel {
public:
    PES_OXSFTextDialog();
    ~PES_OXSFTextDialog() override;

    // The controls, for a window that drives the dialog.
    GUI_EditText* textField = nullptr;
    GUI_List* fontList = nullptr;
    GUI_Dropdown* effectMenu = nullptr;
    gui::Switch* italicSwitch = nullptr;
    gui::Switch* borderSwitch = nullptr;
    gui::Digit* densityStepper = nullptr;

    // The ADD action: builds the layer and closes the dialog.
    void add();

private:
    void listFonts();
    void onEffectChosen(int row);
    void layOut();

    gui::Group* switchGroup = nullptr;
    gui::Button* addTextButton = nullptr;
    std::vector<wkFile> fontFolder;  // the folder's listing, sub-folders included
    std::vector<int> rowPositions;   // the listing position of each row's font file
};
