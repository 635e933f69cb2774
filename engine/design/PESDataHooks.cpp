/*
 * Wraps each editor hook so that engine code can call it at any time; an unset hook, as before
 * start-up or in tests, is skipped silently.
 */
#include "engine/design/PESDataHooks.h"

PESDataHooks pesDataHooks;

void PES_HookRefreshSelectedThumbnail() {
    if (pesDataHooks.refreshSelectedThumbnail) pesDataHooks.refreshSelectedThumbnail();
}

void PES_HookUpdateStatusBar() {
    if (pesDataHooks.updateStatusBar) pesDataHooks.updateStatusBar();
}

void PES_HookStitchCountWarning(int totalStitches) {
    if (pesDataHooks.stitchCountWarning) pesDataHooks.stitchCountWarning(totalStitches);
}

void PES_HookHoopSizeChanged() {
    if (pesDataHooks.hoopSizeChanged) pesDataHooks.hoopSizeChanged();
}

void PES_HookStitchesRefused() {
    if (pesDataHooks.stitchesRefused) pesDataHooks.stitchesRefused();
}
