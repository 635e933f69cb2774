/*
 * Stroke and fill controls for vector layers, created straight in the shared tool box and kept in
 * file-scope globals. Each drop-down's onSelect runs its row handler through
 * PES_EditLayerWithinBudget. The handler writes the chosen row into the selected layer's
 * Parameter, sews the stroke or fill again and redraws the layer's row through
 * PES_HookRenderLayer; the steppers do the same through a pointer to the Parameter field each one
 * owns. PES_LoadSVGBox goes the other way, copying a layer's settings into the widgets without
 * notifying. Destroy callbacks set each global back to null, and the ddStroke guards and
 * null-tolerant helpers then skip widgets that are gone.
 */
#include "app/panels/PES_SVGBox.h"

#include <initializer_list>

#include "app/bars/ToolBox.h"
#include "app/dialogs/PES_MotifDialog.h"
#include "app/dialogs/PES_MotifFillDialog.h"
#include "app/dialogs/PES_PatternDialog.h"
#include "app/dialogs/PES_SVGTextDialog.h"
#include "app/commands/LayerCommands.h"
#include "app/panels/PES_EffectBox.h"
#include "app/panels/PES_ScalableFontBox.h"
#include "engine/core/GUI_Log.h"
#include "engine/core/GenerationBudget.h"
#include "engine/design/PESDocument.h"
#include "engine/design/PESDocumentHooks.h"
#include "engine/design/PESPalette.h"
#include "engine/geometry/GUI_Path.h"
#include "toolkit/widgets/GUI_Button.h"
#include "toolkit/widgets/GUI_Dropdown.h"
#include "toolkit/widgets/GUI_Label.h"
#include "toolkit/widgets/GUI_Switch.h"
#include "toolkit/widgets/GUI_Theme.h"
#include "toolkit/widgets/gui_Digit.h"

// Null until PES_CreateSVGBox builds the widgets, and null again once each widget's destroy
// callback runs.
GUI_Button* ttfButton = nullptr;
GUI_Dropdown* ddStroke = nullptr;
GUI_Dropdown* ddStrokeColor = nullptr;
gui::Digit* dgStrokeRunPitch = nullptr;
gui::Digit* dgStrokeWidth = nullptr;
gui::Digit* dgStrokeDensity = nullptr;
gui::Digit* dgStrokeRunningInset = nullptr;
GUI_Dropdown* ddJoinType = nullptr;
GUI_Dropdown* ddFill = nullptr;
GUI_Dropdown* ddFillColor = nullptr;
GUI_Dropdown* ddFillPreset = nullptr;
GUI_Label* lbAutoBranch = nullptr;
GUI_Switch* swAutoBranch = nullptr;

// Row text of the stroke menu. A chosen row is stored as strokeTypeIndex and turned into a
// StrokeType by strokeTypeOfRow, which treats the two "---" rows as no stroke.
const char* stroke[kStrokeRows] = {
    "Stroke: None",
    "Stroke: Running Stitch",
    "Stroke: Running Stitch(double)",
    "Stroke: Running Stitch(triple)",
    "Stroke: Running Stitch(bean)",
    "---",
    "Stroke: Satin",
    "Stroke: Satin Outer",
    "Stroke: Satin Inner",
    "---",
    "Stroke: Motif...",
};
// Row text of the fill menu. onFillChosen maps rows 0, 2, 3, 5, 6 and 7 to fill types; the "---"
// rows 1 and 4 fall to its default case, which returns before anything is sewn.
const char* fillmenu[kFillRows] = {
    "Fill: SVG", "---", "Fill: Disable", "Fill: Color", "---", "Fill: Step", "Fill: Pattern...", "Fill: Motif...",
};
// Join rows; the chosen row is stored both as strokeJoinTypeIndex and as strokeJoinType.
const char* joinType[kJoinTypeRows] = {"JoinType: Square", "JoinType: Round", "JoinType: Miter"};
// Step-fill presets; the row index becomes parameter.fill.presetIndex.
const char* fillPreset[kFillPresetRows] = {
    "Traditional", "Brick",    "Pillar",   "Zigzag",   "Wave",     "Fan",      "preset01", "preset02",
    "preset03",    "preset04", "preset05", "preset06", "preset07", "preset08", "preset09", "preset10",
};

