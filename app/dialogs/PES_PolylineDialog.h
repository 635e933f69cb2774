#pragma once
// The outline paths of one vector object: a list with a row per path and a
// preview of the chosen path's fill mesh, zoomed by two buttons and panned
// by dragging. The editing buttons are laid out but do nothing yet. A modal
// floating panel beside the tool box; it changes nothing in the document.
#include "toolkit/widgets/gui_Group.h"

class GUI_List;
class GUI_ListCell;
class PESData;

// The path list of the newest dialog (null while none is open).
extern GUI_List* polyList;
// The preview's zoom; every new dialog starts at 1.
extern float zoomScale;

// The path list's row painter.
void drawPolyListCell(GUI_ListCell* cell);

class PES_PolylineDialog : public gui::Panel {
public:
    // The preview's pan, in the pointer's physical pixels.
    int panX = 0;
    int panY = 0;

    explicit PES_PolylineDialog(PESData* object);
    ~PES_PolylineDialog() override;

    GUI_View* preview = nullptr;

    // The zoom never reaches 0, where the preview could not be drawn.
    static constexpr float kMinimumZoom = 0.1f;
    static constexpr float kZoomStep = 0.1f;

private:
    GUI_List* pathList = nullptr;
    bool isPanning = false;
};
