/*
 * Builds and draws the main window's layer list and carries the row operations the document's
 * layer-row hooks call: selecting, inserting, deleting, redrawing and relinking rows. The list
 * lives in the file-level layerList, stored by PES_AppInit, and row k always stands for
 * pesdataList[k], so each operation checks the row against both. Choosing a row runs
 * onLayerSelected, which loads the tool-box panels that fit the object's type and marks only that
 * object selected. Thumbnails sit in SDLSmartTexture slots numbered by row, so an inserted or
 * deleted row shifts the slots and the later cells are relinked. drawListCell paints every row:
 * background, colour strip, fitted thumbnail, title, then the lock and hidden marks.
 */
#include "app/panels/LayerList.h"

#include <SDL_messagebox.h>
#include <SDL_render.h>

#include <algorithm>
#include <memory>
#include <string>

#include "toolkit/widgets/GUI_ButtonFontAwesome.h"
#include "toolkit/widgets/GUI_List.h"
#include "toolkit/widgets/GUI_ListCell.h"
#include "toolkit/widgets/GUI_MessageBox.h"
#include "engine/geometry/GUI_Primitives.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"
#include "toolkit/drawing/GUI_WindowPrimitives.h"
#include "engine/design/PESDocument.h"
#include "engine/design/PESDocumentHooks.h"
#include "toolkit/drawing/SDLSmartTexture.h"
#include "app/commands/TextShapeCommands.h"
#include "toolkit/widgets/GUI_Button.h"
#include "toolkit/widgets/GUI_Dropdown.h"
#include "toolkit/widgets/GUI_EditText.h"
#include "engine/geometry/GUI_Math.h"
#include "toolkit/widgets/GUI_Slider.h"
#include "engine/core/GUI_Utils.h"
#include "app/bars/ToolBox.h"
#include "app/panels/PES_ColorBox.h"
#include "app/panels/PES_EffectBox.h"
#include "app/panels/PES_FontBox.h"
#include "app/panels/PES_SVGBox.h"
#include "app/panels/PES_ShapeBox.h"
#include "toolkit/widgets/gui_ThemedButton.h"
#include <SDL_keyboard.h>

// Null until PES_AppInit stores a list; every function here checks it before use.
GUI_List* layerList = nullptr;
// Read only when PES_CreateLayerList builds a list and hands it to setReverseList.
bool reverse_layer_list = true;
// Made by the first PES_CreateLayerList and reused by any later list; lockRect gets its pixel
// size, which places the lock mark and also pushes the hidden mark to its left.
SDL_Texture* lockTexture = nullptr;
SDL_Rect lockRect = {0, 0, 0, 0};
// Made once like lockTexture; viewRect gets the hidden mark's pixel size.
SDL_Texture* viewTexture = nullptr;
SDL_Rect viewRect = {0, 0, 0, 0};
// Filled by the shell; each call here first checks that its member is set.
LayerListCallbacks layerListCallbacks;

