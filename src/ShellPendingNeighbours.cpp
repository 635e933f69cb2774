// Stand-ins for the canvas, the layer list and the tool-box tabs until
// their code is merged: an empty canvas view, a plain list of layer rows
// and empty tabs.
#include "ShellPendingNeighbours.h"

#include "GUI_List.h"
#include "GUI_View.h"
#include "PES/PESData.h"

GUI_Button* btnScalableFont = nullptr;
GUI_Button* btnUpdateScalableFont = nullptr;
GUI_Button* btnUpdateScalableFontAll = nullptr;

void PES_CreateScalableFontBox() {}
void PES_ShowScalableFontBox() {}
void PES_HideScalableFontBox() {}
void PES_ResetScalableFontBox() {}
void PES_CreateParameterBox() {}
void PES_ShowParameterBox() {}
void PES_HideParameterBox() {}
void PES_CreateCSVBox() {}
void PES_ShowCSVBox() {}
void PES_HideCSVBox() {}
void updatePresetList() {}
