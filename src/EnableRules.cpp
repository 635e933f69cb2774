/*
 * Applies the enable and active rules of the layer toolbar, main menu, gallery buttons and
 * simulator, based on the layer list and the document. updateGUIEnableState is the entry point: it
 * calls PES_ToolbarUpdateUI, enables the gallery buttons on its first run only, then sets the gift
 * button and the simulator group. The selection is read from layerList and checked against
 * pesdataList before a layer is looked at.
 */
#include "EnableRules.h"

#include "AppGlobals.h"
#include "GUI_Button.h"
#include "GUI_ButtonFontAwesome.h"
#include "GUI_List.h"
#include "PES/PESDocument.h"
#include "PES_Config.h"
#include "LayerList.h"
#include "PESView.h"
#include "UIView/PES_CSVBox.h"
#include "UIView/PES_ParameterBox.h"
#include "UIView/PES_SVGBox.h"
#include "UIView/PES_ScalableFontBox.h"
#include "UIBar/TopBar.h"
#include "UIBar/ToolBox.h"
#include "GUI_SliderHorizontal.h"
#include "gui_ButtonGroup.h"

namespace {

// Set by the first updateGUIEnableState call, so the gallery buttons are enabled only once.
bool enableRulesRanOnce = false;

void setActive(GUI_ButtonFontAwesome* button, bool active) {
    if (button != nullptr) button->setActive(active);
}

int layerRows() { return layerList != nullptr ? layerList->getSize() : 0; }

// Returns -1 when the list is missing or empty, or when its selection names no document layer.
int selectedRow() {
    if (layerList == nullptr || layerList->getSize() == 0) return -1;
    int sel = layerList->selectedIndex;
    return (sel >= 0 && sel < static_cast<int>(pesdataList.size())) ? sel : -1;
}

}  // namespace

void PES_ToolbarUpdateUI() {
    if (btLayerBack == nullptr) return;
    btLayerBack->show();
    btLayerFront->show();
    btLayerMerge->show();
    // Unlike selectedRow, this takes the list selection unchecked; only -1 leads to the
    // no-selection branch.
    int sel = layerList != nullptr ? layerList->selectedIndex : -1;
    int rows = layerRows();
    if (sel == -1) {
        for (auto* button : {btLayerBack, btLayerFront, btLayerMerge, btDelLayer, btDuplicateLayer}) {
            setActive(button, false);
        }
        return;
    }
    // Duplicating and adding text stay possible while the row count is below maxLayer.
    setActive(btDuplicateLayer, rows < maxLayer);
    setActive(btlayerTextButton, rows < maxLayer);
    // With a single row there is nothing to reorder, merge or delete.
    if (rows <= 1) {
        for (auto* button : {btLayerBack, btLayerFront, btLayerMerge, btDelLayer}) setActive(button, false);
    } else {
        setActive(btLayerBack, reorderLayer);
        setActive(btLayerFront, reorderLayer);
        setActive(btDelLayer, true);
        // Row 0 cannot go further back and the last row cannot go further forward. With 3 rows and
        // row 2 selected, only back can stay active.
        if (sel == 0) setActive(btLayerBack, false);
        if (sel >= rows - 1) setActive(btLayerFront, false);
        // Merging needs a row above the selection and the mergeLayer setting.
        setActive(btLayerMerge, sel + 1 < rows && mergeLayer);
    }
    // A locked layer turns every layer edit off, overriding whatever was set above.
    if (sel >= 0 && sel < static_cast<int>(pesdataList.size()) && pesdataList[sel].parameter.locked) {
        for (auto* button : {btLayerBack, btLayerFront, btLayerMerge, btDelLayer, btDuplicateLayer}) {
            setActive(button, false);
        }
    }
}

void PES_MainMenuUpdateUI() {
    if (mainMenu == nullptr) return;
    // A negative row means the entry is not in the menu, so it is left alone.
    int recentRow = MenuID2MenuIndex(MenuOpenRecent, 0);
    if (recentRow >= 0) mainMenu->setEnable(recentRow, numberOfOpenRecent > 0);
    int breakRow = MenuID2MenuIndex(MenuBreakLayer, 0);
    int sel = selectedRow();
    if (breakRow >= 0 && sel >= 0 && pesdataList[sel].parameter.locked) mainMenu->setEnable(breakRow, false);
}

void updateGUIEnableState() {
    // The font, effect, shape and SVG panels are not part of this window:
    // their rules have nothing to act on. What remains is the layer
    // toolbar, the gallery buttons and the simulator.
    // Without a layer there is nothing for the stroke and fill controls to edit.
    if (selectedRow() < 0) PES_SVGBoxDisable();
    PES_ToolbarUpdateUI();
    if (!enableRulesRanOnce) {
        enableRulesRanOnce = true;
        for (GUI_Button* button : {btgift, btVudiZuvezu, btDozEradozedid}) {
            if (button != nullptr) button->enable();
        }
    }
    if (btgift != nullptr) btgift->setActive(layerRows() < maxLayer);
    if (simulatorBTgroup != nullptr) {
        GUI_View* group = simulatorBTgroup;
        // The simulator controls are enabled only once the design has at least one stitch.
        if (totalStitches >= 1) {
            group->enable();
        } else {
            group->disable();
        }
    }
}

void PES_EnableInputEvent(bool enable) {
    // Null parts are skipped, so this can run before every part exists.
    GUI_View* parts[] = {topBar, pesView, toolBox, slider};
    for (GUI_View* part : parts) {
        if (part == nullptr) continue;
        if (enable) {
            part->enableInputEvent();
        } else {
            part->disableInputEvent();
        }
    }
}
