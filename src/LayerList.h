#pragma once
// The layer list of the tool box: one row per design object, newest on
// top, each with its thumbnail, title, thread-colour strip and the lock and
// hidden marks. Choosing a row makes its object the current layer.
//
// PES_AppInit connects the document's layer-row hooks (PESDocumentHooks) to
// this list, so the document and its commands keep the rows in step without
// knowing about widgets.
#include <SDL_rect.h>

#include <functional>

class GUI_List;
class GUI_ListCell;
class GUI_View;
struct SDL_Texture;

extern GUI_List* layerList;
extern bool reverse_layer_list;  // rows shown newest first
extern SDL_Texture* lockTexture;
extern SDL_Rect lockRect;
extern SDL_Texture* viewTexture;
extern SDL_Rect viewRect;

// What the list and the layer edit actions ask of the rest of the editor.
// The shell fills them at start-up; unset ones do nothing.
struct LayerListCallbacks {
    // Closes any open menu and gives the input back.
    std::function<void()> closeMainMenu;
    // The control enable rules, after every selection.
    std::function<void()> updateGUIEnableState;
    // The scalable-text tab loads the current layer.
    std::function<void()> updateScalableFontBox;
};
extern LayerListCallbacks layerListCallbacks;

// Stores the list and points the document's layer-row hooks at it.
void PES_AppInit(GUI_List* list);
// Builds the list under parent at (0, y), 240 units wide and h high; x and w
// are not used.
GUI_List* PES_CreateLayerList(GUI_View* parent, int x, int y, int w, int h);
// The row drawing of the layer list.
void drawListCell(GUI_ListCell* cell);
// The selected row when it lies inside the list and names a layer, else -1.
int PES_SelectedLayerRow();
// Links rows `from` to the last with the pictures already in their
// thumbnail slots (icon, icon size, the object's slot); draws nothing.
void PES_RelinkLayerThumbnails(int from);
// The size, in pixels, at which a row shows a thumbnail pixel for pixel.
void PES_LayerThumbnailBox(int& width, int& height);
// Gives a row the layer-row look: border 1 in 0xA0A0A0FF, colour strip on.
void PES_DecorateLayerRow(GUI_ListCell* cell);
