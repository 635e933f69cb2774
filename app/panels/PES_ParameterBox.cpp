/*
 * Builds and drives the Parameter tab for scalable text: two steppers for fill density and pull
 * compensation, a rebuild button, a list of presets read from a CSV file, two instruction labels
 * and a button that applies the chosen preset to every scalable text layer. The widget pointers
 * are globals that the tab's destroy callback clears, and each later function tests them first.
 * updatePresetList keeps presetData and the list's cells in the same order, so a list index is
 * also a presetData index. Choosing a preset shows its instructions and activates the apply
 * button; applying writes the preset's per-font values into each layer and sews it again.
 */
#include "app/panels/PES_ParameterBox.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <initializer_list>

#include "toolkit/widgets/GUI_Label.h"
#include "toolkit/widgets/GUI_List.h"
#include "toolkit/widgets/GUI_ListCell.h"
#include "engine/core/GUI_Log.h"
#include "engine/geometry/GUI_Primitives.h"
#include "engine/lettering/OXSF_LayerRebuild.h"
#include "engine/design/PESDocument.h"
#include "engine/design/PESDocumentHooks.h"
#include "engine/design/csvstream.h"
#include "engine/net/PESResourcePath.h"
#include "app/panels/PES_ScalableFontBox.h"
#include "app/commands/LayerCommands.h"
#include "app/bars/StatusBar.h"
#include "app/panels/PES_TabPage.h"
#include "toolkit/widgets/gui_Digit.h"
#include "toolkit/widgets/gui_Group.h"
#include "toolkit/widgets/gui_ThemedButton.h"
#include "engine/core/wkDirectory.h"
#include "engine/core/LocalizedString.h"

GUI_View* viewParameterTab = nullptr;
gui::Digit* dgScalableFontDensity = nullptr;
gui::Digit* dgScalableFontPullCompensate = nullptr;
gui::Button* btnUpdateScalableFont2 = nullptr;
GUI_List* listPresetParameters = nullptr;
GUI_Label* labelInstruction[2] = {nullptr, nullptr};
gui::Button* btnUpdateScalableFontAll = nullptr;
// One entry per row of the preset file, index for index with the cells of listPresetParameters; in
// each column pair, the second member holds the value.
std::vector<std::vector<std::pair<std::string, std::string>>> presetData;

namespace {

constexpr char kModule[] = "ParameterBox";
constexpr int kPageHeight = 540;
constexpr int kPresetListHeight = 160;
constexpr int kPresetRowHeight = 32;
// Columns of a preset row.
constexpr int kNameColumn = 0;
// A preset row has 25 columns: the name, eleven densities, eleven pull values and two instruction
// texts; font id 3 reads its density from column 4 and its pull from column 15.
constexpr int kFirstDensityColumn = 1;       // + font id
constexpr int kFirstPullColumn = 12;         // + font id
constexpr int kInstructionColumns[2] = {23, 24};
constexpr int kPresetFontIds = 11;           // font ids 0 to 10
// The steppers' ranges: lines per mm and mm.
constexpr float kMinDensity = 1;
constexpr float kMaxDensity = 5;
constexpr float kDensityStep = 0.25f;
constexpr float kMinPull = -0.5f;
constexpr float kMaxPull = 2;
constexpr float kPullStep = 0.1f;

using PresetRow = std::vector<std::pair<std::string, std::string>>;

// The first CSV file of the resource folder "Preset", in listing order.
std::string presetFile() {
    wkDirectory folder(getPESResourcePath() + "Preset");
    if (!folder.exists()) return {};
    folder.allowExt("csv");
    folder.listDir();
    folder.sort();
    // Returns an empty path when the folder is missing or holds no CSV file, and the caller then
    // leaves the list unchanged.
    return folder.size() > 0 ? folder.getPath(0) : std::string();
}

// Reads the rows of the file; stops at the first row the strict reader
// rejects, keeping the rows before it.
std::vector<PresetRow> readPresets(const std::string& path) {
    std::vector<PresetRow> rows;
    std::ifstream in(path);
    if (!in) {
        GUI_LogError(kModule) << "cannot open " << path;
        return rows;
    }
    try {
        csvstream csv(in, ',', true);
        PresetRow row;
        while (csv >> row) rows.push_back(row);
    } catch (const std::exception& e) {
        // Rows read before the failing one stay in rows and are still returned.
        GUI_LogError(kModule) << path << ": " << e.what();
    }
    return rows;
}

std::string column(const PresetRow& row, int c) {
    // A column past the end of a short row reads as an empty string.
    return c >= 0 && c < static_cast<int>(row.size()) ? row[c].second : std::string();
}

// A number of the preset row, kept within what the stepper offers: a value
// that is not a number reads as 0, and a satin of density 0 has no stitches.
float presetValue(const PresetRow& row, int c, float min, float max) {
    const float value = static_cast<float>(std::atof(column(row, c).c_str()));
    if (value < min || value > max) {
        GUI_LogWarning(kModule) << "preset value \"" << column(row, c) << "\" in column " << c << " kept within "
                                << min << " to " << max;
    }
    // For example, a density of "7" is logged and becomes 5, and "abc" reads as 0 and becomes 1.
    return std::clamp(value, min, max);
}

constexpr int kMicroFont = 2;

// Steppers stacked in one column share one caption font: the micro font
// when a caption in the nominal font pushes its stepper past the column.
void fitDigitsToWidth(std::initializer_list<gui::Digit*> digits, GUI_View* column) {
    bool tooWide = false;
    // If either stepper is wider than the column, both switch to the micro font, so their captions
    // stay alike.
    for (gui::Digit* digit : digits) tooWide = tooWide || digit->area.w > column->area.w;
    if (!tooWide) return;
    for (gui::Digit* digit : digits) digit->setCaptionFont(kMicroFont);
}

void onPresetChosen(int k) {
    GUI_LogNotice(kModule, "select: %i", k);
    // An index outside presetData, such as -1 when the selection is cleared, deactivates the apply
    // button and leaves the labels as they were.
    if (k < 0 || k >= static_cast<int>(presetData.size())) {
        if (btnUpdateScalableFontAll) btnUpdateScalableFontAll->setActive(false);
        return;
    }
    for (int i = 0; i < 2; ++i) {
        if (labelInstruction[i]) labelInstruction[i]->setTitle(column(presetData[k], kInstructionColumns[i]));
    }
    if (btnUpdateScalableFontAll) btnUpdateScalableFontAll->setActive(true);
}

}  // namespace

