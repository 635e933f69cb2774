#pragma once
// The layer list of the tool box: one row per design object, newest on
// top, each with its thumbnail, title, thread-colour strip and the lock and
// hidden marks. Choosing a row makes its object the current layer.
//
// The document keeps the rows in step through its layer-row hooks
// (PESDocumentHooks), which installApplicationHooks points at the row
// operations below, so the document and its commands know no widgets.
#include <SDL_pixels.h>
#include <SDL_rect.h>

#include <functional>
#include <string>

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

// Stores the list as the main window's layer list.
void PES_AppInit(GUI_List* list);

// The row operations behind the document's layer-row hooks; each does
// nothing (or answers -1) without a list or for a row outside it.
int PES_LayerListSelectedRow();
// Selects a row (-1: none) and runs the list's selection action.
void PES_LayerListSelectRow(int row);
// Inserts a decorated row.
void PES_LayerListInsertRow(int row, const std::string& title);
void PES_LayerListDeleteRow(int row);
void PES_LayerListDeleteAllRows();
// Draws object row's thumbnail into its row.
void PES_LayerListRenderRow(int row);
// After row `from` was deleted: the rows from there on show their own objects.
void PES_LayerListRelinkThumbnails(int from);
int PES_LayerListRowCount();
void PES_LayerListSetRowColor(int row, SDL_Color colour);
// Draws the selected row's object into its row again and redraws the canvas
// (which shows the layers from these thumbnails).
void PES_LayerListRefreshSelectedRow();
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
