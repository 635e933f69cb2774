#include "app/panels/PES_CSVBox.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "toolkit/widgets/GUI_Button.h"
#include "toolkit/widgets/GUI_List.h"
#include "toolkit/widgets/GUI_ListCell.h"
#include "engine/core/GUI_Log.h"
#include "engine/core/GenerationBudget.h"
#include "engine/geometry/GUI_Primitives.h"
#include "engine/lettering/OXSF_LayerRebuild.h"
#include "engine/design/CSVImport.h"
#include "engine/design/PESData.h"
#include "engine/design/PESDocument.h"
#include "engine/design/PESDocumentHooks.h"
#include "app/bars/StatusBar.h"
#include "app/commands/LayerCommands.h"
#include "app/panels/PES_TabPage.h"
#include "app/panels/UnsewnText.h"
#include "engine/core/LocalizedString.h"

GUI_View* viewCSVTab = nullptr;
GUI_List* listCSV = nullptr;
GUI_Button* clearListCSV = nullptr;

namespace {

constexpr char kModule[] = "CSVBox";
constexpr int kPageHeight = 410;
constexpr int kButtonRoom = 50;  // under the list
constexpr int kClearWidth = 80;
constexpr int kClearHeight = 30;
constexpr int kMicroFont = 2;

// A layer a value of the list was laid into since its own text was last
// shown: as it was before (its own outline and stitches) and as the value
// left it.
struct LayerShowingAValue {
    uint64_t serial;
    PESData own;
    PESData shown;
};
std::vector<LayerShowingAValue> layersShowingAValue;

LayerShowingAValue* showingAValue(const PESData& layer) {
    for (LayerShowingAValue& entry : layersShowingAValue) {
        if (entry.serial == layer.layerSerial) return &entry;
    }
    return nullptr;
}

// Do the two sew the same blocks in the same frame?
bool sameSewing(const PESData& a, const PESData& b) {
    if (a.left != b.left || a.top != b.top || a.right != b.right || a.bottom != b.bottom) return false;
    return std::equal(a.blocks.begin(), a.blocks.end(), b.blocks.begin(), b.blocks.end(),
                      [](const StitchBlock& x, const StitchBlock& y) {
                          return x.colorIndex == y.colorIndex && x.stitches == y.stitches;
                      });
}

// The layer shows its own text again. Left as the value left it, it gets
// back its own outline and stitches whole: laid out again they could come
// out otherwise (a fill is not the same shifted), and in a font that is not
// installed in another font's letters. Moved or changed meanwhile, its own
// text is laid out again where it now lies, with its settings. A layer no
// value was laid into already shows its own self: leaving the page builds
// nothing for it (its stored outline may be all it can show).
void showOwnText(PESData& layer) {
    const LayerShowingAValue* entry = showingAValue(layer);
    if (entry == nullptr) return;
    if (sameSewing(layer, entry->shown)) {
        PESData own = entry->own;
        own.selected = layer.selected;
        own.drawnOnCanvas = layer.drawnOnCanvas;
        own.textureId = layer.textureId;
        own.textureScale = layer.textureScale;
        layer = std::move(own);
    } else {
        recalcOXFPath(layer, "");
    }
}

void clearNameList() {
    mergeData.clear();
    if (listCSV) listCSV->deleteAll();
}

}  // namespace

void PES_CreateCSVBox(GUI_View* toolBox) {
    viewCSVTab = PES_CreateTabPage(toolBox, "ClipArt", kPageHeight);
    viewCSVTab->draggable = true;  // unlike the other pages
    viewCSVTab->destroyCallback = [](GUI_View*) {
        viewCSVTab = nullptr;
        listCSV = nullptr;
        clearListCSV = nullptr;
    };

    listCSV = new GUI_List(viewCSVTab, nullptr, 0, 0, 0, -1, kPageHeight - kButtonRoom, 0, false, nullptr,
                           kMicroFont);
    PES_StyleTabList(listCSV);
    listCSV->setMargin(10, 0, 0, 0);
    listCSV->onSelect = [](GUI_List*, const char*, int k) { PES_PreviewCSVRow(k); };

    clearListCSV = new GUI_Button(viewCSVTab, LSTR("Clear").c_str(), 0, 0, kClearWidth, kClearHeight, cBlack,
                                  GUI_AlignCenterHorizontal | GUI_AlignCenterVertical, 0,
                                  [](GUI_Button*) { clearNameList(); });
    clearListCSV->setBorder(1);
    clearListCSV->setAlignment(GUI_AlignBottom | GUI_AlignCenterHorizontal);
}

