/*
 * Builds the tool box's thread page: a palette drop-down, a list of the threads the selected
 * stitch layer uses, and two mirror buttons. PES_UpdateColorBox fills the list from the layer's
 * colorList and keeps vColor in step, so row k always shows thread vColor[k]. Choosing a row shows
 * its thread in the drop-down; choosing a palette colour then recolours every block and
 * colour-list entry of that thread in the selected layer, redraws its thumbnail and rebuilds the
 * list. Palette drop-down rows run one below thread numbers: row r is thread r + 1.
 */
#include "app/panels/PES_ColorBox.h"

#include <algorithm>
#include <memory>

#include "app/shell/EnableRules.h"
#include "toolkit/widgets/GUI_ButtonFontAwesome.h"
#include "toolkit/widgets/GUI_Dropdown.h"
#include "toolkit/widgets/GUI_List.h"
#include "toolkit/widgets/GUI_ListCell.h"
#include "engine/core/GUI_Log.h"
#include "engine/geometry/GUI_Primitives.h"
#include "toolkit/widgets/GUI_Theme.h"
#include "app/commands/LayerCommands.h"
#include "app/panels/LayerList.h"
#include "engine/design/PESDocument.h"
#include "engine/design/PESPalette.h"
#include "app/bars/ToolBox.h"
#include "app/commands/LayerEditActions.h"
#include "app/panels/PES_ScalableFontBox.h"
#include "engine/design/UndoRedo.h"

GUI_View* viewColorTab = nullptr;
GUI_Dropdown* ddPESColor = nullptr;
GUI_List* listPESColor = nullptr;

namespace {

constexpr char kModule[] = "ColorBox";
constexpr int kTabY = 10;  // logical units
constexpr int kTabHeight = 410;
constexpr int kListRoom = 100;  // of the tab's height left under the list
constexpr int kSidePadding = 16;
constexpr int kVisibleColorRows = 16;
constexpr unsigned short kGlyphArrowsH = 0xF07E;
constexpr unsigned short kGlyphArrowsV = 0xF07D;
const SDL_Color kBorderColor = {0xA0, 0xA0, 0xA0, 0xFF};

// The panel's own mirror buttons, apart from the stitch-font panel's.
GUI_ButtonFontAwesome* btVerticalFlip = nullptr;
GUI_ButtonFontAwesome* btHorizontalFlip = nullptr;

// Each thread appears once, in the order of its first use in the layer's colorList.
std::vector<int> vColor;  // palette indices of the listed threads, first use first

void addThreadRow(int thread) {
    GUI_ListCell* row = listPESColor->addCell(getEmbroideryColorName(thread));
    if (row == nullptr) return;
    row->setBackgroundColor(cWhite);
    row->titleColor = cBlack;
    row->highlightColor = cLightGrey;
    row->selectedTitleColor = cBlack;
    row->drawCallback = nullptr;
    row->showCheckMark = true;
    // The row's colour strip shows the thread's own colour.
    row->checkMarkColor = getEmbroideryColor(thread);
}

// The thread row chosen: the drop-down shows its thread.
void onThreadChosen(GUI_List*, const char*, int k) {
    // The selected list row k shows thread vColor[k] in drop-down row vColor[k] - 1; thread 5, for
    // example, shows row 4.
    if (layerList == nullptr || vColor.empty() || k < 0 || k >= static_cast<int>(vColor.size())) return;
    if (ddPESColor != nullptr) ddPESColor->setSelectIndex(vColor[k] - 1, false);
}

// A palette colour chosen: every block of the chosen thread takes it.
void onPaletteColorChosen(int row) {
    if (listPESColor == nullptr) return;
    const int r = listPESColor->selectedIndex;
    if (r < 0 || r >= static_cast<int>(vColor.size())) return;
    const int oldThread = vColor[r];
    const int newThread = row + 1;
    GUI_LogNotice(kModule) << getEmbroideryColorName(oldThread) << " >> " << getEmbroideryColorName(newThread);
    const int sel = PES_SelectedLayerRow();
    // With no layer selected, the choice is only logged.
    if (sel < 0) return;
    PESData& layer = pesdataList[sel];
    for (StitchBlock& block : layer.blocks) {
        if (block.colorIndex == oldThread) block.setColorFromIndex(newThread);
    }
    for (uint8_t& entry : layer.colorList) {
        if (entry == oldThread) entry = static_cast<uint8_t>(newThread);
    }
    // The thumbnail is redrawn at once so the list shows the new colour.
    layer.renderToTexture(layerList->getCellAtIndex(sel));
    // Rebuilt because the new thread may already be listed, so two rows merge into one; the
    // selection then moves to the new thread's row.
    PES_UpdateColorBox();
    const auto found = std::find(vColor.begin(), vColor.end(), newThread);
    if (found != vColor.end()) listPESColor->selectedIndex = static_cast<int>(found - vColor.begin());
    if (ddPESColor != nullptr) ddPESColor->setSelectIndex(newThread - 1, false);
}

GUI_ButtonFontAwesome* flipButton(GUI_View* row, unsigned short glyph, int width,
                                  std::function<void(GUI_ButtonFontAwesome*)> action) {
    // All mirror buttons are 26 units high; only the width varies.
    auto* button = new GUI_ButtonFontAwesome(row, glyph, "", 0, 0, width, 26, cDarkGrey,
                                             GUI_AlignCenterHorizontal | GUI_AlignCenterVertical, 2, std::move(action));
    button->setAlignment(0);
    return button;
}

}  // namespace