namespace {

// Also sets the thumbnail frame's height: (64 - 4 * 4) units, 96 pixels at GUI_scale 2.
constexpr int kRowHeight = 64;   // units
constexpr int kListWidth = 240;  // units
constexpr int kListFont = 2;     // micro interface font
constexpr int kFreePosition = 0x40;
constexpr unsigned kRowBorder = 0xa0a0a0ff;
constexpr unsigned kSelectedRow = 0x5f7087ff;
// At GUI_scale 2 the frame is 192 pixels wide and a fitted thumbnail at most 172.
constexpr float kThumbnailBox = 96;  // units wide
constexpr float kThumbnailFill = 0.9f;
constexpr int kRowInset = 4;  // units: colour strip width; the thumbnail box lies two insets in
// Unlike the insets above, not multiplied by GUI_scale.
constexpr int kMarkInset = 12;  // pixels from the row's bottom-right corner
constexpr int kMarkGap = 6;     // pixels between the hidden and lock marks
constexpr unsigned short kLockGlyph = 0xF023;
constexpr unsigned short kHiddenGlyph = 0xF070;
const SDL_Color kDimmedMark = {128, 128, 128, 255};

// False while no list exists, so callers need no separate null check.
bool validRow(int row) { return layerList && row >= 0 && row < layerList->getSize(); }

// Runs the tab button's click action just as a click would; a missing tab or action is skipped.
void runTabAction(gui::Button* tab) {
    if (tab != nullptr && tab->onClick) tab->onClick(tab);
}

void setSliderValue(GUI_Slider* slider, float value) {
    if (slider != nullptr) slider->setValue(value, false);
}

void selectRowOf(GUI_Dropdown* dropdown, int row) {
    if (dropdown != nullptr) dropdown->setSelectIndex(row, true);
}

// The thread list shows the layer's thread, enabled just for the selection
// when the rules had switched it off.
void selectThreadRow(int colorIndex) {
    if (ddColor == nullptr) return;
    const bool wasDisabled = !ddColor->isEnable();
    // The thread is chosen only while the drop-down is enabled, and the disabled state is put back
    // right after so the enable rules still hold.
    if (wasDisabled) ddColor->enable();
    ddColor->setSelectIndex(colorIndex, true);
    if (wasDisabled) ddColor->disable();
}

void makeShapeEditActive(bool active) {
    if (shapeEditButton != nullptr) shapeEditButton->setActive(active);
}

// Loads the stitch-font, effect and shape panels, each only where its
// widgets exist, from the layer just selected.
void loadStitchTextPanels(GUI_List* list, const PESData::Parameter& p) {
    // The text field is reloaded only when the selection moved, so choosing the same row again
    // keeps the typed text and caret.
    if (list->lastSelectedIndex != list->selectedIndex) {
        // A previous marker of -2 gives the text field focus and starts text input; any other
        // value stops text input.
        const bool focus = list->lastSelectedIndex == -2;
        // Recorded first, so a second call for the same row skips the reload.
        list->lastSelectedIndex = list->selectedIndex;
        if (fontTab != nullptr && text != nullptr) {
            text->textSelectionCancel();
            text->setTitle(p.text, -1);
            text->focused = focus;
            text->textSelectionHome();
            if (focus) {
                SDL_StartTextInput();
            } else {
                SDL_StopTextInput();
            }
        }
    }
    // Every widget below is part of the font page; without its tab nothing more is loaded.
    if (fontTab == nullptr) return;
    selectRowOf(ddFontName, p.fontIndex);
    // ddFontSize is indexed by font, so a negative or too large fontIndex leaves every size list
    // alone; the layer's own font's size list is enabled.
    if (p.fontIndex >= 0 && p.fontIndex < kStitchGlyphFontCount && ddFontSize[p.fontIndex] != nullptr) {
        ddFontSize[p.fontIndex]->setSelectIndex(p.fontSizeIndex, true);
        ddFontSize[p.fontIndex]->enable();
    }
    selectRowOf(ddColor, p.colorIndex);
    setSliderValue(radiusSlider, p.radiusValue);
    setSliderValue(angleSlider, p.angleValue);
    setSliderValue(rotateSlider, p.rotateValue);
    selectRowOf(ddWordArt, p.baselineIndex);
    makeShapeEditActive(false);
    runTabAction(fontTab);
}

// Plain stitch objects: PES_UpdateColorBox lists threads for the layer at the list's selected row,
// not for the object passed in.
void loadStitchPanels(const PESData& object) {
    const PESData::Parameter& p = object.parameter;
    PES_UpdateColorBox();
    setSliderValue(rotateSlider, p.rotateValue);
    if (object.canApplyEffect()) {
        setSliderValue(radiusSlider, p.radiusValue);
        setSliderValue(angleSlider, p.angleValue);
        selectRowOf(ddWordArt, p.baselineIndex);
    } else if (ddWordArt != nullptr) {
        if (!ddWordArt->isEnable()) ddWordArt->enable();
        ddWordArt->setSelectIndex(0, true);
        ddWordArt->disable();
    }
    selectThreadRow(p.colorIndex);
    makeShapeEditActive(false);
    runTabAction(fontTab);
}

// Shape objects, which get the shape page with its size fields and sliders.
void loadShapePanels(const PESData::Parameter& p) {
    setSliderValue(rotateSlider, p.rotateValue);
    setSliderValue(radiusSlider, p.radiusValue);
    setSliderValue(angleSlider, p.angleValue);
    selectRowOf(ddWordArt, p.baselineIndex);
    selectThreadRow(p.colorIndex);
    if (ddShape != nullptr) ddShape->setSelectIndex(p.shapeIndex, false);
    if (tbshapeWidth != nullptr) tbshapeWidth->setText(guiToString<float>(p.width, 1));
    if (tbshapeHeight != nullptr) tbshapeHeight->setText(guiToString<float>(p.height, 1));
    // Unclamped: the slider itself keeps its knob inside the track.
    if (sliderShapeWidth != nullptr)
        sliderShapeWidth->setValue(guiMap(p.width, kShapeSizeMin, kShapeSizeMax, 0, 1), true);
    if (sliderShapeHeight != nullptr)
        sliderShapeHeight->setValue(guiMap(p.height, kShapeSizeMin, kShapeSizeMax, 0, 1), true);
    if (tblineWidth != nullptr) tblineWidth->setText(guiToString<float>(p.lineWidth, 1));
    if (tbDensity != nullptr) tbDensity->setText(guiToString<float>(p.density, 1));
    // Shape editing is switched on only here; the text and stitch loaders switch it off.
    makeShapeEditActive(true);
    runTabAction(shapeTab);
}

// The selection handler: the chosen row's object becomes the current layer.
void onLayerSelected(GUI_List* list, const char*, int index) {
    // A row with no object, such as -1, changes nothing, not even the enable rules.
    if (index < 0 || index >= static_cast<int>(pesdataList.size())) return;
    const PESData::Parameter parameter = pesdataList[index].parameter;
    // Runs before the panels load, so each loader finds the controls already set by the rules for
    // this selection.
    if (layerListCallbacks.updateGUIEnableState) layerListCallbacks.updateGUIEnableState();
    switch (parameter.type) {
        case PESData::ObjectStitchText:
            loadStitchTextPanels(list, parameter);
            flagChange();
            break;
        case PESData::ObjectStitch:
            loadStitchPanels(pesdataList[index]);
            flagChange();
            break;
        case PESData::ObjectShape:
            loadShapePanels(parameter);
            flagChange();
            break;
        // Pictures load no panel and raise no change.
        case PESData::ObjectPicture:
            break;
        case PESData::ObjectVector:
            PES_LoadSVGBox(parameter);  // nothing while the stroke and fill panel does not exist
            flagChange();
            break;
        default:
            flagChange();
            break;
    }
    // The scalable-font box reloads only when hasChange is set.
    if (hasChange && layerListCallbacks.updateScalableFontBox) layerListCallbacks.updateScalableFontBox();
    // Afterwards exactly one object is marked selected.
    for (PESData& object : pesdataList) object.selected = false;
    pesdataList[index].selected = true;
}

// The colour mod stays on the shared texture, so every draw sets it again: white on a selected
// row, grey otherwise.
void drawMark(SDL_Texture* texture, const SDL_Rect& size, int x, int y, bool selected) {
    if (!texture) return;
    const SDL_Color tint = selected ? cWhite : kDimmedMark;
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    const SDL_Rect target = {x, y, size.w, size.h};
    SDL_RenderCopy(GUI_renderer, texture, nullptr, &target);
}

}  // namespace