void PES_CreateParameterBox(GUI_View* toolBox) {
    viewParameterTab = PES_CreateTabPage(toolBox, "Parameter", kPageHeight);
    // Clears every pointer of the tab when the page is destroyed, so the functions below that test
    // them do nothing afterwards.
    viewParameterTab->destroyCallback = [](GUI_View*) {
        viewParameterTab = nullptr;
        dgScalableFontDensity = nullptr;
        dgScalableFontPullCompensate = nullptr;
        btnUpdateScalableFont2 = nullptr;
        listPresetParameters = nullptr;
        labelInstruction[0] = labelInstruction[1] = nullptr;
        btnUpdateScalableFontAll = nullptr;
    };

    auto* group = new gui::Group(viewParameterTab, GUI_LayoutVertical, kTabPagePadding, 0, -1, -1);
    group->setMargin(10, 0, 0, 0);
    dgScalableFontDensity = group->addDigit(kDefaultScalableDensity, kMinDensity, kMaxDensity, kDensityStep,
                                             LSTR("Density(l/mm.): "), "%.2f");
    dgScalableFontDensity->setAlignment(GUI_AlignRight);
    dgScalableFontPullCompensate = group->addDigit(kDefaultPullCompensate, kMinPull, kMaxPull, kPullStep,
                                                    LSTR("Pull comp.(mm): "), "%.1f");
    dgScalableFontPullCompensate->setAlignment(GUI_AlignRight);
    // Runs after both steppers exist, because it compares their widths with the group's.
    fitDigitsToWidth({dgScalableFontDensity, dgScalableFontPullCompensate}, group);

    btnUpdateScalableFont2 = PES_AddTabButton(group, "อัพเดท", 0, "Rebuild the selected text");
    btnUpdateScalableFont2->setMargin(10, 0, 0, 0);
    btnUpdateScalableFont2->setActive(false);
    btnUpdateScalableFont2->onClick = [](gui::Button*) { updateScalableFont(); };

    listPresetParameters = group->addList("", 0, 0, -1, kPresetListHeight, kPresetRowHeight, 0, 0);
    PES_StyleTabList(listPresetParameters);
    listPresetParameters->setMargin(10, 0, 10, 0);
    listPresetParameters->onSelect = [](GUI_List*, const char*, int k) { onPresetChosen(k); };

    for (GUI_Label*& label : labelInstruction) label = group->addLabel(" ", 0, 0, -1, 0, 0, 0);

    btnUpdateScalableFontAll = PES_AddTabButton(group, "อัพเดททั้งหมด", 100, "Apply the preset to every text");
    btnUpdateScalableFontAll->setMargin(10, 0, 0, 10);
    btnUpdateScalableFontAll->setActive(false);
    // The apply button starts hidden and inactive; onPresetChosen only switches its active state
    // and never shows it.
    btnUpdateScalableFontAll->hide();
    btnUpdateScalableFontAll->onClick = [](gui::Button*) { PES_ApplyPresetToAll(); };

    // The tab starts hidden until PES_ShowParameterBox shows it.
    viewParameterTab->hide();
}

