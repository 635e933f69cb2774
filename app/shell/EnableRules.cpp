/*
 * Sets which toolbar, menu and panel controls are enabled, active or shown. The inputs are the
 * selected row of layerList, that layer's type and lock, the row count against maxLayer, and
 * totalStitches. updateGUIEnableState is the main entry point. It applies the panel rules for the
 * selected layer, or for no layer. It then runs the toolbar rules and the placement buttons. On
 * its first run since start-up or since PES_ResetEnableRules, it also runs a one-time setup pass.
 * The only state kept here is the first-run flag.
 */
#include "app/shell/EnableRules.h"

#include "app/shell/AppGlobals.h"
#include "toolkit/widgets/GUI_Button.h"
#include "toolkit/widgets/GUI_ButtonFontAwesome.h"
#include "toolkit/widgets/GUI_List.h"
#include "engine/design/PESDocument.h"
#include "engine/core/PES_Config.h"
#include "app/panels/LayerList.h"
#include "app/canvas/PESView.h"
#include "toolkit/widgets/GUI_Dropdown.h"
#include "toolkit/widgets/GUI_EditText.h"
#include "toolkit/widgets/GUI_Slider.h"
#include "app/panels/PES_CSVBox.h"
#include "app/panels/PES_EffectBox.h"
#include "app/panels/PES_FontBox.h"
#include "app/panels/PES_ParameterBox.h"
#include "app/panels/PES_SVGBox.h"
#include "app/panels/PES_ScalableFontBox.h"
#include "app/bars/TopBar.h"
#include "app/bars/ToolBox.h"
#include "toolkit/widgets/GUI_SliderHorizontal.h"
#include "toolkit/widgets/gui_ButtonGroup.h"
#include "toolkit/widgets/gui_ThemedButton.h"

namespace {

// Set by the first updateGUIEnableState and cleared by PES_ResetEnableRules. It gates firstPass.
bool enableRulesRanOnce = false;
constexpr int kFontNameVisibleRows = 15;

void setActive(GUI_ButtonFontAwesome* button, bool active) {
    if (button != nullptr) button->setActive(active);
}

int layerRows() { return layerList != nullptr ? layerList->getSize() : 0; }

// Returns -1 when there is no list, the list is empty, or selectedIndex falls outside pesdataList.
// For example, selectedIndex 3 with three layers gives -1, so callers can index pesdataList
// safely.
int selectedRow() {
    if (layerList == nullptr || layerList->getSize() == 0) return -1;
    int sel = layerList->selectedIndex;
    return (sel >= 0 && sel < static_cast<int>(pesdataList.size())) ? sel : -1;
}

}  // namespace

void PES_ToolbarUpdateUI() {
    // Returns until the toolbar exists, which is tested through btLayerBack alone.
    if (btLayerBack == nullptr) return;
    btLayerBack->show();
    btLayerFront->show();
    btLayerMerge->show();
    // This takes selectedIndex directly, not through selectedRow. Only -1 turns every layer button
    // off here.
    int sel = layerList != nullptr ? layerList->selectedIndex : -1;
    int rows = layerRows();
    if (sel == -1) {
        for (auto* button : {btLayerBack, btLayerFront, btLayerMerge, btDelLayer, btDuplicateLayer}) {
            setActive(button, false);
        }
        return;
    }
    // Duplicating or adding text needs room below maxLayer.
    setActive(btDuplicateLayer, rows < maxLayer);
    setActive(btlayerTextButton, rows < maxLayer);
    // With a single layer there is nothing to reorder, merge or delete.
    if (rows <= 1) {
        for (auto* button : {btLayerBack, btLayerFront, btLayerMerge, btDelLayer}) setActive(button, false);
    } else {
        setActive(btLayerBack, reorderLayer);
        setActive(btLayerFront, reorderLayer);
        setActive(btDelLayer, true);
        // Example with rows 3: at sel 0, back is off, front follows reorderLayer, and merge
        // follows mergeLayer because 0+1<3. At sel 2, front and merge are both off.
        if (sel == 0) setActive(btLayerBack, false);
        if (sel >= rows - 1) setActive(btLayerFront, false);
        setActive(btLayerMerge, sel + 1 < rows && mergeLayer);
    }
    // A locked layer overrides every rule above, which is why this check comes last.
    if (sel >= 0 && sel < static_cast<int>(pesdataList.size()) && pesdataList[sel].parameter.locked) {
        for (auto* button : {btLayerBack, btLayerFront, btLayerMerge, btDelLayer, btDuplicateLayer}) {
            setActive(button, false);
        }
    }
}