// Checks against both the list and pesdataList: with 5 objects, a selectedIndex of 5 answers -1.
int PES_SelectedLayerRow() {
    if (layerList == nullptr) return -1;
    const int sel = layerList->selectedIndex;
    if (sel < 0 || sel >= layerList->getSize() || sel >= static_cast<int>(pesdataList.size())) return -1;
    return sel;
}

void PES_RelinkLayerThumbnails(int from) {
    // Stops at the end of the list or of pesdataList, whichever comes first; a negative from
    // starts at row 0.
    for (int row = std::max(from, 0); validRow(row) && row < static_cast<int>(pesdataList.size()); ++row) {
        pesdataList[row].textureId = row;
        std::shared_ptr<SDLSmartTexture> slot = SDLSmartTexture::get(static_cast<Uint8>(row));
        // An empty slot still gets its textureId set, but its cell keeps whatever icon it had.
        if (!slot) continue;
        GUI_ListCell* cell = layerList->getCellAtIndex(row);
        slot->renderCopyTexIcon(cell);
        // The cell keeps the picture's own size, which drawListCell fits into the frame.
        cell->iconRect.w = static_cast<unsigned short>(slot->width());
        cell->iconRect.h = static_cast<unsigned short>(slot->height());
    }
}

// At GUI_scale 2: width 96 * 2 * 0.9 = 172.8, so 172; height (64 - 16) * 2 * 0.9 = 86.4, so 86. In
// a row 128 pixels high drawListCell's box is 192 by 96, and both sides fit inside 90 percent of
// it, so the scale stays 1.
void PES_LayerThumbnailBox(int& width, int& height) {
    width = static_cast<int>(kThumbnailBox * GUI_scale * kThumbnailFill);
    height = static_cast<int>((kRowHeight - 4 * kRowInset) * GUI_scale * kThumbnailFill);
}

