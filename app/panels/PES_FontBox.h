#pragma once
// The stitch-font panel of the tool box, for a stitch-glyph text layer: the
// text field, the font list with one size list per font, the thread list,
// the alignment, mirror, border and spacing buttons and the emoticon button.
// A main window that hosts it calls PES_CreateFontBox; until then every
// widget below is null, and every operation other code calls tests each
// widget it touches, so without the panel they all do nothing.
#include <vector>

#include "engine/lettering/StitchGlyphFontSizes.h"

class GUI_Button;
class GUI_ButtonFontAwesome;
class GUI_Dropdown;
class GUI_EditText;
class GUI_Label;
class GUI_View;

extern GUI_EditText* text;
extern GUI_Dropdown* ddFontName;
extern GUI_Dropdown* ddFontSize[kStitchGlyphFontCount];  // one size list per font
extern GUI_Label* l;                                     // the separator line
extern GUI_Dropdown* ddColor;
extern GUI_Button* btEmoticon;
extern GUI_Button* btBorder;
extern GUI_ButtonFontAwesome* btAlignLeft;
extern GUI_ButtonFontAwesome* btAlignCenter;
extern GUI_ButtonFontAwesome* btAlignRight;
extern GUI_ButtonFontAwesome* btVerticalFlip;
extern GUI_ButtonFontAwesome* btHorizontalFlip;
extern GUI_ButtonFontAwesome* btExtraLetterSpaceDec;
extern GUI_ButtonFontAwesome* btExtraLetterSpaceInc;
extern GUI_ButtonFontAwesome* btExtraSpaceDec;
extern GUI_ButtonFontAwesome* btExtraSpaceInc;

// Spacing the buttons never step past, design units either way.
constexpr int kExtraSpaceLimit = 50;

// Builds the panel into toolBox; it selects no font and no colour.
void PES_CreateFontBox();
// Enable or disable the editing widgets (not the emoticon and border
// buttons nor the separator).
void PES_FontBoxEnable();
void PES_FontBoxDisable();
// With a font tab only that tab is shown or hidden; otherwise the widgets.
void PES_ShowFontBox();
void PES_HideFontBox();
// Every widget of the panel that exists, for a host's tab to show or hide.
std::vector<GUI_View*> PES_FontBoxWidgets();
// Closes the open menus of the font list, the size lists and the thread list.
void PES_FontBoxCloseMenus();
// The size list of the font chosen in ddFontName; null without one.
GUI_Dropdown* PES_SelectedFontSizeList();
// What a host does right after building its panels: font 0, thread row 10
// and base line 0, each with notification, then the enable rules.
void PES_SelectFontBoxDefaults();
// A new document: the text field reads "Text", font 0 with its first size,
// thread row 10 and base line 0.
void PES_ResetFontBox();
