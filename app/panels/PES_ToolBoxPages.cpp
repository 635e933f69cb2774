// The tab pages built inside the main window's tool box. Kept apart from
// the pages themselves, which take their parent, so that they are built and
// tested without the main window.
#include "app/panels/PES_CSVBox.h"
#include "app/panels/PES_ParameterBox.h"
#include "app/panels/PES_ScalableFontBox.h"
#include "app/panels/PES_TabShell.h"

void PES_CreateScalableFontBox() { PES_CreateScalableFontBox(toolBox); }
void PES_CreateParameterBox() { PES_CreateParameterBox(toolBox); }
void PES_CreateCSVBox() { PES_CreateCSVBox(toolBox); }
