#pragma once
// The shape panel of the tool box: the kind (line, triangle, rectangle,
// their satin forms, circle or ellipse), width and height in centimetres,
// line width and density. "Create" adds a shape layer from these values,
// "Replace" rebuilds the selected shape layer from them; the thread comes
// from the stitch-font panel's thread list and the bend from the effect
// panel. A main window that hosts it calls PES_CreateShapeBox and shows,
// hides and enables the widgets with its shape tab; until then every global
// below is null.
#include <vector>

class GUI_Button;
class GUI_ButtonFontAwesome;
class GUI_Dropdown;
class GUI_EditText;
class GUI_Label;
class GUI_Slider;
class GUI_View;

extern GUI_Dropdown* ddShape;
extern GUI_EditText* tbshapeWidth;
extern GUI_EditText* tbshapeHeight;
extern GUI_Slider* sliderShapeWidth;
extern GUI_Slider* sliderShapeHeight;
extern GUI_EditText* tblineWidth;
extern GUI_EditText* tbDensity;
extern GUI_ButtonFontAwesome* btLineWidthDec;
extern GUI_ButtonFontAwesome* btLineWidthInc;
extern GUI_ButtonFontAwesome* btDensityDec;
extern GUI_ButtonFontAwesome* btDensityInc;
extern GUI_Button* shapeEditButton;
extern GUI_Button* shapeCreateButton;

// Shape sizes the sliders cover, centimetres.
constexpr float kShapeSizeMin = 1.0f;
constexpr float kShapeSizeMax = 20.0f;

// Builds the widgets into toolBox, all hidden; the kind and the four
// fields start disabled.
void PES_CreateShapeBox();
// Every widget of the panel that exists, for the host's tab to show or hide.
std::vector<GUI_View*> PES_ShapeBoxWidgets();
// Closes the kind list's open menu.
void PES_ShapeBoxCloseMenus();
// A new document: the first kind, 5 x 5 cm, line width 0.2, density 0.4.
void PES_ResetShapeBox();
