/*
 * Connects the engine's and the toolkit's hook tables to the editor's functions, empties them
 * again, and reports which slots are filled. installApplicationHooks runs four steps, each filling
 * its own tables. clearApplicationHooks resets every table to a default-constructed one.
 * applicationHookSlots turns each slot into a table/name/filled record for the start-up check.
 * Size assertions tie each table to the slots listed, and PES_ClearShellViews nulls the window's
 * view pointers once its view tree is deleted.
 */
#include "app/shell/AppHooks.h"

#include <SDL_messagebox.h>

#include <algorithm>
#include <functional>

#include "app/bars/StatusBar.h"
#include "app/bars/ToolBox.h"
#include "app/bars/TopBar.h"
#include "app/bars/VudiZuvezuMenu.h"
#include "app/canvas/PESView.h"
#include "app/canvas/PESViewHooks.h"
#include "app/canvas/PESViewInput.h"
#include "app/canvas/PictureLayer.h"
#include "app/commands/DocumentFlows.h"
#include "app/commands/FileCommands.h"
#include "app/commands/LayerCommands.h"
#include "app/commands/LayerEditActions.h"
#include "app/commands/ProjectDownload.h"
#include "app/commands/TextShapeCommands.h"
#include "app/dialogs/PES_EffectFlipDialog.h"
#include "app/panels/LayerList.h"
#include "app/panels/PES_CSVBox.h"
#include "app/panels/PES_EffectDialog.h"
#include "app/panels/PES_ScalableFontBox.h"
#include "app/panels/PES_ShapeBox.h"
#include "app/panels/PES_TabShell.h"
#include "app/shell/AppGlobals.h"
#include "app/shell/EnableRules.h"
#include "engine/design/CSVImport.h"
#include "engine/design/PESData.h"
#include "engine/design/PESDataHandles.h"
#include "engine/design/PESDataHooks.h"
#include "engine/design/PESDocument.h"
#include "engine/design/PESDocumentHooks.h"
#include "engine/lettering/OXSF_FontList.h"
#include "engine/lettering/OXSF_LayerRebuild.h"
#include "engine/net/GUI_Downloader.h"
#include "engine/net/NetworkHooks.h"
#include "toolkit/widgets/GUI_Button.h"
#include "toolkit/widgets/GUI_List.h"
#include "toolkit/widgets/GUI_MessageBox.h"

