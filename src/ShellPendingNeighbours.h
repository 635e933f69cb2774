#pragma once
// Calls into the canvas, the layer list and the tool-box tabs, which are
// built beside the shell. Until their code is merged these declarations
// stand in for their headers, with the least definitions that keep the
// window usable.
#include <string>

class GUI_Button;
class GUI_List;
class GUI_SliderHorizontal;
class GUI_View;
class PESData;
struct SDL_Texture;
namespace gui {
class ButtonGroup;
}

#include "LayerList.h"
#include "PESView.h"

// Tool-box tabs.
extern GUI_Button* btnScalableFont;
extern GUI_Button* btnUpdateScalableFont;
extern GUI_Button* btnUpdateScalableFontAll;
void PES_CreateScalableFontBox();
void PES_ShowScalableFontBox();
void PES_HideScalableFontBox();
void PES_ResetScalableFontBox();
void PES_CreateParameterBox();
void PES_ShowParameterBox();
void PES_HideParameterBox();
void PES_CreateCSVBox();
void PES_ShowCSVBox();
void PES_HideCSVBox();
void updatePresetList();
