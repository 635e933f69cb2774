/*
 * Connects the engine's hook tables (document, view, layer list and tab shell) to the shell's own
 * functions, and resets the shell's global view pointers. Installing is plain assignment, so a
 * second call rewrites the same entries. PES_ClearShellViews nulls each pointer into the view tree
 * and then resets the enable rules, so nothing keeps pointing at deleted views.
 */
#include "ShellHooks.h"

#include "AppGlobals.h"
#include "DocumentFlows.h"
#include "EnableRules.h"
#include "FileCommands.h"
#include "GUI_List.h"
#include "LayerEditActions.h"
#include "LayerList.h"
#include "PES/PESData.h"
#include "PES/PESDocumentHooks.h"
#include "PESView.h"
#include "PESViewHooks.h"
#include "PictureLayer.h"
#include "UIBar/StatusBar.h"
#include "UIDialog/PES_EffectFlipDialog.h"
#include "UIView/PES_EffectDialog.h"
#include "UIView/PES_ScalableFontBox.h"
#include "UIView/PES_ShapeBox.h"
#include "GUI_Button.h"
#include "UIView/PES_TabShell.h"
#include "UIBar/ToolBox.h"
#include "UIBar/TopBar.h"
#include "UIBar/VudiZuvezuMenu.h"

void PES_InstallShellHooks() {
    pesDocumentHooks.setCurrentOpenFile = [](const std::string& path) { setCurrentOpenFile(path); };
    // The hook returns nothing, so the bool from PES_LoadPictureTexture is dropped. A decode
    // failure is still logged inside it.
    pesDocumentHooks.loadPictureTexture = [](PESData& object) { PES_LoadPictureTexture(object); };

    // Clears the selection by setting index -1 and switching off the shape-edit button. Each
    // pointer is checked because the views may not exist when the hook fires.
    pesViewHooks.clearSelectionQuietly = [] {
        if (layerList != nullptr) layerList->setSelectedIndex(-1);
        if (shapeEditButton != nullptr) shapeEditButton->setActive(false);
    };
    pesViewHooks.updateGUIEnableState = updateGUIEnableState;
    pesViewHooks.updatePESInfo = updatePESInfo;
    pesViewHooks.saveAsPES = SaveAsPES;
    pesViewHooks.updateScalableFontBox = PES_UpdateScalableFontBox;
    pesViewHooks.openEffectDialog = PES_OpenEffectDialog;
    pesViewHooks.openEffectFlipDialog = PES_OpenEffectFlipDialog;

    layerListCallbacks.closeMainMenu = PES_CloseMainMenu;
    layerListCallbacks.updateGUIEnableState = updateGUIEnableState;
    layerListCallbacks.updateScalableFontBox = PES_UpdateScalableFontBox;

    tabShellHooks().enableInput = PES_EnableInputEvent;
    // Zooms only while the canvas view exists; otherwise the hook does nothing.
    tabShellHooks().zoomToFitHoop = [] {
        if (pesView != nullptr) PESViewZoomToFitHoopSize(pesView);
    };
}

void PES_ClearShellViews() {
    topView = topBar = pesView = bottomBar = nullptr;
    packLabelButton = btTemplate = btgift = btVudiZuvezu = btDozEradozedid = btMainMenu = btPanelToggle = nullptr;
    mainMenu = openRecentSubmenu = importSubmenu = exportSubmenu = layerSubmenu = vudiZuvezuMenu = nullptr;
    pesInfoLabel = labelVersion = nullptr;
    toolBox = toolBoxLeft = nullptr;
    scalableFontTab = parameterTab = CSVTab = nullptr;
    fontTab = shapeTab = svgTab = nullptr;
    layerLabel = nullptr;
    layerToolbar = nullptr;
    btLayerBack = btLayerFront = btLayerMerge = btlayerTextButton = btDuplicateLayer = btDelLayer = nullptr;
    layerList = nullptr;
    slider = nullptr;
    simulatorBTgroup = nullptr;
    // The enable rules are reset after every pointer is nulled, so the reset sees no stale view.
    PES_ResetEnableRules();
}