// The next updateGUIEnableState will run firstPass again.
void PES_ResetEnableRules() { enableRulesRanOnce = false; }

void PES_MainMenuUpdateUI() {
    if (mainMenu == nullptr) return;
    // Open Recent is enabled only when there are recent entries. Break Layer is only ever disabled
    // here, for a locked layer.
    int recentRow = MenuID2MenuIndex(MenuOpenRecent, 0);
    if (recentRow >= 0) mainMenu->setEnable(recentRow, numberOfOpenRecent > 0);
    int breakRow = MenuID2MenuIndex(MenuBreakLayer, 0);
    int sel = selectedRow();
    if (breakRow >= 0 && sel >= 0 && pesdataList[sel].parameter.locked) mainMenu->setEnable(breakRow, false);
}

namespace {

void enableIf(GUI_View* view, bool enabled) {
    if (view == nullptr) return;
    if (enabled) {
        view->enable();
    } else {
        view->disable();
    }
}

void setButtonActive(GUI_Button* button, bool active) {
    if (button != nullptr) button->setActive(active);
}

void setSpacingButtonsActive(bool active) {
    for (GUI_ButtonFontAwesome* button :
         {btExtraLetterSpaceDec, btExtraLetterSpaceInc, btExtraSpaceDec, btExtraSpaceInc}) {
        setActive(button, active);
    }
}

// The font and effect panels by the selected layer: its kind and lock.
void switchPanelsByLayer(const PESData* layer) {
    // A locked or vector layer turns both panels off before its type is looked at.
    if (layer != nullptr && (layer->parameter.locked || layer->parameter.type == PESData::ObjectVector)) {
        PES_EffectBoxDisable();
        PES_FontBoxDisable();
        return;
    }
    if (layer != nullptr && layer->parameter.type == PESData::ObjectStitchText) {
        PES_FontBoxEnable();
    } else {
        PES_FontBoxDisable();
    }
    PES_EffectBoxEnable();
}

// The optional panels' widgets for the selected layer.
void panelRulesForLayer(const PESData& layer) {
    const int type = layer.parameter.type;
    GUI_Dropdown* sizes = PES_SelectedFontSizeList();
    if (type == PESData::ObjectStitchText) {
        // The text controls are switched on only when the font tab exists.
        if (fontTab != nullptr) {
            for (GUI_View* view : {static_cast<GUI_View*>(text), static_cast<GUI_View*>(ddFontName),
                                   static_cast<GUI_View*>(sizes), static_cast<GUI_View*>(ddColor),
                                   static_cast<GUI_View*>(ddWordArt)}) {
                enableIf(view, true);
            }
            setButtonActive(btBorder, true);
            setSpacingButtonsActive(true);
            const int letter = layer.parameter.extraLetterSpace;
            const int word = layer.parameter.extraSpace;
            // A spacing value at the limit disables only the step that would pass it. For example,
            // a letter spacing equal to kExtraSpaceLimit turns off increase but keeps decrease.
            if (letter <= -kExtraSpaceLimit) setActive(btExtraLetterSpaceDec, false);
            if (letter >= kExtraSpaceLimit) setActive(btExtraLetterSpaceInc, false);
            if (word <= -kExtraSpaceLimit) setActive(btExtraSpaceDec, false);
            if (word >= kExtraSpaceLimit) setActive(btExtraSpaceInc, false);
        }
    } else if (type == PESData::ObjectShape || fontTab != nullptr) {
        enableIf(text, false);
        enableIf(ddFontName, false);
        enableIf(sizes, false);
        enableIf(ddColor, layer.isMonoTone());
        enableIf(ddWordArt, type == PESData::ObjectShape || layer.canApplyEffect());
        setButtonActive(btBorder, false);
        setSpacingButtonsActive(false);
    }
    if (rotateSlider != nullptr) rotateSlider->show();
    // When both tabs exist, the size list ends up enabled only for a text layer while the shape
    // tab is toggled. This overrides the enable above.
    if (shapeTab != nullptr && fontTab != nullptr) {
        enableIf(sizes, shapeTab->toggled && type == PESData::ObjectStitchText);
    }
    switchPanelsByLayer(&layer);
}

// With no layer selected, every text control is off and the word-art and rotate sliders are
// hidden.
void panelRulesWithoutLayer() {
    if (fontTab == nullptr) return;
    enableIf(text, false);
    enableIf(ddFontName, false);
    enableIf(PES_SelectedFontSizeList(), false);
    enableIf(ddColor, false);
    if (ddWordArt != nullptr) {
        ddWordArt->disable();
        if (radiusSlider != nullptr) radiusSlider->hide();
        if (angleSlider != nullptr) angleSlider->hide();
    }
    if (rotateSlider != nullptr) rotateSlider->hide();
    setButtonActive(btBorder, false);
    setSpacingButtonsActive(false);
}

// The mirror and alignment buttons of the font panel.
void placementButtons(const PESData* layer) {
    if (fontTab == nullptr) return;
    // The button for the current alignment is inactive. For a left-aligned layer, left is off and
    // center and right are on. A null layer stops at selected, so it is never dereferenced.
    const bool selected = layer != nullptr;
    setActive(btVerticalFlip, selected);
    setActive(btHorizontalFlip, selected);
    setActive(btAlignLeft, selected && !layer->isLeftAligned());
    setActive(btAlignCenter, selected && !layer->isCenterAligned());
    setActive(btAlignRight, selected && !layer->isRightAligned());
}

void firstPass() {
    PES_ShowEffectBox();
    for (GUI_Button* button : {btgift, btVudiZuvezu, btDozEradozedid}) {
        if (button != nullptr) button->enable();
    }
    for (GUI_View* button : {static_cast<GUI_View*>(btVerticalFlip), static_cast<GUI_View*>(btHorizontalFlip)}) {
        if (button != nullptr) button->show();
    }
    if (fontTab == nullptr) return;
    if (ddFontName != nullptr) {
        // The font-name list is sized to kStitchGlyphFontCount.
        ddFontName->setNumcell(kStitchGlyphFontCount);
        ddFontName->setMaxVisibleCell(kFontNameVisibleRows);
        GUI_List* menu = ddFontName->menuList;
        // An open menu with a different row count is closed, so it reopens with the new size.
        if (menu != nullptr && menu->isVisible() && menu->getSize() != kStitchGlyphFontCount) {
            ddFontName->closeDropdownMenu();
            menu->close();
        }
    }
}

}  // namespace