namespace {

// Shared geometry of the drop-downs: 16 from the left, 204 wide and 32 high. The vertical
// positions are given per control in PES_CreateSVGBox.
constexpr int kControlX = 16;       // logical, inside the tool box
constexpr int kControlWidth = 204;  // logical
constexpr int kControlHeight = 32;  // logical
constexpr int kMenuCorner = 5;      // logical
constexpr int kMaxVisibleColors = 16;
constexpr int kMaxVisiblePresets = 10;
constexpr int kStepperFont = 2;
constexpr int kStepperMarginRight = 16;
constexpr int kCentredBoth = GUI_AlignCenterHorizontal | GUI_AlignCenterVertical;

// The stroke menu's motif row (rows 5 and 9 are separators).
constexpr int kStrokeMotifRow = 10;

// The layer the panel edits, or -1.
int currentLayer() {
    // Bounds-checks the hook's index against pesdataList, so a handler can index the list once it
    // has seen a non-negative result.
    const int row = PES_HookSelectedLayer();
    return row >= 0 && row < static_cast<int>(pesdataList.size()) ? row : -1;
}

// No range check here: callers pass a layer already checked by currentLayer.
void regenerateFill(int layer) {
    pesdataList[layer].applyFill(true);
    PES_HookRenderLayer(layer);
}

// Null-tolerant, because any widget global may have been reset by its destroy callback.
void setEnabled(GUI_View* view, bool on) {
    if (view == nullptr) return;
    if (on) {
        view->enable();
    } else {
        view->disable();
    }
}

void setShown(GUI_View* view, bool on) {
    if (view == nullptr) return;
    if (on) {
        view->show();
    } else {
        view->hide();
    }
}

// The stroke widgets a stroke type offers.
void enableStrokeWidgets(PESDataTypes::StrokeType type) {
    // Relies on the running kinds and the satin kinds each forming a contiguous range of
    // StrokeType. For example, a satin-outer stroke enables width and density and disables pitch,
    // inset and join type.
    const bool running = type >= PESDataTypes::StrokeRunning && type <= PESDataTypes::StrokeRunningBean;
    const bool satin = type >= PESDataTypes::StrokeSatin && type <= PESDataTypes::StrokeSatinInner;
    setEnabled(ddStrokeColor, type != PESDataTypes::StrokeNone);
    setEnabled(dgStrokeRunPitch, running);
    setEnabled(dgStrokeWidth, satin);
    setEnabled(dgStrokeDensity, satin);
    setEnabled(dgStrokeRunningInset, running);
    setEnabled(ddJoinType, running);
}

PESDataTypes::StrokeType strokeTypeOfRow(int row) {
    // Rows 1 to 4 pass through unchanged and rows 6 to 8 drop by one, so row 7, satin outer, gives
    // 6. Row 0, the separators 5 and 9 and any other row give StrokeNone.
    if (row >= 1 && row <= 4) return row;                  // running, double, triple, bean
    if (row >= 6 && row <= 8) return row - 1;              // satin, outer, inner
    if (row == kStrokeMotifRow) return PESDataTypes::StrokeMotif;
    return PESDataTypes::StrokeNone;
}

void onStrokeChosen(int row) {
    const int layer = currentLayer();
    if (layer < 0) return;
    PESData& object = pesdataList[layer];
    PESDataTypes::Parameter& p = object.parameter;
    // Both the row, which PES_LoadSVGBox selects again, and the derived type are kept on the
    // layer.
    p.strokeTypeIndex = row;
    p.strokeType = strokeTypeOfRow(row);
    enableStrokeWidgets(p.strokeType);
    // Auto-branch settings are offered only for running and satin strokes.
    const bool branching = p.strokeType != PESDataTypes::StrokeNone && p.strokeType != PESDataTypes::StrokeMotif;
    setShown(lbAutoBranch, branching);
    setShown(swAutoBranch, branching);
    ApplyStroke(layer);
    // Refused, the layer is put back as it was: no dialog edits it.
    if (p.strokeType == PESDataTypes::StrokeMotif && !PES_GenerationBudgetSpent()) new PES_MotifDialog(&object);
}

void onStrokeColorChosen(int row) {
    const int layer = currentLayer();
    if (layer < 0) return;
    PESData& object = pesdataList[layer];
    // Menu rows are 0-based and palette indices 1-based: row 0 is palette colour 1, as in
    // PES_FillThreadColorTables.
    const int palette = row + 1;
    object.parameter.colorIndex = row;
    // With fewer than two blocks there are no separate stroke blocks to recolour, so only the
    // layer list's row colour changes.
    if (object.blocks.size() < 2) {
        PES_HookSetLayerRowColor(layer, getEmbroideryColor(palette));
        return;
    }
    // The upper half of the blocks is treated as the stroke. With six blocks, blocks 3, 4 and 5
    // take the colour, while onFillColorChosen colours blocks 0 to 2. Nothing is sewn again; only
    // colours change.
    for (size_t b = object.blocks.size() / 2; b < object.blocks.size(); ++b) {
        object.blocks[b].setColorFromIndex(palette);
    }
    const SDL_Color c = getEmbroideryColor(palette);
    for (GUI_Path* path : object.paths) path->setStrokeColor(ofColor_<unsigned char>(c.r, c.g, c.b, 255));
    PES_HookRenderLayer(layer);
}

void onFillChosen(int row) {
    const int layer = currentLayer();
    if (layer < 0) return;
    PESData& object = pesdataList[layer];
    PESDataTypes::Parameter& p = object.parameter;
    // Remembered before the switch so a dialog can be given the layer as it was sewn.
    const PESDataTypes::FillType keptType = p.fillType;
    const int keptRow = p.fillTypeIndex;
    p.fillTypeIndex = row;
    switch (row) {
        case 0:
            p.fillType = PESDataTypes::FillSVG;
            break;
        case 2:
            p.fillType = PESDataTypes::FillDisable;
            break;
        case 3:
            p.fillType = PESDataTypes::FillColor;
            break;
        case 5:
            p.fillType = PESDataTypes::FillStep;
            break;
        case 6:
            p.fillType = PESDataTypes::FillPattern;
            break;
        case 7:
            p.fillType = PESDataTypes::FillMotif;
            break;
        default:
            return;
    }
    // Fill colour applies to every type except SVG and disabled fill; the preset menu applies only
    // to step fill.
    setEnabled(ddFillColor, p.fillType != PESDataTypes::FillSVG && p.fillType != PESDataTypes::FillDisable);
    setEnabled(ddFillPreset, p.fillType == PESDataTypes::FillStep);
    // The pattern and motif dialogs sew the fill as their values change;
    // until they do, the layer is sewn with the fill it had.
    if (p.fillType == PESDataTypes::FillPattern || p.fillType == PESDataTypes::FillMotif) {
        // The snapshot gets the previous fill type and row back. The dialog therefore receives
        // both the layer it edits and a copy that holds the fill the layer had.
        PESData unnamed = PES_DesignSnapshot(object);
        unnamed.parameter.fillType = keptType;
        unnamed.parameter.fillTypeIndex = keptRow;
        if (p.fillType == PESDataTypes::FillPattern) {
            new PES_PatternDialog(&object, &unnamed);
        } else {
            new PES_MotifFillDialog(&object, &unnamed);
        }
    } else {
        regenerateFill(layer);
    }
}

void onFillColorChosen(int row) {
    const int layer = currentLayer();
    if (layer < 0) return;
    PESData& object = pesdataList[layer];
    PESDataTypes::Parameter& p = object.parameter;
    const int palette = row + 1;
    // Compared in palette terms (+1 on both) to learn whether the choice crosses between an
    // applique and a thread colour, which changes how the layer is sewn.
    const bool wasApplique = isAppliquePaletteIndex(p.fillColorIndex + 1);
    const bool nowApplique = isAppliquePaletteIndex(palette);
    p.fillColorIndex = row;
    // The lower half of the blocks is the fill: with four blocks that is blocks 0 and 1, and with
    // one block none.
    auto colourFillBlocks = [&object, palette] {
        for (size_t b = 0; b < object.blocks.size() / 2; ++b) object.blocks[b].setColorFromIndex(palette);
    };
    colourFillBlocks();
    // Only a switch into or out of applique sews the fill again, and the stroke when there is one;
    // other colour changes only recolour.
    if (wasApplique != nowApplique) {
        object.applyFill(true);
        if (p.strokeType != PESDataTypes::StrokeNone) object.applyStroke(true);
        // Sewing again takes each block's colour from its path, which still
        // has the old one: the chosen colour must not end up on block 0 only.
        colourFillBlocks();
    }
    // Covers the one-block layer that the lower-half loop skips (with one block, 1 / 2 is 0).
    if (!nowApplique && !object.blocks.empty()) object.blocks[0].setColorFromIndex(palette);
    const SDL_Color c = getEmbroideryColor(palette);
    // Outline fill colours follow the choice for every fill type except FillColor, where only the
    // index and RGB values are logged.
    if (p.fillType != PESDataTypes::FillColor) {
        for (GUI_Path* path : object.paths) path->setFillColor(ofColor_<unsigned char>(c.r, c.g, c.b, 255));
    } else {
        GUI_LogNotice("") << p.fillColorIndex << ": " << int(c.r) << ", " << int(c.g) << ", " << int(c.b);
    }
    PES_HookRenderLayer(layer);
}

void onFillPresetChosen(int row) {
    const int layer = currentLayer();
    if (layer < 0) return;
    // Stored, then sewn at once; the preset menu is enabled only for step fill.
    pesdataList[layer].parameter.fill.presetIndex = row;
    regenerateFill(layer);
}

void onJoinChosen(int row) {
    const int layer = currentLayer();
    if (layer < 0) return;
    pesdataList[layer].parameter.strokeJoinTypeIndex = row;
    // The menu row doubles as the join type value, so the row order fixes which join each row
    // selects.
    pesdataList[layer].parameter.strokeJoinType = row;
    ApplyStroke(layer);
}

// A stepper whose value goes into one stroke field before the stroke is sewn again.
gui::Digit* addStrokeStepper(const char* caption, const char* format, int y, float min, float max, float step,
                             float value, float PESDataTypes::Parameter::*field) {
    // Placed at x 0 with no width or height given, right-aligned with a 16 margin. value is only
    // the start; PES_LoadSVGBox replaces it with the layer's own.
    auto* digit = new gui::Digit(toolBox, caption, format, 0, y, 0, 0, cBlack, GUI_AlignCenterVertical, kStepperFont);
    digit->set(min, max, value, step);
    digit->setAlignment(GUI_AlignRight);
    digit->setMargin(0, kStepperMarginRight, 0, 0);
    // The member pointer picks which Parameter field this stepper owns, so one handler serves all
    // four. The value is read from the stepper when the budgeted edit runs, and then the stroke is
    // sewn again.
    digit->onChange = [field](gui::Digit* d, float, float) {
        const int layer = currentLayer();
        if (layer < 0) return;
        PES_EditLayerWithinBudget(layer, [layer, field, d] {
            pesdataList[layer].parameter.*field = d->getValue();
            ApplyStroke(layer);
        });
    };
    return digit;
}

GUI_Dropdown* addMenu(const char** rows, int count, int y, int alignment) {
    // The first row serves as the closed menu's title.
    auto* dropdown = new GUI_Dropdown(toolBox, rows[0], rows, count, kControlX, y, kControlWidth, kControlHeight,
                                      nullptr, hilightColor, alignment, 0);
    dropdown->borderColor = borderColor;
    dropdown->setAlignment(0);
    return dropdown;
}

GUI_Dropdown* addColorMenu(int y) {
    // Reads the color and colors tables, so PES_FillThreadColorTables must have filled them first.
    GUI_Dropdown* dropdown = addMenu(color, kThreadColorCount, y, GUI_AlignCenterVertical);
    dropdown->setMaxVisibleCell(kMaxVisibleColors);
    dropdown->setColorListView(colors, kThreadColorCount);
    return dropdown;
}

// Every setting the panel changes sews the layer again: within the design
// budget, the layer kept as it was when that would cost more than one
// design may.
using RowAction = void (*)(int);
void onSelect(GUI_Dropdown* dropdown, RowAction action) {
    // The layer is looked up again at selection time. It may be -1, and each row action checks it
    // once more before touching pesdataList.
    dropdown->onSelect = [action](GUI_Dropdown*, GUI_List*, int row, const char*) {
        PES_EditLayerWithinBudget(currentLayer(), [action, row] { action(row); });
    };
}

template <class Widget>
void nullOnDestroy(Widget*& global) {
    // The lambda captures the reference, so the argument must be the global itself. The loops in
    // PES_CreateSVGBox pass *menu, where menu points at a global.
    global->destroyCallback = [&global](GUI_View*) { global = nullptr; };
}

void closeMenu(GUI_Dropdown* dropdown) {
    if (dropdown != nullptr) dropdown->closeDropdownMenu();
}

}  // namespace

