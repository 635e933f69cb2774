#pragma once
// The tool box at the right edge: the three tabs, the "Layers" label with
// its tag button, the layer list and the layer toolbar. It slides out of
// the window and back when showPanel flips.
class GUI_ButtonFontAwesome;
class GUI_Dialog;
class GUI_Label;
class GUI_List;
class GUI_ToolBar;
class GUI_View;
namespace gui {
class Button;
class TexturedButton;
}

constexpr int kToolBoxWidth = 240;          // logical units
constexpr int kLayerToolbarHeight = 30;     // logical units
constexpr int kToolBoxSlideSpeed = 1500;    // pixels per second
constexpr int kLayerListMinHeight = 64;     // logical units

extern GUI_View* toolBox;  // a GUI_Dialog; defined with the application state
extern GUI_View* toolBoxLeft;  // optional second panel: never built
extern gui::TexturedButton* scalableFontTab;
extern gui::TexturedButton* parameterTab;
extern gui::TexturedButton* CSVTab;
extern gui::Button* fontTab;  // optional panels' tabs: never built
extern gui::Button* shapeTab;
extern gui::Button* svgTab;
extern GUI_Label* layerLabel;
extern GUI_ToolBar* layerToolbar;
extern GUI_ButtonFontAwesome* btLayerBack;
extern GUI_ButtonFontAwesome* btLayerFront;
extern GUI_ButtonFontAwesome* btLayerMerge;
extern GUI_ButtonFontAwesome* btlayerTextButton;
extern GUI_ButtonFontAwesome* btDuplicateLayer;
extern GUI_ButtonFontAwesome* btDelLayer;

void PES_CreateToolBox();
void PES_CreateToolbar();
void PES_CreateTopToolbar();
// One frame of the slide towards showPanel's side, `frameMs` long.
// Moves the "Layers" label, and the top of the layer list with it, to its
// first position or, when the shown tab page reaches further down, just
// below that page, so that every control of the page can be reached.
void PES_PlaceLayersBelowPage();
void PES_SlideToolBox(int frameMs);
