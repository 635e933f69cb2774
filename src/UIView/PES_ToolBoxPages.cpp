// The tab pages built inside the main window's tool box. Kept apart from
// the pages themselves, which take their parent, so that they are built and
// tested without the main window.
#include "UIView/PES_CSVBox.h"
#include "UIView/PES_ParameterBox.h"
#include "UIView/PES_ScalableFontBox.h"
#include "UIView/PES_TabShell.h"

void PES_CreateScalableFontBox() { PES_CreateScalableFontBox(toolBox); }
void PES_CreateParameterBox() { PES_CreateParameterBox(toolBox); }
void PES_CreateCSVBox() { PES_CreateCSVBox(toolBox); }