// Unlike regenerateFill, this checks its index itself, so an out-of-range layer does nothing.
void ApplyStroke(int layer) {
    if (layer < 0 || layer >= static_cast<int>(pesdataList.size())) return;
    pesdataList[layer].applyStroke(true);
    PES_HookRenderLayer(layer);
}

void PES_CreateSVGBox() {
    // A missing tool box, or widgets already built (ddStroke set), makes this return early, so a
    // second call creates no duplicates.
    if (toolBox == nullptr || ddStroke != nullptr) return;
    ttfButton = new GUI_Button(toolBox, "Edit...", 0, 10, -1, 25, cDarkGrey, kCentredBoth, 0);
    ttfButton->setBorder(1);
    ttfButton->cornerRadius = 4;
    ttfButton->setMargin(0, 20, 0, 16);
    // PES_ShowSVGBox shows this button only for TrueType-path layers.
    ttfButton->onClick = [](GUI_Button*) { new PES_SVGTextDialog(true); };

    ddStroke = addMenu(stroke, kStrokeRows, 46, GUI_AlignCenterVertical);
    ddStroke->cornerRadius = kMenuCorner;
    // Must come before the two colour menus, which read the tables it fills.
    PES_FillThreadColorTables();
    ddStrokeColor = addColorMenu(86);
    ddStrokeColor->setSelectIndex(0, false);
    ddStrokeColor->hide();
    // Only one of the two stroke menus is open at a time.
    ddStroke->onOpen = [](GUI_Dropdown*) { closeMenu(ddStrokeColor); };
    ddStrokeColor->onOpen = [](GUI_Dropdown*) { closeMenu(ddStroke); };
    onSelect(ddStroke, onStrokeChosen);
    onSelect(ddStrokeColor, onStrokeColorChosen);

    // Ranges: pitch 0.2 to 5 mm by 0.1, width 0.25 to 10 mm by 0.25, density 0.25 to 10 lines/mm
    // by 0.25, inset -2 to 2 mm by 0.1.
    dgStrokeRunPitch = addStrokeStepper("Run pitch(mm) : ", "%0.2f", 130, 0.2f, 5, 0.1f, 1,
                                        &PESDataTypes::Parameter::strokeRunPitch);
    dgStrokeWidth = addStrokeStepper("Stroke width(mm) : ", "%0.2f", 170, 0.25f, 10, 0.25f, 1,
                                     &PESDataTypes::Parameter::strokeWidth);
    dgStrokeDensity = addStrokeStepper("Density(lines/mm) : ", "%g", 210, 0.25f, 10, 0.25f, 2.5f,
                                       &PESDataTypes::Parameter::strokeDensity);
    dgStrokeRunningInset = addStrokeStepper("Inset / Outset(mm) : ", "%0.2f", 250, -2, 2, 0.1f, 0,
                                            &PESDataTypes::Parameter::strokeRunningInset);
    // All start hidden; their enabled state is set later by enableStrokeWidgets or PES_LoadSVGBox.
    for (gui::Digit* digit : {dgStrokeRunPitch, dgStrokeWidth, dgStrokeDensity}) digit->hide();
    dgStrokeRunningInset->disable();
    dgStrokeRunningInset->hide();
    // Selected without notifying, so no layer is sewn. The menu stays disabled until
    // PES_LoadSVGBox enables it for a layer.
    ddStroke->setSelectIndex(0, false);
    ddStroke->disable();
    ddStroke->hide();

    ddJoinType = addMenu(joinType, kJoinTypeRows, 290, GUI_AlignCenterVertical);
    ddJoinType->cornerRadius = kMenuCorner;
    onSelect(ddJoinType, onJoinChosen);
    ddJoinType->setSelectIndex(0, false);
    ddJoinType->disable();
    ddJoinType->hide();

    // "Fill: Motif..." stays out of the menu: the motif fill is not kept in
    // project files, so a saved design would lose it.
    ddFill = addMenu(fillmenu, kFillMenuRows, 330, GUI_AlignCenterVertical);
    ddFill->cornerRadius = kMenuCorner;
    onSelect(ddFill, onFillChosen);
    ddFillColor = addColorMenu(370);
    onSelect(ddFillColor, onFillColorChosen);
    ddFillColor->setSelectIndex(0, false);
    ddFillColor->hide();
    // Unlike the other menus, its text is centred, and at most ten rows are visible.
    ddFillPreset = addMenu(fillPreset, kFillPresetRows, 410, kCentredBoth);
    ddFillPreset->setMaxVisibleCell(kMaxVisiblePresets);
    onSelect(ddFillPreset, onFillPresetChosen);
    ddFillPreset->hide();
    ddFill->setSelectIndex(0, false);
    ddFill->disable();
    ddFill->hide();

    lbAutoBranch = new GUI_Label(toolBox, "Enable/Disable Auto branch", kControlX, 450, -1, 24, cDarkGrey, 0, 0);
    swAutoBranch = new GUI_Switch(toolBox, "Auto branch", kControlX, 480, 12, cWhite, 0);
    swAutoBranch->onToggle = [](GUI_Switch*, bool on) { PES_SetAutoBranching(on); };
    // The switch starts on; its toggle passes the new state to PES_SetAutoBranching.
    swAutoBranch->setSwitchOn();

    // Deleted with the tool box: no global may outlive its widget.
    nullOnDestroy(ttfButton);
    // Addresses are iterated so that nullOnDestroy binds to each global, not to a loop copy.
    for (GUI_Dropdown** menu : {&ddStroke, &ddStrokeColor, &ddJoinType, &ddFill, &ddFillColor, &ddFillPreset}) {
        nullOnDestroy(*menu);
    }
    for (gui::Digit** digit : {&dgStrokeRunPitch, &dgStrokeWidth, &dgStrokeDensity, &dgStrokeRunningInset}) {
        nullOnDestroy(*digit);
    }
    nullOnDestroy(lbAutoBranch);
    nullOnDestroy(swAutoBranch);
    // Closes any menu and hides the group, so a newly built panel starts hidden.
    PES_HideSVGBox();
}

