#include "ShellHooks.h"

#include "AppGlobals.h"
#include "DocumentFlows.h"
#include "PES/PESDocumentHooks.h"
#include "UIBar/StatusBar.h"
#include "UIBar/ToolBox.h"
#include "UIBar/TopBar.h"

void PES_InstallShellHooks() {
    pesDocumentHooks.setCurrentOpenFile = [](const std::string& path) { setCurrentOpenFile(path); };
}

void PES_ClearShellViews() {
    topView = topBar = pesView = bottomBar = nullptr;
    packLabelButton = btTemplate = btgift = btVudiZuvezu = btDozEradozedid = btMainMenu = btPanelToggle = nullptr;
    mainMenu = openRecentSubmenu = importSubmenu = exportSubmenu = layerSubmenu = nullptr;
    pesInfoLabel = labelVersion = nullptr;
    toolBox = toolBoxLeft = nullptr;
    scalableFontTab = parameterTab = CSVTab = nullptr;
    fontTab = shapeTab = svgTab = nullptr;
    layerLabel = nullptr;
    layerToolbar = nullptr;
    btLayerBack = btLayerFront = btLayerMerge = btlayerTextButton = btDuplicateLayer = btDelLayer = nullptr;
}