void PES_CreateColorBox() {
    // Without a tool box, or with the page already built, nothing happens.
    if (toolBox == nullptr || viewColorTab != nullptr) return;
    viewColorTab = GUI_View::createView(toolBox, "Color", 0, kTabY, -1, kTabHeight);
    viewColorTab->setBackgroundColor(cClear);
    viewColorTab->setBorder(0);
    viewColorTab->setLayout(GUI_LayoutVertical);
    viewColorTab->setPadding(0, kSidePadding, 0, kSidePadding);
    // Clears every widget pointer, so each entry point here bails out once the page is gone.
    viewColorTab->destroyCallback = [](GUI_View*) {
        viewColorTab = nullptr;
        ddPESColor = nullptr;
        listPESColor = nullptr;
        btVerticalFlip = btHorizontalFlip = nullptr;
    };

    // Fills color and colors, which the drop-down takes as its items and its colour list next.
    PES_FillThreadColorTables();
    ddPESColor = new GUI_Dropdown(viewColorTab, color[0], color, kThreadColorCount, 0, 0, 208, 32, nullptr,
                                  hilightColor, GUI_AlignCenterVertical, 0);
    ddPESColor->setColorListView(colors, kThreadColorCount);
    ddPESColor->borderColor = kBorderColor;
    ddPESColor->setMaxVisibleCell(kVisibleColorRows);
    ddPESColor->onSelect = [](GUI_Dropdown*, GUI_List*, int row, const char*) { onPaletteColorChosen(row); };

    listPESColor =
        new GUI_List(viewColorTab, nullptr, 0, 0, 0, -1, kTabHeight - kListRoom, 0, false, onThreadChosen, 0);
    listPESColor->setMargin(10, 0, 0, 0);
    listPESColor->setBackgroundColor(cWhite);
    listPESColor->setBorder(1);
    listPESColor->borderColor = gui::defaultTheme.color.border;
    listPESColor->noHoverSelect = true;
    listPESColor->setAlignment(0);
    listPESColor->setHighlightColor(cLightGrey);

    GUI_View* row = GUI_View::createView(viewColorTab, "HV", 0, 0, -1, 0);
    row->setMargin(10, 0, 0, 0);
    row->setBackgroundColor(cWhite);
    row->setBorder(0);
    row->setLayout(GUI_LayoutHorizontal);
    // btVerticalFlip calls PES_MirrorSelectedLayer(true) and btHorizontalFlip calls it with false.
    btVerticalFlip = flipButton(row, kGlyphArrowsH, 38,
                                [](GUI_ButtonFontAwesome*) { PES_MirrorSelectedLayer(true); });
    btHorizontalFlip = flipButton(row, kGlyphArrowsV, 34,
                                  [](GUI_ButtonFontAwesome*) { PES_MirrorSelectedLayer(false); });
    btHorizontalFlip->setMargin(0, 0, 0, 10);
}

// Only stitch objects are listed; any other selection, or none, leaves the list as it was.
void PES_UpdateColorBox() {
    if (layerList == nullptr || listPESColor == nullptr) return;
    const int sel = PES_SelectedLayerRow();
    if (sel < 0) return;
    const PESData& layer = pesdataList[sel];
    if (layer.parameter.type != PESData::ObjectStitch) return;
    listPESColor->deleteAll();
    vColor.clear();
    GUI_LogNotice(kModule) << "Colors: " << layer.colorList.size();
    // Repeated threads are skipped: a colorList of 3, 7, 3, 2 gives rows 3, 7 and 2.
    for (int thread : layer.colorList) {
        if (std::find(vColor.begin(), vColor.end(), thread) != vColor.end()) continue;
        vColor.push_back(thread);
        GUI_LogNotice(kModule) << getEmbroideryColorName(thread);
        addThreadRow(thread);
    }
    // The drop-down starts on the first listed thread.
    if (!vColor.empty() && ddPESColor != nullptr) ddPESColor->setSelectIndex(vColor[0] - 1, false);
}

void PES_ShowColorBox() {
    if (viewColorTab != nullptr) viewColorTab->show();
}

void PES_HideColorBox() {
    if (viewColorTab == nullptr) return;
    viewColorTab->hide();
    if (listPESColor == nullptr) return;
    listPESColor->setSelectedIndex(-1);
    // Runs the select action with -1, which onThreadChosen ignores.
    if (listPESColor->onSelect) listPESColor->onSelect(listPESColor, nullptr, -1);
}

// A reference to the live vector, which changes at the next PES_UpdateColorBox.
const std::vector<int>& PES_ColorBoxThreads() { return vColor; }
