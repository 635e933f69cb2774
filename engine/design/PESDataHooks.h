#pragma once

// The calls a design object makes into the editor. The engine has no window:
// the application fills this table at start-up, and until then (and in
// tests and tools) every hook does nothing.

#include <functional>

struct PESDataHooks {
    // Re-renders the thumbnail of the layer list's selected row.
    std::function<void()> refreshSelectedThumbnail;
    // Refreshes the status bar's design summary (size and stitch count).
    std::function<void()> updateStatusBar;
    // Warns that the design holds very many stitches (a message box).
    std::function<void(int totalStitches)> stitchCountWarning;
    // Refits the canvas after the hoop size changed.
    std::function<void()> hoopSizeChanged;
    // Tells the user that a layer keeps its stitches: the new ones would
    // take the design past what one design may cost (a message box).
    std::function<void()> stitchesRefused;
};

// The table the application fills.
extern PESDataHooks pesDataHooks;

// Callers go through these: an unset hook is skipped.
void PES_HookRefreshSelectedThumbnail();
void PES_HookUpdateStatusBar();
void PES_HookStitchCountWarning(int totalStitches);
void PES_HookHoopSizeChanged();
void PES_HookStitchesRefused();
