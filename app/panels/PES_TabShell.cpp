/*
 * Forwards the tabs' requests to the main window through one function-local hook table; while a
 * slot is empty, the call does nothing.
 */
#include "app/panels/PES_TabShell.h"

TabShellHooks& tabShellHooks() {
    static TabShellHooks hooks;
    return hooks;
}

void PES_TabEnableInput(bool enabled) {
    if (tabShellHooks().enableInput) tabShellHooks().enableInput(enabled);
}

void PES_TabZoomToFitHoop() {
    if (tabShellHooks().zoomToFitHoop) tabShellHooks().zoomToFitHoop();
}
