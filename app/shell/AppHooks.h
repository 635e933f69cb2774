#pragma once
// The one place where the main window takes the engine's and the toolkit's
// calls into the editor: every slot of every hook table (PESDataHooks,
// PESDocumentHooks, PESDataCanvasHooks, PESViewHooks, CSVListHooks,
// TabShellHooks, NetworkHooks and the layer list's callbacks) is filled at
// start-up and emptied at shutdown. Also the reset of the main window's view
// pointers once the view tree is gone.
#include <vector>

// Fills every slot with the application's behaviour. Each one works whether
// or not the widget it reaches exists yet, so this runs before the window is
// built.
void installApplicationHooks();
// Empties every table again: after shutdown the engine calls nothing.
void clearApplicationHooks();

// One slot of one table and whether anything fills it (for the start-up check).
struct ApplicationHookSlot {
    const char* table;
    const char* slot;
    bool filled;
};
// Every slot of every table above, in declaration order.
std::vector<ApplicationHookSlot> applicationHookSlots();

// Nulls every pointer into the deleted view tree (bars, tool box, menus).
void PES_ClearShellViews();