namespace {

// Every slot is a std::function, and they all have one size: a table's size
// tells its slot count, so a slot added to a table without a line in
// applicationHookSlots() stops the build here.
constexpr size_t kSlotSize = sizeof(std::function<void()>);
// Example: five PESDataHooks slots are listed below, so the struct must be exactly five
// std::function sizes; a sixth member fails this assertion until its slot line is added.
static_assert(sizeof(PESDataHooks) == 5 * kSlotSize, "list the new PESDataHooks slot below");
static_assert(sizeof(PESDocumentHooks) == 18 * kSlotSize, "list the new PESDocumentHooks slot below");
static_assert(sizeof(PESDataCanvasHooks) == 3 * kSlotSize, "list the new PESDataCanvasHooks slot below");
static_assert(sizeof(PESViewHooks) == 8 * kSlotSize, "list the new PESViewHooks slot below");
static_assert(sizeof(CSVListHooks) == 2 * kSlotSize, "list the new CSVListHooks slot below");
static_assert(sizeof(TabShellHooks) == 2 * kSlotSize, "list the new TabShellHooks slot below");
static_assert(sizeof(NetworkHooks) == 3 * kSlotSize, "list the new NetworkHooks slot below");
static_assert(sizeof(LayerListCallbacks) == 3 * kSlotSize, "list the new LayerListCallbacks slot below");

// The whole hoop in view again, and the canvas redrawn.
void refitCanvas() {
    // Before the canvas exists, or after PES_ClearShellViews nulls it, the refit does nothing, so
    // this hook can run at start-up and in tests.
    if (pesView == nullptr) return;
    PESViewZoomToFitHoopSize(pesView);
    flagChange();
}

// One error-box wrapper fills both the document's and the network's showError slots.
void showError(const std::string& title, const std::string& message) {
    GUI_ShowMessage(SDL_MESSAGEBOX_ERROR, title, message);
}

void installDesignObjectHooks() {
    pesDataHooks.refreshSelectedThumbnail = PES_LayerListRefreshSelectedRow;
    pesDataHooks.updateStatusBar = updatePESInfo;
    pesDataHooks.stitchCountWarning = PES_StitchCountWarning;
    // A hoop size change refits through the same guarded function as the tab shell's
    // zoomToFitHoop.
    pesDataHooks.hoopSizeChanged = refitCanvas;
    pesDataHooks.stitchesRefused = PES_ShowStitchesRefused;

    // The handle operations pass the offsets they were given; the canvas
    // always gives its drawing offsets, so the rectangles are the drawn ones.
    pesDataCanvasHooks.getRect = [](const PESData& object, float, int, int) { return PES_CanvasObjectRect(object); };
    pesDataCanvasHooks.getBound = [](const PESData& object, float, int, int) {
        return PES_CanvasObjectBound(object);
    };
    // A handle scale leaves the text at a size that is no row of the list.
    pesDataCanvasHooks.clearScalableFontSizeSelection = [] {
        // Returns false while the size list is not built, so the caller knows nothing was cleared;
        // index -1 selects no row.
        if (listScalableFontSize == nullptr) return false;
        listScalableFontSize->setSelectedIndex(-1);
        return true;
    };
}

void installDocumentHooks() {
    // The document reaches the layer list only through these row slots, so its inserts, deletes
    // and renders land on the list's rows.
    pesDocumentHooks.selectedLayer = PES_LayerListSelectedRow;
    pesDocumentHooks.selectLayer = PES_LayerListSelectRow;
    pesDocumentHooks.insertLayerRow = PES_LayerListInsertRow;
    pesDocumentHooks.deleteLayerRow = PES_LayerListDeleteRow;
    pesDocumentHooks.deleteAllLayerRows = PES_LayerListDeleteAllRows;
    pesDocumentHooks.renderLayer = PES_LayerListRenderRow;
    pesDocumentHooks.relinkLayerThumbnails = PES_LayerListRelinkThumbnails;
    pesDocumentHooks.layerRowCount = PES_LayerListRowCount;
    pesDocumentHooks.setLayerRowColor = PES_LayerListSetRowColor;

    pesDocumentHooks.setCurrentOpenFile = [](const std::string& path) { setCurrentOpenFile(path); };
    pesDocumentHooks.downloadProject = PES_DownloadProject;
    pesDocumentHooks.showError = showError;

    // The three rebuild slots let the document regenerate stitch-glyph text, shapes and scalable
    // text without reaching into the commands that build them.
    pesDocumentHooks.rebuildStitchGlyphText = PES_RebuildStitchGlyphTextLayer;
    pesDocumentHooks.rebuildShape = PES_RebuildShapeLayer;
    // Scalable text is rebuilt by recalcOXFPath with an empty second argument, the same call the
    // batch pass makes after setting a tag's text.
    pesDocumentHooks.rebuildScalableText = [](PESData& object) { recalcOXFPath(object, ""); };
    pesDocumentHooks.scalableFontInstalled = OXSF_FontInstalled;

    pesDocumentHooks.encodePicture = PES_EncodePicture;
    pesDocumentHooks.loadPictureTexture = PES_LoadPictureTexture;
}

void installWindowHooks() {
    // Clears the list's selection and the shape edit button's active state, each only if that
    // widget exists.
    pesViewHooks.clearSelectionQuietly = [] {
        if (layerList != nullptr) layerList->setSelectedIndex(-1);
        if (shapeEditButton != nullptr) shapeEditButton->setActive(false);
    };
    // The view and the layer list share updateGUIEnableState and PES_UpdateScalableFontBox, so a
    // change from either refreshes the same controls.
    pesViewHooks.updateGUIEnableState = updateGUIEnableState;
    pesViewHooks.updateScalableFontBox = PES_UpdateScalableFontBox;
    pesViewHooks.updatePESInfo = updatePESInfo;
    pesViewHooks.openEffectDialog = PES_OpenEffectDialog;
    pesViewHooks.openEffectFlipDialog = PES_OpenEffectFlipDialog;
    pesViewHooks.saveAsPES = SaveAsPES;
    // Does only the button half of clearSelectionQuietly and leaves the layer selection as it is.
    pesViewHooks.deactivateShapeEdit = [] {
        if (shapeEditButton != nullptr) shapeEditButton->setActive(false);
    };

    layerListCallbacks.closeMainMenu = PES_CloseMainMenu;
    layerListCallbacks.updateGUIEnableState = updateGUIEnableState;
    layerListCallbacks.updateScalableFontBox = PES_UpdateScalableFontBox;

    // These two tables are reached through functions returning a reference, so assigning through
    // the call fills the table itself.
    csvListHooks().clearRows = PES_ClearCSVRows;
    csvListHooks().addRow = PES_AddCSVRow;

    tabShellHooks().enableInput = PES_EnableInputEvent;
    tabShellHooks().zoomToFitHoop = refitCanvas;
}

// Downloads run on the main loop's pump list (the one doGuiLoop advances);
// their errors come up in a box over the window.
void installNetworkHooks() {
    // Adding a downloader twice puts it on the pump list twice.
    networkHooks.addDownloader = [](GUI_Downloader* downloader) { GUI_EngineDownloaders().push_back(downloader); };
    networkHooks.removeDownloader = [](GUI_Downloader* downloader) {
        auto& list = GUI_EngineDownloaders();
        // std::remove drops every matching pointer and erase cuts the tail, so each copy goes; a
        // downloader not on the list leaves it unchanged.
        list.erase(std::remove(list.begin(), list.end(), downloader), list.end());
    };
    networkHooks.showErrorMessage = showError;
}

// Records only whether the slot holds a callable: a std::function converts to false when empty, as
// every slot is after clearApplicationHooks.
template <class F>
ApplicationHookSlot slot(const char* table, const char* name, const F& function) {
    return {table, name, static_cast<bool>(function)};
}

}  // namespace

