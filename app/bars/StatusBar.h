#pragma once
// The status bar along the bottom of the main window: the design's size and
// stitch count on the left, the program version on the right.
#include <string>

class GUI_Label;
class GUI_ToolBar;
class PESData;

constexpr int kStatusBarHeight = 20;              // logical units
constexpr int kStitchWarningThreshold = 200000;   // stitches: a machine's memory

extern GUI_Label* pesInfoLabel;
extern GUI_Label* labelVersion;
extern bool totalStitchWarning;  // the large-design warning was shown this run

GUI_ToolBar* PES_CreateStatusBar();
// Refreshes totalStitches and the info label from the design.
void updatePESInfo();
// The warning that the design holds more stitches than a machine takes
// (kStitchWarningThreshold): a message box, once a run. While the batch pass
// runs, and in a run that converts a file for a script (an output path on
// the command line), it is only logged, so nothing waits for a click.
void PES_StitchCountWarning(int stitches);
// The info text of a set of objects (all of them, hidden ones included).
std::string PES_DesignInfoText(int width, int height, int stitches);