void PES_ShowSVGBox() {
    // Guards on ddStroke alone: the other widgets are built in the same call and are dereferenced
    // here without checks.
    if (ddStroke == nullptr) return;
    ddStroke->show();
    ddStrokeColor->show();
    for (gui::Digit* digit : {dgStrokeRunPitch, dgStrokeWidth, dgStrokeDensity, dgStrokeRunningInset}) digit->show();
    const int layer = currentLayer();
    // The edit button shows only when a valid layer is selected and its outline came from TrueType
    // text.
    setShown(ttfButton, layer >= 0 && pesdataList[layer].parameter.isTTFPath);
    // The effect panel shares the tool box with this group: it goes, and is
    // left expanded for when its own tab brings it back.
    if (edition::effectView != nullptr) {
        // An effect view at or below its label's height is collapsed; clicking the label toggles
        // it open before it is hidden.
        if (effectLabel != nullptr && effectLabel->onClick &&
            edition::effectView->getViewHeight() <= effectLabel->getViewHeight()) {
            effectLabel->onClick(effectLabel);
        }
        edition::effectView->hide();
    }
    // Every widget of the group except ttfButton, whose visibility was decided above.
    for (GUI_View* view : std::initializer_list<GUI_View*>{ddFill, ddFillColor, ddFillPreset, ddJoinType,
                                                           swAutoBranch, lbAutoBranch}) {
        view->show();
    }
}

