#pragma once
// The scalable-text tab of the tool box: a text field, the OXSF font list,
// the size list, the text-effect and thread-colour drop-downs, the italic and
// border switches, the weight stepper and the spacing buttons. The add
// action turns the controls into a new scalable-stitch layer; the update
// rebuilds the selected one; selecting a layer loads the controls from it.
//
// Free functions over global widgets owned by the view tree: every global is
// null until PES_CreateScalableFontBox has run, and every function checks.
#include <SDL_pixels.h>

#include <functional>
#include <vector>

#include "engine/lettering/ScalableFontTables.h"

class GUI_Dropdown;
class GUI_EditText;
class GUI_List;
class GUI_Path;
class GUI_View;
class PESData;
namespace gui {
class Button;
class Digit;
class Group;
class Switch;
}  // namespace gui

constexpr int kThreadColorCount = 64;     // rows of the colour drop-downs
constexpr int kDefaultColorRow = 1;       // palette index 2

// Thread names and colours of the colour drop-downs: row r is palette index r + 1.
extern const char* color[kThreadColorCount];
extern SDL_Color colors[kThreadColorCount];
// Fills both tables; every panel with a thread drop-down runs it first.
void PES_FillThreadColorTables();
// Text colour of the text field and the colour drop-downs (0x404680FF).
extern const SDL_Color hilightColor;

extern GUI_View* viewScalableTab;
extern GUI_EditText* scalableText;
extern GUI_List* scalableFontList;  // the font list widget; listScalableFontName views it
extern GUI_List* listScalableFontSize;
extern GUI_Dropdown* ddScalableFontEffect;
extern GUI_Dropdown* ddScalableTextColor;
extern gui::Switch* swScalableTextItalic;
extern gui::Switch* swScalableFontBorder;
extern gui::Digit* dgScalableFontWeight;
extern gui::Button* _btExtraLetterSpaceDec;
extern gui::Button* _btExtraLetterSpaceInc;
extern gui::Button* _btExtraSpaceDec;
extern gui::Button* _btExtraSpaceInc;
extern gui::Button* btnUpdateScalableFont;
extern gui::Button* btnScalableFont;  // hidden; its click is the add-text action

// Builds the tab as a page of the tool box.
void PES_CreateScalableFontBox(GUI_View* toolBox);
// The same inside the main window's tool box.
void PES_CreateScalableFontBox();
// The glyph outlines for the current controls (caller owns them); empty for
// an empty text. target gives the fallback size row and receives the arch
// angle and radius the layout used.
std::vector<GUI_Path*> createScalableFontPath(PESData& target);
// Adds the controls' text as a new scalable-stitch layer (the add button's click).
void PES_AddScalableText();
// Rebuilds the selected scalable-font text layer from the controls, its
// settings first changed by `change` when given (the effect panel's
// values). The layer takes the change only with its new stitches: a
// rebuild the design budget refuses, or one that lays out no outline,
// leaves it as it was.
void updateScalableFont(const std::function<void(PESData&)>& change = nullptr);
// Loads the controls from the selected layer.
void PES_UpdateScalableFontBox();
// Back to the defaults (new document).
void PES_ResetScalableFontBox();
void PES_ShowScalableFontBox();
void PES_HideScalableFontBox();
void PES_ScalableFontBoxEnable();
void PES_ScalableFontBoxDisable();