void updateGUIEnableState() {
    const int sel = selectedRow();
    const PESData* layer = sel >= 0 ? &pesdataList[sel] : nullptr;
    // Panel rules run first. The toolbar and placement rules then work from the same selection.
    if (layer != nullptr) {
        panelRulesForLayer(*layer);
    } else {
        panelRulesWithoutLayer();
        // Without a layer there is nothing for the stroke and fill controls to edit.
        PES_SVGBoxDisable();
    }
    PES_ToolbarUpdateUI();
    placementButtons(layer);
    // Only on the first run: firstPass, then the font and effect panels set by the layer's lock
    // and type.
    if (!enableRulesRanOnce) {
        enableRulesRanOnce = true;
        firstPass();
        if (layer != nullptr && layer->parameter.locked) {
            PES_EffectBoxDisable();
            PES_FontBoxDisable();
        } else {
            if (layer != nullptr && layer->parameter.type == PESData::ObjectStitchText) {
                PES_FontBoxEnable();
            } else {
                PES_FontBoxDisable();
            }
            PES_EffectBoxEnable();
        }
    }
    // Once the rows reach maxLayer, gift and emoticon become inactive and the border is forced
    // off, whatever the panel rules set.
    const bool roomForLayers = layerRows() < maxLayer;
    if (btgift != nullptr) btgift->setActive(roomForLayers);
    if (btEmoticon != nullptr) btEmoticon->setActive(roomForLayers);
    if (!roomForLayers && btBorder != nullptr) btBorder->setActive(false);
    if (simulatorBTgroup != nullptr) {
        GUI_View* group = simulatorBTgroup;
        // The simulator controls need at least one stitch.
        if (totalStitches >= 1) {
            group->enable();
        } else {
            group->disable();
        }
    }
}

void PES_EnableInputEvent(bool enable) {
    // Input is switched on or off for the top bar, canvas, toolbox and slider together. Any part
    // not yet created is skipped.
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