// The steps fill separate tables, so their order is free, and running this again only reassigns
// the same slots.
void installApplicationHooks() {
    installDesignObjectHooks();
    installDocumentHooks();
    installWindowHooks();
    installNetworkHooks();
}

void clearApplicationHooks() {
    // A default-constructed table empties every slot at once, including any filled outside
    // installApplicationHooks; callers that check, as PES_TabEnableInput does, then skip the call.
    pesDataHooks = PESDataHooks();
    pesDocumentHooks = PESDocumentHooks();
    pesDataCanvasHooks = PESDataCanvasHooks();
    pesViewHooks = PESViewHooks();
    layerListCallbacks = LayerListCallbacks();
    csvListHooks() = CSVListHooks();
    tabShellHooks() = TabShellHooks();
    networkHooks = NetworkHooks();
}

std::vector<ApplicationHookSlot> applicationHookSlots() {
    // References, not copies: the report shows the tables at the moment of the call, so after
    // clearApplicationHooks every slot reads unfilled.
    const PESDataHooks& data = pesDataHooks;
    const PESDocumentHooks& document = pesDocumentHooks;
    const PESDataCanvasHooks& canvas = pesDataCanvasHooks;
    const PESViewHooks& view = pesViewHooks;
    const LayerListCallbacks& list = layerListCallbacks;
    const CSVListHooks& csv = csvListHooks();
    const TabShellHooks& tabs = tabShellHooks();
    const NetworkHooks& network = networkHooks;
    // Slots follow each table's declaration order; the assertions above check only counts, so the
    // names here are kept in step by hand.
    return {
        slot("PESDataHooks", "refreshSelectedThumbnail", data.refreshSelectedThumbnail),
        slot("PESDataHooks", "updateStatusBar", data.updateStatusBar),
        slot("PESDataHooks", "stitchCountWarning", data.stitchCountWarning),
        slot("PESDataHooks", "hoopSizeChanged", data.hoopSizeChanged),
        slot("PESDataHooks", "stitchesRefused", data.stitchesRefused),

        slot("PESDocumentHooks", "selectedLayer", document.selectedLayer),
        slot("PESDocumentHooks", "selectLayer", document.selectLayer),
        slot("PESDocumentHooks", "insertLayerRow", document.insertLayerRow),
        slot("PESDocumentHooks", "deleteLayerRow", document.deleteLayerRow),
        slot("PESDocumentHooks", "deleteAllLayerRows", document.deleteAllLayerRows),
        slot("PESDocumentHooks", "renderLayer", document.renderLayer),
        slot("PESDocumentHooks", "relinkLayerThumbnails", document.relinkLayerThumbnails),
        slot("PESDocumentHooks", "layerRowCount", document.layerRowCount),
        slot("PESDocumentHooks", "setLayerRowColor", document.setLayerRowColor),
        slot("PESDocumentHooks", "setCurrentOpenFile", document.setCurrentOpenFile),
        slot("PESDocumentHooks", "downloadProject", document.downloadProject),
        slot("PESDocumentHooks", "showError", document.showError),
        slot("PESDocumentHooks", "rebuildStitchGlyphText", document.rebuildStitchGlyphText),
        slot("PESDocumentHooks", "rebuildShape", document.rebuildShape),
        slot("PESDocumentHooks", "rebuildScalableText", document.rebuildScalableText),
        slot("PESDocumentHooks", "scalableFontInstalled", document.scalableFontInstalled),
        slot("PESDocumentHooks", "encodePicture", document.encodePicture),
        slot("PESDocumentHooks", "loadPictureTexture", document.loadPictureTexture),

        slot("PESDataCanvasHooks", "getRect", canvas.getRect),
        slot("PESDataCanvasHooks", "getBound", canvas.getBound),
        slot("PESDataCanvasHooks", "clearScalableFontSizeSelection", canvas.clearScalableFontSizeSelection),

        slot("PESViewHooks", "clearSelectionQuietly", view.clearSelectionQuietly),
        slot("PESViewHooks", "updateGUIEnableState", view.updateGUIEnableState),
        slot("PESViewHooks", "updateScalableFontBox", view.updateScalableFontBox),
        slot("PESViewHooks", "updatePESInfo", view.updatePESInfo),
        slot("PESViewHooks", "openEffectDialog", view.openEffectDialog),
        slot("PESViewHooks", "openEffectFlipDialog", view.openEffectFlipDialog),
        slot("PESViewHooks", "saveAsPES", view.saveAsPES),
        slot("PESViewHooks", "deactivateShapeEdit", view.deactivateShapeEdit),

        slot("LayerListCallbacks", "closeMainMenu", list.closeMainMenu),
        slot("LayerListCallbacks", "updateGUIEnableState", list.updateGUIEnableState),
        slot("LayerListCallbacks", "updateScalableFontBox", list.updateScalableFontBox),

        slot("CSVListHooks", "clearRows", csv.clearRows),
        slot("CSVListHooks", "addRow", csv.addRow),

        slot("TabShellHooks", "enableInput", tabs.enableInput),
        slot("TabShellHooks", "zoomToFitHoop", tabs.zoomToFitHoop),

        slot("NetworkHooks", "addDownloader", network.addDownloader),
        slot("NetworkHooks", "removeDownloader", network.removeDownloader),
        slot("NetworkHooks", "showErrorMessage", network.showErrorMessage),
    };
}

// Runs once the view tree is deleted: each pointer into it becomes null, so the guarded hooks
// above, such as refitCanvas and clearSelectionQuietly, do nothing instead of reaching freed
// views.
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
    PES_ResetEnableRules();
}
