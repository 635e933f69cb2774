// The main window's globals that the canvas reads, defined here so that the
// canvas links and is tested on its own. The main window's own globals file
// defines the same names: when both are in one build, this file goes.
#include "PESView.h"
#include "PESViewInput.h"

int drawOptimized = 1;
bool drag = false;
GUI_View* pesView = nullptr;
GUI_View* topBar = nullptr;
GUI_View* bottomBar = nullptr;
GUI_View* toolBox = nullptr;
