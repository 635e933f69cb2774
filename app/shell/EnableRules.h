#pragma once
// Which controls of the main window are usable: the editing widgets for the
// selected layer's kind, the layer toolbar for the selected row, the layer
// limit, the simulator, and the main window's input while a dialog is open.

// The general pass; run after every change of the layers or the selection.
void updateGUIEnableState();
// The layer toolbar's buttons; nothing before the tool box exists.
void PES_ToolbarUpdateUI();
// The two main-menu rows that depend on the document (the menu must exist).
void PES_MainMenuUpdateUI();
// A new main window gets the first-pass work of the rules again.
void PES_ResetEnableRules();
// Input of the top bar, the canvas, the tool box and the zoom slider.
void PES_EnableInputEvent(bool enable);
