#pragma once
// The shell's side of the engine's hook tables, and the reset of the main
// window's view pointers once the view tree is gone.

// Points the document's window-title hook at setCurrentOpenFile.
void PES_InstallShellHooks();
// Nulls every pointer into the deleted view tree (bars, tool box, menus).
void PES_ClearShellViews();
