// Stand-ins for the canvas, the layer list and the tool-box tabs until
// their code is merged: an empty canvas view, a plain list of layer rows
// and empty tabs.
#include "ShellPendingNeighbours.h"

#include "GUI_List.h"
#include "GUI_View.h"
#include "PES/PESData.h"

GUI_SliderHorizontal* slider = nullptr;
gui::ButtonGroup* simulatorBTgroup = nullptr;
GUI_List* layerList = nullptr;
bool reverse_layer_list = true;
GUI_Button* btnScalableFont = nullptr;
GUI_Button* btnUpdateScalableFont = nullptr;
GUI_Button* btnUpdateScalableFontAll = nullptr;

GUI_View* PES_CreatePESView(GUI_View* parent) {
    return GUI_View::createView(parent, "PESView", 0, 0, 0, 0);
}
void PESViewZoomToFitHoopSize(GUI_View*) {}
bool PES_SaveHoopPicture(PESData&, const std::string&, int, int, SDL_Texture*, bool) { return false; }
void PES_RenderLayerThumbnail(int) {}
GUI_List* PES_CreateLayerList(GUI_View* parent, int x, int y, int w, int h) {
    layerList = new GUI_List(parent, nullptr, 0, x, y, w, h, 48, false, nullptr, 0);
    return layerList;
}
void PES_AppInit(GUI_List*) {}
void pasteLayer() {}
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