void PES_HideSVGBox() {
    if (ddStroke == nullptr) return;
    // Menus are closed before their drop-downs hide, so no open list is left showing.
    ddStroke->closeDropdownMenu();
    ddStrokeColor->closeDropdownMenu();
    ddStroke->hide();
    ddStrokeColor->hide();
    for (gui::Digit* digit : {dgStrokeRunPitch, dgStrokeWidth, dgStrokeDensity, dgStrokeRunningInset}) digit->hide();
    for (GUI_Dropdown* menu : {ddFill, ddFillColor, ddFillPreset}) menu->closeDropdownMenu();
    for (GUI_View* view : std::initializer_list<GUI_View*>{ddFill, ddFillColor, ddFillPreset, ddJoinType, ttfButton,
                                                           swAutoBranch, lbAutoBranch}) {
        view->hide();
    }
}

void PES_LoadSVGBox(const PESDataTypes::Parameter& p) {
    // Scalable-font layers are left to their own tab; the SVG widgets keep whatever they showed.
    if (p.isOXSFPath) return;
    if (ddStroke != nullptr) {
        ddStroke->enable();
        // Every setSelectIndex here passes false, so no onSelect runs and no budgeted edit starts.
        ddStroke->setSelectIndex(p.strokeTypeIndex, false);
        // Cubic-super-path layers still show their stroke row, but the menu is disabled again
        // straight away.
        if (p.isCubicSuperPath) ddStroke->disable();
        if (ddStrokeColor != nullptr) ddStrokeColor->setSelectIndex(p.colorIndex, false);
        if (dgStrokeRunPitch != nullptr) dgStrokeRunPitch->setValue(p.strokeRunPitch);
        if (dgStrokeWidth != nullptr) dgStrokeWidth->setValue(p.strokeWidth);
        if (dgStrokeDensity != nullptr) dgStrokeDensity->setValue(p.strokeDensity);
        if (dgStrokeRunningInset != nullptr) dgStrokeRunningInset->setValue(p.strokeRunningInset);
        if (ddJoinType != nullptr) ddJoinType->setSelectIndex(p.strokeJoinTypeIndex, false);
        // Loading only switches on what the stroke type offers; what it
        // does not offer keeps the state it had.
        const PESDataTypes::StrokeType type = p.strokeType;
        if (type != PESDataTypes::StrokeNone) setEnabled(ddStrokeColor, true);
        if (type >= PESDataTypes::StrokeRunning && type <= PESDataTypes::StrokeRunningBean) {
            setEnabled(dgStrokeRunPitch, true);
            setEnabled(dgStrokeRunningInset, true);
            setEnabled(ddJoinType, true);
        }
        if (type >= PESDataTypes::StrokeSatin && type <= PESDataTypes::StrokeSatinInner) {
            setEnabled(dgStrokeWidth, true);
            setEnabled(dgStrokeDensity, true);
        }
    }
    if (ddFill != nullptr) {
        ddFill->enable();
        ddFill->setSelectIndex(p.fillTypeIndex, false);
        // The same for the fill menu of cubic-super-path layers.
        if (p.isCubicSuperPath) ddFill->disable();
        if (ddFillColor != nullptr) ddFillColor->setSelectIndex(p.fillColorIndex, false);
        if (ddFillPreset != nullptr) ddFillPreset->setSelectIndex(p.fill.presetIndex, false);
        // Only fill colour is switched on here; the preset menu keeps its previous state.
        if (p.fillType != PESDataTypes::FillSVG) setEnabled(ddFillColor, true);
    }
}

void PES_SVGBoxDisable() {
    // setEnabled skips any widget already destroyed.
    for (GUI_View* view : std::initializer_list<GUI_View*>{ddStroke, ddStrokeColor, dgStrokeRunPitch, dgStrokeWidth,
                                                           dgStrokeDensity, ddFill, ddFillColor, ddFillPreset}) {
        setEnabled(view, false);
    }
}

void PES_SVGBoxCloseMenus() {
    // closeMenu skips null entries.
    for (GUI_Dropdown* menu : {ddStroke, ddStrokeColor, ddFill, ddFillColor, ddFillPreset}) closeMenu(menu);
}