void updatePresetList() {
    if (!listPresetParameters) return;
    const std::string path = presetFile();
    if (path.empty()) return;

    const std::vector<PresetRow> rows = readPresets(path);
    // The list is rebuilt only when the row count or any name differs from the file, so an
    // unchanged file leaves the current cells in place.
    bool outOfDate = rows.size() != static_cast<size_t>(listPresetParameters->getSize());
    for (size_t k = 0; !outOfDate && k < rows.size(); ++k) {
        outOfDate = listPresetParameters->getCellAtIndex(static_cast<int>(k))->title != column(rows[k], kNameColumn);
    }
    if (!outOfDate) return;

    // presetData and the cells are cleared and refilled together, which keeps their indexes
    // aligned.
    presetData.clear();
    listPresetParameters->deleteAll();
    for (const PresetRow& row : rows) {
        presetData.push_back(row);
        PES_StylePlainRow(listPresetParameters->addCell(column(row, kNameColumn).c_str()), cDarkGrey);
    }
}

namespace {

// Preset p's density and pull for each scalable text, sewn again; the
// selected layer's values shown.
void applyPresetToEachText(int p, int selected) {
    for (int i = 0; i < static_cast<int>(pesdataList.size()); ++i) {
        PESData& layer = pesdataList[i];
        // A preset holds values per font: only scalable text has one.
        if (!layer.isOXSF()) continue;
        // A negative font id is skipped; ids 0 to 10 have columns, so id 10 reads its density from
        // column 11 and its pull from column 22.
        const int id = layer.parameter.fontIndex;
        if (id < 0) continue;
        if (id >= kPresetFontIds) {
            // The file has no columns for this font: keep its own settings.
            GUI_LogWarning(kModule) << "preset has no values for font id " << id;
            continue;
        }
        layer.parameter.fill.density =
            presetValue(presetData[p], kFirstDensityColumn + id, kMinDensity, kMaxDensity);
        layer.parameter.pullCompensate = presetValue(presetData[p], kFirstPullColumn + id, kMinPull, kMaxPull);
        // Only the selected layer's values go to the steppers, already clamped by presetValue.
        if (i == selected) {
            if (dgScalableFontDensity) dgScalableFontDensity->setValue(layer.parameter.fill.density);
            if (dgScalableFontPullCompensate) dgScalableFontPullCompensate->setValue(layer.parameter.pullCompensate);
        }
        // Each changed layer is sewn again and then rendered.
        OXSF_ResewText(layer);
        PES_HookRenderLayer(i);
    }
}

}  // namespace

void PES_ApplyPresetToAll() {
    // p is the list's selected row, which is also the presetData index.
    const int p = listPresetParameters ? listPresetParameters->selectedIndex : -1;
    if (p < 0 || p >= static_cast<int>(presetData.size())) return;
    const int selected = PES_HookSelectedLayer();
    // PES_EditLayersWithinBudget runs the edit and returns false when it refuses it; only then,
    // and only when a scalable layer is selected, are the steppers reset.
    if (!PES_EditLayersWithinBudget([p, selected] { applyPresetToEachText(p, selected); }) && selected >= 0 &&
        selected < static_cast<int>(pesdataList.size()) && pesdataList[selected].isOXSF()) {
        // Refused: the tab shows the selected layer's own values again.
        const PESData::Parameter& kept = pesdataList[selected].parameter;
        if (dgScalableFontDensity) dgScalableFontDensity->setValue(kept.fill.density);
        if (dgScalableFontPullCompensate) dgScalableFontPullCompensate->setValue(kept.pullCompensate);
    }
    // The layer information is updated whether the edit ran or was refused.
    updatePESInfo();
}

void PES_ShowParameterBox() {
    if (viewParameterTab) viewParameterTab->show();
}

void PES_HideParameterBox() {
    if (viewParameterTab) viewParameterTab->hide();
}
