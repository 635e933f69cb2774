#pragma once
// The stroke and fill controls of vector layers (imported outlines and
// TrueType text): thirteen widgets placed straight into the tool box, shown
// and hidden as one group. Every choice regenerates the current layer's
// stitches at once, without an undo entry.
//
// A main window that wants the panel calls PES_CreateSVGBox once after the
// tool box exists. Until then every widget global is null, and every
// function here that other code calls does nothing.
#include "engine/design/PESDataParameter.h"

class GUI_Button;
class GUI_Dropdown;
class GUI_Label;
class GUI_Switch;
namespace gui {
class Digit;
}

extern GUI_Button* ttfButton;
extern GUI_Dropdown* ddStroke;
extern GUI_Dropdown* ddStrokeColor;
extern gui::Digit* dgStrokeRunPitch;
extern gui::Digit* dgStrokeWidth;
extern gui::Digit* dgStrokeDensity;
extern gui::Digit* dgStrokeRunningInset;
extern GUI_Dropdown* ddJoinType;
extern GUI_Dropdown* ddFill;
extern GUI_Dropdown* ddFillColor;
extern GUI_Dropdown* ddFillPreset;
extern GUI_Label* lbAutoBranch;
extern GUI_Switch* swAutoBranch;

// Rows of the menus (the fill menu offers the first seven of eight).
constexpr int kStrokeRows = 11;
constexpr int kFillRows = 8;
constexpr int kFillMenuRows = 7;
constexpr int kJoinTypeRows = 3;
constexpr int kFillPresetRows = 16;
extern const char* stroke[kStrokeRows];
extern const char* fillmenu[kFillRows];
extern const char* joinType[kJoinTypeRows];
extern const char* fillPreset[kFillPresetRows];

// Builds the widgets into toolBox, hidden; switches auto-branching on.
void PES_CreateSVGBox();
void PES_ShowSVGBox();
void PES_HideSVGBox();
// Sews the stroke of layer `layer` again (one block per path) and redraws its row.
void ApplyStroke(int layer);

// What the rest of the window does with the panel; each does nothing for
// a widget that does not exist.
// The layer list selected a vector object: the widgets take its settings
// without notifying, so nothing is sewn again.
void PES_LoadSVGBox(const PESDataTypes::Parameter& p);
// No layer is selected.
void PES_SVGBoxDisable();
// Closes the open menus of the stroke and fill drop-downs.
void PES_SVGBoxCloseMenus();
