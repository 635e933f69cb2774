/*
 * Holds the canvas display switches in file-scope variables, so every PESData object reads and
 * writes the same state and a change made through one object shows through all of them. The
 * display mode is clamped on the way in, while the other switches store any bool as given.
 */
#include <algorithm>

#include "engine/design/PESData.h"

namespace {

constexpr int kLastDisplayMode = 2;  // underlay

// The start-up look of the canvas: normal threads, grid and rulers shown.
int displayMode = 0;
bool showJump = false;
bool showGrid = true;
bool showRulers = true;
bool showDesignCenter = false;

}  // namespace

// Clamps to 0..kLastDisplayMode, so -3 stores 0 and 5 stores 2.
void PESData::setDisplayMode(int mode) { displayMode = std::max(0, std::min(kLastDisplayMode, mode)); }
int PESData::getDisplayMode() { return displayMode; }
void PESData::setShowJump(bool show) { showJump = show; }
bool PESData::isShowJump() { return showJump; }
void PESData::setShowGrid(bool show) { showGrid = show; }
bool PESData::isShowGrid() { return showGrid; }
void PESData::setShowRulers(bool show) { showRulers = show; }
bool PESData::isShowRulers() { return showRulers; }
void PESData::setShowDesignCenter(bool show) { showDesignCenter = show; }
bool PESData::isShowDesignCenter() { return showDesignCenter; }