void PES_ClearCSVRows() {
    if (listCSV) listCSV->deleteAll();
}

void PES_AddCSVRow(const std::string& title) {
    if (!listCSV) return;
    PES_StylePlainRow(listCSV->addCell(title.c_str()), cBlack);
}

void PES_ShowCSVBox() {
    if (viewCSVTab) viewCSVTab->show();
}

void PES_HideCSVBox() {
    if (viewCSVTab) viewCSVTab->hide();
    if (listCSV) {
        listCSV->setSelectedIndex(-1);
        PES_PreviewCSVRow(-1);
    }
}

void PES_PreviewCSVRow(int k) {
    GUI_LogNotice(kModule, "Table selected: %i", k);
    if (k >= static_cast<int>(mergeData.size())) return;
    if (k >= 0) {
        const CSVRow& row = mergeData[k];
        // A row the fonts cannot sew is not shown: its name would lack
        // letters. Nor is one too costly to sew: the layers keep what they
        // showed.
        const std::string name = row.empty() ? std::string() : row[0].second;
        if (!PES_CheckFontsInstalled(name, row) ||
            !PES_CheckSewable(name, OXSF_RowUnsewnCharacters(pesdataList, row)) || !PES_LayListRow(row)) {
            if (listCSV) listCSV->setSelectedIndex(-1);
            return;
        }
        updatePESInfo();
        return;
    }
    for (int i = 0; i < static_cast<int>(pesdataList.size()); ++i) {
        PESData& layer = pesdataList[i];
        // Only scalable text is shaped from a text: a tagged drawing or
        // traced picture keeps its outlines.
        if (!layer.isOXSF()) continue;
        showOwnText(layer);
        PES_HookRenderLayer(i);
    }
    layersShowingAValue.clear();
    updatePESInfo();
}

bool PES_LayListRow(const CSVRow& row, bool tellRefusal) {
    // The layers a value goes into (a layer two columns name shows the last).
    std::vector<int> laid;
    for (int i = 0; i < static_cast<int>(pesdataList.size()); ++i) {
        const PESData& layer = pesdataList[i];
        const auto named = [&layer](const auto& pair) { return pair.first == layer.parameter.Tag; };
        if (layer.isOXSF() && std::any_of(row.begin(), row.end(), named)) laid.push_back(i);
    }
    if (laid.empty()) return true;
    // A layer showing its own text is kept as it is, to be given back whole
    // when the list is left; a refused row keeps nothing.
    const size_t keptBefore = layersShowingAValue.size();
    for (const int i : laid) {
        if (showingAValue(pesdataList[i]) == nullptr) {
            layersShowingAValue.push_back(
                {pesdataList[i].layerSerial, PES_DesignSnapshot(pesdataList[i]), PESData()});
        }
    }
    const auto lay = [&row, &laid] {
        for (const int i : laid) {
            PESData& layer = pesdataList[i];
            for (const auto& [header, value] : row) {
                // The rest of a row already refused would cost time for nothing.
                if (header != layer.parameter.Tag || PES_GenerationBudgetSpent()) continue;
                recalcOXFPath(layer, value);
            }
        }
    };
    if (!PES_EditLayersWithinBudget(lay, tellRefusal)) {
        layersShowingAValue.erase(layersShowingAValue.begin() + static_cast<long>(keptBefore),
                                  layersShowingAValue.end());
        return false;
    }
    for (const int i : laid) {
        showingAValue(pesdataList[i])->shown = PES_DesignSnapshot(pesdataList[i]);
        PES_HookRenderLayer(i);
    }
    return true;
}