void PES_DecorateLayerRow(GUI_ListCell* cell) {
    cell->setBorder(1);
    cell->borderColor = sdl_color(kRowBorder);
    cell->showCheckMark = true;
}

// Stores the list only; it neither decorates rows nor sets a selection.
void PES_AppInit(GUI_List* list) { layerList = list; }

int PES_LayerListSelectedRow() { return layerList ? layerList->selectedIndex : -1; }

void PES_LayerListSelectRow(int row) {
    if (!layerList) return;
    // -1 clears the selection directly without running the list's selection action; other rows go
    // through selectChanged.
    if (row < 0) {
        layerList->selectedIndex = -1;
        return;
    }
    layerList->selectChanged(row);
}

void PES_LayerListInsertRow(int row, const std::string& title) {
    if (!layerList) return;
    // Only a row that was actually made is decorated; the slot shift and relink run either way.
    GUI_ListCell* cell = layerList->insertCellAtIndex(title.c_str(), row);
    if (cell) PES_DecorateLayerRow(cell);
    // The new row's thumbnail slot is made empty in place, and the later
    // rows, which moved down with their pictures, are linked again.
    SDLSmartTexture::insertSlot(static_cast<Uint8>(row));
    PES_RelinkLayerThumbnails(row + 1);
}

// Leaves the thumbnail slots alone; PES_LayerListRelinkThumbnails shifts them afterwards.
void PES_LayerListDeleteRow(int row) {
    if (layerList) layerList->deleteCellAtIndex(row);
}

void PES_LayerListDeleteAllRows() {
    if (layerList) layerList->deleteAll();
    // Empties every thumbnail slot, even when there is no list.
    SDLSmartTexture::clear();
}

void PES_LayerListRenderRow(int row) {
    // A row with no object, or no list, draws nothing.
    if (!validRow(row) || row >= static_cast<int>(pesdataList.size())) return;
    pesdataList[row].renderToTexture(layerList->getCellAtIndex(row));
}

// The deleted row's slot goes; the later rows keep their pictures and are
// linked to their moved slots, nothing is drawn again.
void PES_LayerListRelinkThumbnails(int from) {
    // A negative from removes no slot and relinks every row from 0.
    if (from >= 0) SDLSmartTexture::removeSlot(static_cast<Uint8>(from));
    PES_RelinkLayerThumbnails(from);
}

int PES_LayerListRowCount() { return layerList ? layerList->getSize() : -1; }

void PES_LayerListSetRowColor(int row, SDL_Color colour) {
    if (validRow(row)) layerList->getCellAtIndex(row)->checkMarkColor = colour;
}

void PES_LayerListRefreshSelectedRow() {
    PES_LayerListRenderRow(PES_SelectedLayerRow());
    // Rows outside the list draw nothing, but the change is flagged in any case.
    flagChange();
}

GUI_List* PES_CreateLayerList(GUI_View* parent, int /*x*/, int y, int /*w*/, int h) {
    // The mark textures are built only once and shared by every list.
    if (!lockTexture) {
        lockTexture =
            GUI_ButtonFontAwesome::createTextureFormUnicode(kLockGlyph, &lockRect.w, &lockRect.h, cWhite, 0);
    }
    if (!viewTexture) {
        viewTexture = GUI_ButtonFontAwesome::createTextureFormUnicode(kHiddenGlyph, &viewRect.w, &viewRect.h,
                                                                      cWhite, 0);
    }
    auto* list =
        new GUI_List(parent, nullptr, 0, 0, y, kListWidth, h, kRowHeight, false, nullptr, nullptr, kListFont);
    list->setBackgroundColor(cWhite);
    list->setBorder(1);
    if (parent) list->borderColor = parent->borderColor;
    list->draggable = false;
    list->noHoverSelect = true;
    list->setReverseList(reverse_layer_list);
    list->setAlignment(kFreePosition);
    list->onSelect = onLayerSelected;
    for (GUI_ListCell* cell : list->cells) PES_DecorateLayerRow(cell);
    // Starts with no row chosen until the user or PES_LayerListSelectRow picks one.
    list->selectedIndex = -1;
    if (layerListCallbacks.updateScalableFontBox) layerListCallbacks.updateScalableFontBox();
    list->onDrawCell = [](GUI_ListCell* cell) { drawListCell(cell); };
    list->toTop();
    return list;
}

