#include "app/panels/PES_CSVBox.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "toolkit/widgets/GUI_Button.h"
#include "toolkit/widgets/GUI_List.h"
#include "toolkit/widgets/GUI_ListCell.h"
#include "engine/core/GUI_Log.h"
#include "engine/geometry/GUI_Primitives.h"
#include "engine/lettering/OXSF_LayerRebuild.h"
#include "engine/design/CSVImport.h"
#include "engine/design/PESDocument.h"
#include "engine/design/PESDocumentHooks.h"
#include "app/bars/StatusBar.h"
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

// The layers a value of the list was laid into since their own texts were
// last shown (by serial): those show their own text laid out again.
std::vector<uint64_t> layersShowingAValue;

bool showsAValue(const PESData& layer) {
    return std::find(layersShowingAValue.begin(), layersShowingAValue.end(), layer.layerSerial) !=
           layersShowingAValue.end();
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
        // A row the fonts cannot sew is not shown: its name would lack letters.
        if (!PES_CheckSewable(row.empty() ? std::string() : row[0].second,
                              OXSF_RowUnsewnCharacters(pesdataList, row))) {
            if (listCSV) listCSV->setSelectedIndex(-1);
            return;
        }
    }
    for (int i = 0; i < static_cast<int>(pesdataList.size()); ++i) {
        PESData& layer = pesdataList[i];
        // Only scalable text is shaped from a text: a tagged drawing or
        // traced picture keeps its outlines.
        if (!layer.isOXSF()) continue;
        if (k < 0) {
            // A layer that kept its own outline is sewn again as it is: laid
            // out again in a font that is not installed it would take
            // another font's letters.
            if (showsAValue(layer)) {
                recalcOXFPath(layer, "");
            } else {
                OXSF_ResewText(layer);
            }
            PES_HookRenderLayer(i);
            continue;
        }
        for (const auto& [header, value] : mergeData[k]) {
            if (header != layer.parameter.Tag) continue;
            PES_LayListValue(layer, value);
            PES_HookRenderLayer(i);
        }
    }
    if (k < 0) layersShowingAValue.clear();
    updatePESInfo();
}

void PES_LayListValue(PESData& layer, const std::string& value) {
    recalcOXFPath(layer, value);
    if (layer.isOXSF() && !showsAValue(layer)) layersShowingAValue.push_back(layer.layerSerial);
}