// Example at GUI_scale 2 in a 128-pixel row, so p = 8: a 200 by 50 icon in the 192 by 96 box gets
// kx = 172.8 / 200 = 0.864 and ky = 1. k = 0.864 draws it 172 by 43, at x = 16 + 10 = 26 and y =
// (128 - 43) / 2 = 42.
void drawListCell(GUI_ListCell* cell) {
    const float s = static_cast<float>(GUI_scale);
    const int w = cell->area.w;
    const int h = cell->area.h;
    const int p = kRowInset * GUI_scale;
    GUI_FillRect(0, 0, w, h, cell->isSelected ? sdl_color(kSelectedRow) : cWhite);
    GUI_FillRect(0, 0, p, h, cell->checkMarkColor);

    const float boxWidth = kThumbnailBox * s;
    // Two insets at the top and two at the bottom.
    const float boxHeight = static_cast<float>(h - 4 * p);
    const float iconWidth = static_cast<float>(cell->iconRect.w);
    const float iconHeight = static_cast<float>(cell->iconRect.h);
    // Fitted into nine tenths of the box; a thumbnail drawn at that size
    // already is shown pixel for pixel.
    const float fill = kThumbnailFill;
    const float kx = iconWidth > boxWidth * fill ? boxWidth * fill / iconWidth : 1.0f;
    const float ky = iconHeight > boxHeight * fill ? boxHeight * fill / iconHeight : 1.0f;
    // The smaller factor keeps the aspect ratio, and since neither goes above 1 a thumbnail is
    // never enlarged.
    const float k = std::min(kx, ky);

    const int index = layerList ? layerList->getCellIndex(cell) : -1;
    // A cell that is not in the list gets only its background and strip.
    if (index < 0 || !layerList || index >= layerList->getSize()) return;

    const int dw = static_cast<int>(iconWidth * k);
    const int dh = static_cast<int>(iconHeight * k);
    // Centred across the box, which starts two insets in, and down the whole row height.
    const SDL_Rect target = {static_cast<int>(2 * p + (boxWidth - dw) / 2), (h - dh) / 2, dw, dh};
    const SDL_Rect source = {0, 0, cell->iconRect.w, cell->iconRect.h};

    const int radius = 2 * GUI_scale;
    // On the selection colour the frame is filled white, so the thumbnail stands on white.
    if (cell->isSelected) {
        GUI_FillRoundRect(2 * p, 2 * p, static_cast<int>(boxWidth), static_cast<int>(boxHeight), radius,
                          cWhite);
    }
    GUI_DrawRoundRect(2 * p, 2 * p, static_cast<int>(boxWidth), static_cast<int>(boxHeight), radius, cGrey);
    if (cell->icon) {
        // Resets the colour mod so the icon keeps its own colours.
        SDL_SetTextureColorMod(cell->icon, 255, 255, 255);
        SDL_RenderCopy(GUI_renderer, cell->icon, &source, &target);
    }

    // The title starts two insets right of the box and sits two insets above the row's bottom.
    cell->titleRect.x = static_cast<int>(boxWidth + 4 * p);
    cell->titleRect.y = h - 2 * p - cell->titleRect.h;
    if (cell->titleTexture) {
        const SDL_Color tint = cell->isSelected ? cWhite : cDarkGrey;
        SDL_SetTextureColorMod(cell->titleTexture, tint.r, tint.g, tint.b);
        SDL_RenderCopy(GUI_renderer, cell->titleTexture, nullptr, &cell->titleRect);
    }

    // The marks need the row's object; a row past the end of pesdataList has none.
    if (index >= static_cast<int>(pesdataList.size())) return;
    const PESData& object = pesdataList[index];
    if (object.parameter.locked) {
        drawMark(lockTexture, lockRect, w - lockRect.w - kMarkInset, h - lockRect.h - kMarkInset,
                 cell->isSelected);
    }
    if (!object.parameter.visible) {
        // Placed left of the lock mark's space whether or not the lock is drawn, so it keeps its
        // place as the lock is toggled.
        drawMark(viewTexture, viewRect, w - viewRect.w - kMarkInset - lockRect.w - kMarkGap,
                 h - viewRect.h - kMarkInset, cell->isSelected);
    }
}
