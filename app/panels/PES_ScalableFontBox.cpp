/*
 * Builds the Scalable tab, where text is typed, a font, size, effect and colour are chosen, and
 * the result becomes an embroidery text layer. Both ways of building go through scalableFontPath.
 * It opens the chosen font file, refuses text with characters the font cannot sew, makes an effect
 * from the settings and lays the text out as outline paths. PES_AddScalableText sews those paths
 * into a new layer and inserts it through a command; updateScalableFont sews a full replacement
 * copy and assigns it over the selected layer only once sewing is allowed, recording the edit with
 * a snapshot taken first. PES_UpdateScalableFontBox loads a layer's settings into the controls,
 * and showingLayer keeps the colour callback from treating that as an edit.
 */
#include "app/panels/PES_ScalableFontBox.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "toolkit/widgets/GUI_Dropdown.h"
#include "toolkit/widgets/GUI_EditText.h"
#include "toolkit/drawing/GUI_ImageLoading.h"
#include "toolkit/widgets/GUI_List.h"
#include "toolkit/widgets/GUI_ListCell.h"
#include "engine/core/GUI_Log.h"
#include "engine/geometry/GUI_Path.h"
#include "engine/geometry/GUI_Primitives.h"
#include "engine/core/GUI_Utils.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"
#include "engine/design/ImportCommandActions.h"
#include "app/commands/LayerCommands.h"
#include "engine/lettering/OXSF_FontList.h"
#include "engine/lettering/OXSF_LayerRebuild.h"
#include "engine/core/AppState.h"
#include "engine/design/PESDocument.h"
#include "engine/design/PESDocumentHooks.h"
#include "engine/design/PESPalette.h"
#include "engine/lettering/ScalableFontTables.h"
#include "app/panels/PES_ParameterBox.h"
#include "app/bars/StatusBar.h"
#include "app/panels/PES_TabPage.h"
#include "app/panels/PES_TabShell.h"
#include "engine/lettering/OXSF_Effect.h"
#include "engine/lettering/OXSF_Reader.h"
#include "app/panels/UnsewnText.h"
#include "toolkit/widgets/gui_ButtonGroup.h"
#include "toolkit/widgets/gui_Digit.h"
#include "toolkit/widgets/gui_Group.h"
#include "toolkit/widgets/gui_ThemedButton.h"
#include "toolkit/widgets/gui_ToggleSwitch.h"
#include "engine/core/LocalizedString.h"

// Names and colours of palette entries 1 to kThreadColorCount, stored from index 0. They stay
// empty until PES_FillThreadColorTables runs, and the SVG panel's colour menus read them too.
const char* color[kThreadColorCount] = {};
SDL_Color colors[kThreadColorCount] = {};
// Used as the text colour of the edit field and of the colour drop-downs in both panels.
const SDL_Color hilightColor = {64, 70, 128, 255};

// Null until PES_CreateScalableFontBox runs, and null again after the tab's destroy callback.
GUI_View* viewScalableTab = nullptr;
GUI_EditText* scalableText = nullptr;
GUI_List* scalableFontList = nullptr;
GUI_List* listScalableFontSize = nullptr;
GUI_Dropdown* ddScalableFontEffect = nullptr;
GUI_Dropdown* ddScalableTextColor = nullptr;
gui::Switch* swScalableTextItalic = nullptr;
gui::Switch* swScalableFontBorder = nullptr;
gui::Digit* dgScalableFontWeight = nullptr;
gui::Button* _btExtraLetterSpaceDec = nullptr;
gui::Button* _btExtraLetterSpaceInc = nullptr;
gui::Button* _btExtraSpaceDec = nullptr;
gui::Button* _btExtraSpaceInc = nullptr;
gui::Button* btnUpdateScalableFont = nullptr;
gui::Button* btnScalableFont = nullptr;

namespace {

constexpr char kModule[] = "ScalableFontBox";
constexpr SDL_Color kThemeText = {0x24, 0x24, 0x24, 0xFF};
constexpr int kPageHeight = 540;
constexpr int kControlWidth = 208;  // the two drop-downs
constexpr int kControlHeight = 32;
constexpr int kDefaultEffectRow = 0;
constexpr int kMaxVisibleColors = 16;
// Each spacing step is clamped to -50..50: at 50, a plus press leaves 50.
constexpr int kSpacingLimit = 50;  // design units either way
constexpr float kDefaultWeight = 100;  // percent
constexpr float kMaxWeight = 150;
// Effect rows 0 to 4 show both switches, rows 5 to 7 the border switch alone, and later rows
// neither.
constexpr int kLastBothSwitchesRow = 4;   // effects up to here show italic and border
constexpr int kLastBorderSwitchRow = 7;   // effects up to here show the border switch
constexpr unsigned short kGlyphMinus = 0xF068;
constexpr unsigned short kGlyphPlus = 0xF067;
constexpr unsigned short kGlyphMinusSquare = 0xF147;
constexpr unsigned short kGlyphPlusSquare = 0xF196;
constexpr int kMicroFont = 2;
// Multiplied by GUI_scale before icon heights are compared with it.
constexpr int kFontIconHeight = 24;  // logical: one default list row

gui::Group* switchGroup = nullptr;  // group 2, laid out again when the effect changes
// Set around programmatic colour selections so that onColorChosen ignores them.
bool showingLayer = false;          // the controls are being set, not chosen by the user

// The tab's font list as the font-list code sees it.
class FontListAdapter : public OXSF_FontListView {
public:
    // Adapts the GUI_List to the font-list interface, so the shared font-list code can fill and
    // select rows. The font name is not shown; only its icon is.
    explicit FontListAdapter(GUI_List* list) : list(list) {}
    int getSize() const override { return list->getSize(); }
    void deleteAll() override { list->deleteAll(); }
    void addFontRow(const std::string&, const std::string& iconPath) override {
        GUI_ListCell* cell = list->addCell("");
        PES_StylePlainRow(cell, cBlack);
        if (SDL_Texture* icon = GUI_LoadTexture(iconPath, GUI_renderer)) {
            cell->setIcon(icon);
            // The picture is wider than the list: shown at the row's height.
            const int height = kFontIconHeight * GUI_scale;
            if (cell->iconRect.h > height) {
                cell->iconRect.w = static_cast<unsigned short>(cell->iconRect.w * height / cell->iconRect.h);
                cell->iconRect.h = static_cast<unsigned short>(height);
                cell->updateSubLayout();
            }
        }
    }
    void setSelectedIndex(int index) override { list->setSelectedIndex(index); }

private:
    GUI_List* list;
};

// Owns the adapter that listScalableFontName points to. Both are reset together in the tab's
// destroy callback, so the raw pointer is cleared when the adapter goes.
std::unique_ptr<FontListAdapter> fontListAdapter;

// The selected layer when it is a row of the document, else -1.
int selectedLayer() {
    const int s = PES_HookSelectedLayer();
    return s >= 0 && s < static_cast<int>(pesdataList.size()) ? s : -1;
}

// Trimmed text of the field. It is empty when there is no field, which both adding and updating
// treat as nothing to build.
std::string fieldText() { return scalableText ? guiTrim(scalableText->title, "") : std::string(); }

// The font slot of the chosen font row; -1 when the row names none.
int chosenSlot() {
    if (!scalableFontList) return -1;
    // No selection (-1) counts as row 0; a row past the row-to-slot table gives -1.
    const int row = std::max(scalableFontList->selectedIndex, 0);
    if (row >= static_cast<int>(listScalableFontNameIndex.size())) return -1;
    return listScalableFontNameIndex[row];
}

int chosenFontId() {
    const int slot = chosenSlot();
    // Gives id 0 when no font row is chosen.
    return slot < 0 ? 0 : oxsf_idex_2_id(slot);
}

// Each getter falls back to the tab's starting default when its widget is gone.
int effectRow() { return ddScalableFontEffect ? ddScalableFontEffect->getSelectedIndex() : kDefaultEffectRow; }
int colorRow() { return ddScalableTextColor ? ddScalableTextColor->getSelectedIndex() : kDefaultColorRow; }
int sizeRow() { return listScalableFontSize ? listScalableFontSize->selectedIndex : kDefaultFontSizeRow; }
bool switchOn(gui::Switch* s) { return s && s->isSwitchOn(); }
// A switch the current effect hides counts as off for the layout, even though switchOn alone still
// reports it as on.
bool switchOnAndShown(gui::Switch* s) { return switchOn(s) && !s->hidden; }
float density() { return dgScalableFontDensity ? dgScalableFontDensity->getValue() : kDefaultScalableDensity; }
float pullCompensate() {
    return dgScalableFontPullCompensate ? dgScalableFontPullCompensate->getValue() : kDefaultPullCompensate;
}

void setSwitch(gui::Switch* s, bool on) {
    if (!s) return;
    if (on) {
        s->setSwitchOn();
    } else {
        s->setSwitchOff();
    }
}

void showView(GUI_View* v, bool shown) {
    if (!v) return;
    if (shown) {
        v->show();
    } else {
        v->hide();
    }
}

// Palette colours of the first two blocks: the text, then the border.
void colourBlocks(PESData& layer, int textRow, int minBlocksForBorder) {
    // Block 0 takes the text colour. Block 1 takes the border colour only when the layer has at
    // least minBlocksForBorder blocks, its border flag is set and a second block exists. Palette
    // indices are rows plus one.
    if (layer.blocks.empty()) return;
    layer.blocks[0].setColorFromIndex(textRow + 1);
    if (static_cast<int>(layer.blocks.size()) >= minBlocksForBorder && layer.parameter.border &&
        layer.blocks.size() > 1) {
        layer.blocks[1].setColorFromIndex(layer.parameter.borderColorIndex + 1);
    }
}

void closeMenus(GUI_Dropdown* a, GUI_Dropdown* b) {
    if (a) a->closeDropdownMenu();
    if (b) b->closeDropdownMenu();
}

bool isPress(SDL_Event* event) { return event->type == SDL_MOUSEBUTTONDOWN; }

// A press on the view closes the menus of the given drop-downs.
GUI_View::EventHandler closesMenus(bool effect, bool colour) {
    // Only a mouse press closes the menus and reports true; any other event returns false.
    return [effect, colour](GUI_View*, SDL_Event* event) {
        if (!isPress(event)) return false;
        closeMenus(effect ? ddScalableFontEffect : nullptr, colour ? ddScalableTextColor : nullptr);
        return true;
    };
}

void onReturn(GUI_EditText*) {
    const int s = selectedLayer();
    const std::string text = fieldText();
    // Nothing happens without a valid layer or with an empty field.
    if (s < 0 || text.empty()) return;
    const PESData& layer = pesdataList[s];
    // Scalable-font layers with characters the font cannot sew are refused before anything
    // changes.
    if (layer.isOXSF() && !PES_CheckSewable(text, OXSF_UnsewnCharacters(layer.parameter.fontIndex, text))) return;
    // Passed to the budget check and kept for the undo record.
    const PESData before = PES_DesignSnapshot(pesdataList[s]);
    const auto retext = [s, &text] {
        pesdataList[s].parameter.text = text;
        recalcOXFPath(pesdataList[s], "");
    };
    // A refused edit returns before redrawing, so nothing is recorded.
    if (!PES_EditLayerWithinBudget(s, retext, &before)) return;
    PES_HookRenderLayer(s);
    updatePESInfo();
    PES_RecordLayerEdit(s, before, "Update Text");
}

void onEffectChosen(int row) {
    // Example: row 6 hides italic and shows border. The group is then laid out again around the
    // changed visibility.
    showView(swScalableTextItalic, row <= kLastBothSwitchesRow);
    showView(swScalableFontBorder, row <= kLastBorderSwitchRow);
    if (switchGroup) switchGroup->updateLayout();
}

void onColorChosen(int row) {
    // The tab showing a layer's colour, or its reset, changes no layer: only
    // the user's choice recolours (and so sews again) and is an edit.
    if (showingLayer) return;
    const int s = PES_HookSelectedLayer();
    if (s < 0 || s >= static_cast<int>(pesdataList.size())) return;
    const PESData before = PES_DesignSnapshot(pesdataList[s]);
    const auto recolour = [s, row] {
        PESData& layer = pesdataList[s];
        layer.parameter.colorIndex = row;
        layer.parameter.fillColorIndex = row;
        // Layers with at least two blocks get block 0 recoloured; smaller ones only change their
        // list row colour. applyOXSFFill then sews the fill again with the new index.
        if (layer.blocks.size() >= 2) {
            layer.blocks[0].setColorFromIndex(row + 1);
        } else {
            PES_HookSetLayerRowColor(s, getEmbroideryColor(row + 1));
        }
        layer.applyOXSFFill();
        layer.recalculate();
    };
    // On refusal, the row colour and the drop-down go back to the kept colour. The drop-down is
    // reset without notifying, so this handler does not run again.
    if (!PES_EditLayerWithinBudget(s, recolour, &before)) {
        PES_HookSetLayerRowColor(s, getEmbroideryColor(before.parameter.colorIndex + 1));
        // The list shows the colour the layer kept.
        ddScalableTextColor->setSelectIndex(before.parameter.colorIndex, false);
        return;
    }
    PES_HookRenderLayer(s);
    updatePESInfo();
    PES_RecordLayerEdit(s, before, "Color");
}

void onSpacingPressed(gui::Button* button) {
    const int s = selectedLayer();
    if (s < 0) return;
    PESData::Parameter& p = pesdataList[s].parameter;
    // Example: extraLetterSpace at 50 plus 1 stays 50, and at -50 minus 1 stays -50.
    auto step = [](int32_t& value, int delta) {
        value = std::clamp(value + delta, -kSpacingLimit, kSpacingLimit);
    };
    // Buttons are told apart by pointer. The step is written to the layer itself, and
    // updateScalableFont copies the layer's parameters, so the new spacing goes into the layout.
    if (button == _btExtraLetterSpaceDec) step(p.extraLetterSpace, -1);
    if (button == _btExtraLetterSpaceInc) step(p.extraLetterSpace, 1);
    if (button == _btExtraSpaceDec) step(p.extraSpace, -1);
    if (button == _btExtraSpaceInc) step(p.extraSpace, 1);
    updateScalableFont();
}

gui::Button* addTabButton(gui::Group* group, const char* caption, const char* tip) {
    // Hidden at first; PES_UpdateScalableFontBox shows the update button when a scalable-font text
    // layer is selected.
    gui::Button* button = PES_AddTabButton(group, caption, 0, tip);
    button->setMargin(10, 0, 0, 0);
    button->hide();
    return button;
}

}  // namespace

void PES_FillThreadColorTables() {
    // Palette entry i goes to index i - 1: entry 1 fills color[0] and colors[0].
    for (int i = 1; i <= kThreadColorCount; ++i) {
        color[i - 1] = getEmbroideryColorName(i);
        colors[i - 1] = getEmbroideryColor(i);
    }
}

void PES_CreateScalableFontBox(GUI_View* toolBox) {
    // Static so the icons load only once, even when the tab is built again after being destroyed.
    static SDL_Texture* effectIcons[kScalableEffectCount] = {};
    static bool iconsLoaded = false;

    viewScalableTab = PES_CreateTabPage(toolBox, "Scalable", kPageHeight);
    // Every global built into the page, plus the adapter, goes back to null when the page is
    // destroyed.
    viewScalableTab->destroyCallback = [](GUI_View*) {
        viewScalableTab = nullptr;
        scalableText = nullptr;
        scalableFontList = nullptr;
        listScalableFontSize = nullptr;
        ddScalableFontEffect = nullptr;
        ddScalableTextColor = nullptr;
        swScalableTextItalic = nullptr;
        swScalableFontBorder = nullptr;
        dgScalableFontWeight = nullptr;
        _btExtraLetterSpaceDec = _btExtraLetterSpaceInc = _btExtraSpaceDec = _btExtraSpaceInc = nullptr;
        btnUpdateScalableFont = nullptr;
        btnScalableFont = nullptr;
        switchGroup = nullptr;
        listScalableFontName = nullptr;
        fontListAdapter.reset();
    };

    scalableText = new GUI_EditText(viewScalableTab, "defaultText", kTabPagePadding, 0, -1, kControlHeight,
                                    hilightColor, GUI_AlignCenterVertical, 0, [](GUI_EditText*) {});
    scalableText->cornerRadius = 5;
    scalableText->setBorder(1);
    scalableText->borderColor = kTabBorderColor;
    scalableText->setMargin(0, 0, 0, 0);
    scalableText->setAlignment(GUI_AlignCenterHorizontal);
    // Replaces the do-nothing handler passed to the constructor.
    scalableText->onReturn = onReturn;
    scalableText->setEventHandler(closesMenus(true, true));
    GUI_LogNotice(kModule, "Load OXSF here *************************");

    auto* fontGroup = new gui::Group(viewScalableTab, GUI_LayoutHorizontal, kTabPagePadding, 0, -1, 120);
    fontGroup->setBackgroundColor(cClear);
    // Filled from the oxsf names at first; the font-list code can refill it later through the
    // adapter.
    scalableFontList = new GUI_List(fontGroup, const_cast<const char**>(oxsf), numOXSFFile, 0, 0, 144, -1, 0, false,
                                    nullptr, kMicroFont);
    PES_StyleTabList(scalableFontList);
    scalableFontList->setSelectedIndex(0);
    scalableFontList->setMargin(10, 10, 10, 0);
    scalableFontList->setEventHandler(closesMenus(true, true));
    fontListAdapter = std::make_unique<FontListAdapter>(scalableFontList);
    listScalableFontName = fontListAdapter.get();

    listScalableFontSize = new GUI_List(fontGroup, const_cast<const char**>(oxsfSize), kScalableFontSizeCount, 154, 0,
                                        54, 100, 0, false, nullptr, 0);
    PES_StyleTabList(listScalableFontSize);
    listScalableFontSize->setMargin(10, 0, 0, 0);
    listScalableFontSize->setSelectedIndex(kDefaultFontSizeRow);
    // The selected size keeps a black title rather than a highlight colour.
    for (GUI_ListCell* cell : listScalableFontSize->cells) cell->selectedTitleColor = cBlack;
    listScalableFontSize->setEventHandler(closesMenus(true, true));

    ddScalableFontEffect = new GUI_Dropdown(viewScalableTab, baseline[0], baseline, kScalableEffectCount, 0, 0,
                                            kControlWidth, kControlHeight, nullptr, kThemeText,
                                            GUI_AlignCenterVertical, 0);
    ddScalableFontEffect->borderColor = kTabBorderColor;
    ddScalableFontEffect->setAlignment(GUI_AlignCenterHorizontal);
    ddScalableFontEffect->setMargin(0, 10, 10, 10);
    if (!iconsLoaded) {
        for (int i = 0; i < kScalableEffectCount; ++i) {
            if (iconfile[i]) effectIcons[i] = GUI_LoadDITexture(iconfile[i], GUI_renderer);
        }
        iconsLoaded = true;
    }
    // The menu's rows exist once it has been opened.
    ddScalableFontEffect->toggleDropdownMenu();
    ddScalableFontEffect->toggleDropdownMenu();
    const std::vector<GUI_ListCell*> effectCells = ddScalableFontEffect->getListCell();
    // Bounded by both the cell count and the icon table.
    for (size_t i = 0; i < effectCells.size() && i < static_cast<size_t>(kScalableEffectCount); ++i) {
        if (effectIcons[i]) effectCells[i]->setIcon(effectIcons[i], true);
    }
    // Selected without notifying; the effect onSelect is assigned only further down anyway.
    ddScalableFontEffect->setSelectIndex(kDefaultEffectRow, false);
    ddScalableFontEffect->setEventHandler(closesMenus(false, true));

    // Must run before the colour drop-down reads color and colors.
    PES_FillThreadColorTables();
    ddScalableTextColor = new GUI_Dropdown(viewScalableTab, color[0], color, kThreadColorCount, 0, 0, kControlWidth,
                                           kControlHeight, nullptr, hilightColor, GUI_AlignCenterVertical, 0);
    ddScalableTextColor->setMaxVisibleCell(kMaxVisibleColors);
    ddScalableTextColor->setColorListView(colors, kThreadColorCount);
    ddScalableTextColor->borderColor = kTabBorderColor;
    ddScalableTextColor->onSelect = [](GUI_Dropdown*, GUI_List*, int row, const char*) { onColorChosen(row); };
    // The initial selection does not notify, so no layer is recoloured.
    ddScalableTextColor->setSelectIndex(kDefaultColorRow, false);
    ddScalableTextColor->setEventHandler(closesMenus(true, false));

    switchGroup = new gui::Group(viewScalableTab, GUI_LayoutVertical, kTabPagePadding, 0, -1, -1);
    switchGroup->setMargin(5, 0, 0, 0);
    swScalableTextItalic = switchGroup->addSwitch(LSTR("Slant & Italic: "), 0, 0, 0, 0, GUI_AlignCenterVertical, 0);
    swScalableTextItalic->setAlignment(GUI_AlignRight);
    swScalableFontBorder = switchGroup->addSwitch(LSTR("Border: "), 0, 0, 0, 0, GUI_AlignCenterVertical, 0);
    swScalableFontBorder->setAlignment(GUI_AlignRight);
    // The minimum equals the default of 100 %, and the maximum is 150 in steps of 1;
    // updateScalableFont widens outlines only above 100.
    dgScalableFontWeight = switchGroup->addDigit(kDefaultWeight, kDefaultWeight, kMaxWeight, 1, LSTR("Font weight(%): "),
                                                 "%.0f");
    dgScalableFontWeight->setAlignment(GUI_AlignRight);
    gui::ButtonGroup* spacing =
        switchGroup->addButtonGroup("", static_cast<gui::BaseGroup::SelectedControlType>(0));
    const int centred = GUI_AlignCenterHorizontal | GUI_AlignCenterVertical;
    _btExtraLetterSpaceDec = spacing->addButton(kGlyphMinus, "", 0, 0, 0, 0, centred, 0);
    _btExtraLetterSpaceInc = spacing->addButton(kGlyphPlus, "", 0, 0, 0, 0, centred, 0);
    _btExtraSpaceDec = spacing->addButton(kGlyphMinusSquare, "", 0, 0, 0, 0, centred, 0);
    _btExtraSpaceInc = spacing->addButton(kGlyphPlusSquare, "", 0, 0, 0, 0, centred, 0);
    spacing->setAlignment(GUI_AlignRight);
    spacing->onPressed = onSpacingPressed;
    // Assigned only after the switches and their group exist, since onEffectChosen shows, hides
    // and lays them out.
    ddScalableFontEffect->onSelect = [](GUI_Dropdown*, GUI_List*, int row, const char*) { onEffectChosen(row); };

    btnUpdateScalableFont = addTabButton(switchGroup, "อัพเดทข้อความ", "Rebuild the selected text");
    btnUpdateScalableFont->onClick = [](gui::Button*) { updateScalableFont(); };
    btnScalableFont = addTabButton(switchGroup, "เพิ่มข้อความ", "Add Text Layer");
    btnScalableFont->onClick = [](gui::Button*) { PES_AddScalableText(); };
}

namespace {

// The glyph outlines for the current controls, laid out with the effect
// values given (those the rebuilt layer will keep).
std::vector<GUI_Path*> scalableFontPath(PESData& target, PESData::Parameter values) {
    const std::string text = fieldText();
    if (text.empty()) return {};
    const int slot = chosenSlot();
    // The slot must index oxsf_files; a -1 from chosenSlot also ends here.
    if (slot < 0 || slot >= static_cast<int>(oxsf_files.size())) {
        GUI_LogError(kModule) << "no scalable font for the chosen row";
        return {};
    }
    const std::string path = oxsf_files[slot].path();
    GUI_LogNotice(kModule) << "OXSF: " << path;
    std::unique_ptr<OXSF_Reader> reader;
    try {
        reader = std::make_unique<OXSF_Reader>(path.c_str());
    } catch (const std::exception& e) {
        GUI_LogError(kModule) << "cannot read font " << path << ": " << e.what();
        return {};
    }
    // Refused text yields no paths, so neither adding nor updating goes ahead.
    if (!PES_CheckSewable(text, reader->unsewnCharacters(text))) return {};

    values.shapeIndex = effectRow();
    values.italic = switchOnAndShown(swScalableTextItalic);
    values.border = switchOnAndShown(swScalableFontBorder);
    std::unique_ptr<OXSF_Effect> effect = OXSF_MakeEffect(values);

    int row = sizeRow();
    // Size row fallback: no selection (-1) with a remembered row of 3 uses row 3. Anything still
    // outside the size table uses kDefaultFontSizeRow.
    if (row == -1 && target.parameter.lastFontSizeIndex != -1) row = target.parameter.lastFontSizeIndex;
    if (row < 0 || row >= kScalableFontSizeCount) row = kDefaultFontSizeRow;
    // The size label is parsed with atoi and turned into a glyph scale for this font id.
    const float scale = OXSF_GlyphScale(std::atoi(oxsfSize[row]), oxsf_idex_2_id(slot));

    std::vector<GUI_Path*> paths =
        reader->getStringAsShapes(text, scale, effect.get(), values.extraLetterSpace, values.extraSpace);
    // A failed glyph query frees the paths already made before returning none.
    if (reader->hasQueryFailed()) {
        vPathClear(paths);
        GUI_LogError(kModule) << "font " << path << " is damaged";
        return {};
    }
    // Only arch effects store their angle and radius; other effects leave target's values as they
    // were.
    if (auto* arch = dynamic_cast<OXSF_EffectArchTop*>(effect.get())) {
        target.parameter.angleValue = arch->angle;
        target.parameter.radiusValue = arch->radius;
    } else if (auto* archBottom = dynamic_cast<OXSF_EffectArchBottom*>(effect.get())) {
        target.parameter.angleValue = archBottom->angle;
        target.parameter.radiusValue = archBottom->radius;
    }
    return paths;
}

}  // namespace

std::vector<GUI_Path*> createScalableFontPath(PESData& target) {
    // The effect values of the selected layer, or the defaults of a new one.
    PESData::Parameter values;
    // An angle and radius of -1 let an arch effect find its own geometry; zero spacing is the
    // default.
    values.angleValue = -1;
    values.radiusValue = -1;
    values.extraLetterSpace = 0;
    values.extraSpace = 0;
    const int s = selectedLayer();
    // When a layer is selected, its parameters replace these defaults, even when the paths are for
    // a new layer.
    if (s >= 0) values = pesdataList[s].parameter;
    return scalableFontPath(target, values);
}

void PES_AddScalableText() {
    const std::string text = fieldText();
    PESData object;
    std::vector<GUI_Path*> paths = createScalableFontPath(object);
    // Empty text, a missing or damaged font, and unsewable characters all end here with no layer
    // added.
    if (paths.empty()) return;
    object.parameter.setType(PESData::ObjectVector);
    PESData::Parameter& p = object.parameter;
    p.text = text;
    p.fontIndex = chosenFontId();
    p.fontSizeIndex = sizeRow();
    // lastFontSizeIndex is kept only for a real size, so a later size of -1 can fall back to it.
    if (p.fontSizeIndex != -1) p.lastFontSizeIndex = p.fontSizeIndex;
    p.shapeIndex = effectRow();
    // Text, border and fill colour all start as the same row.
    p.colorIndex = p.borderColorIndex = p.fillColorIndex = colorRow();
    p.italic = switchOn(swScalableTextItalic);
    p.border = switchOn(swScalableFontBorder);
    object.setOXSFPath(paths);  // takes the paths
    p.fill.density = density();
    p.pullCompensate = pullCompensate();
    // The new layer is sewn under the design budget; a refusal adds nothing.
    if (!PES_SewNewLayerWithinBudget([&object] { object.applyOXSFFill(); })) return;
    // With exactly two blocks and a border, block 1 gets the border colour, which here is the same
    // row; otherwise only block 0 is coloured.
    if (object.blocks.size() == 2 && p.border) {
        colourBlocks(object, p.colorIndex, 2);
    } else if (!object.blocks.empty()) {
        object.blocks[0].setColorFromIndex(p.colorIndex + 1);
    }
    // Shifts horizontally so the layer's centre x becomes 0; y is left as laid out.
    if (object.centerX != 0) {
        object.translate(-object.centerX, 0);
        object.recalculate();
    }
    auto command = std::make_shared<Command>();
    // The object is moved into the insert actions, and running the command adds the layer under
    // the title "Add Text".
    PES_SetInsertActions(*command, std::move(object), "Add Text", true);
    PES_RunCommand(command);
}

void updateScalableFont(const std::function<void(PESData&)>& change) {
    const int s = selectedLayer();
    if (s < 0) return;
    PESData& layer = pesdataList[s];
    // Only vector layers built from a scalable font are rebuilt; other layers are left alone.
    if (layer.parameter.type != PESData::ObjectVector || !layer.parameter.isOXSFPath) return;

    const std::string text = fieldText();
    // The layer itself is left alone until its new stitches are taken: a
    // refused rebuild keeps its settings, outline and stitches together.
    PESData b;
    b.parameter = layer.parameter;
    // The optional change runs on the copy first, so its edits take part in the layout.
    if (change) change(b);
    const int fontId = chosenFontId();
    if (b.parameter.fontIndex != fontId) {
        // Another font: an arch finds its own size again.
        b.parameter.radiusValue = b.parameter.angleValue = -1;
    }
    // b.parameter is passed by copy, so the arch angle and radius come back through b itself.
    std::vector<GUI_Path*> paths = scalableFontPath(b, b.parameter);
    // The centre is read from the untouched layer so the rebuilt text lands where the old text
    // was.
    const int centerX = layer.centerX;
    const int centerY = layer.centerY;
    if (paths.empty()) return;

    PESData::Parameter& p = b.parameter;
    // The values the layer keeps through the reset of its kind, with the
    // arch the layout used.
    const PESData::Parameter kept = p;
    // After setType, each field is set explicitly: from the controls, or from kept for Tag,
    // spacing, arch angle and radius, rotation and border colour.
    p.setType(PESData::ObjectVector);
    p.text = text;
    p.fontIndex = fontId;
    p.fontSizeIndex = sizeRow();
    if (p.fontSizeIndex != -1) p.lastFontSizeIndex = p.fontSizeIndex;
    p.shapeIndex = effectRow();
    p.colorIndex = p.fillColorIndex = colorRow();
    p.italic = switchOn(swScalableTextItalic);
    p.border = switchOn(swScalableFontBorder);
    p.fill.density = density();
    p.Tag = kept.Tag;
    p.pullCompensate = pullCompensate();
    // The weight keeps its old value when the digit is gone.
    p.fontWeight = dgScalableFontWeight ? static_cast<int>(dgScalableFontWeight->getValue()) : p.fontWeight;
    p.extraLetterSpace = kept.extraLetterSpace;
    p.extraSpace = kept.extraSpace;
    p.angleValue = kept.angleValue;
    p.rotateValue = kept.rotateValue;
    p.radiusValue = kept.radiusValue;
    p.borderColorIndex = kept.borderColorIndex;

    // Example: a weight of 120 scales each path by 1.2 in x and 1 in y; 100 or less leaves the
    // paths as they are.
    if (p.fontWeight > kDefaultWeight) {
        for (GUI_Path* path : paths) path->scale(p.fontWeight / kDefaultWeight, 1);
    }
    // A size index of -1 means a free scale, so the layer's own oxsfScaleX and oxsfScaleY are
    // applied.
    if (p.fontSizeIndex == -1) {
        for (GUI_Path* path : paths) path->scale(p.oxsfScaleX, p.oxsfScaleY);
    }
    b.setOXSFPath(paths);  // takes the paths
    OXSF_TurnOutline(b);
    // Sewn under the budget with s given; a refusal returns before layer is touched.
    if (!PES_SewNewLayerWithinBudget([&b] { b.applyOXSFFill(); }, s)) return;
    colourBlocks(b, p.colorIndex, 2);
    // Example: an old centre of (100, 50) and a new centre of (0, 0) give a shift of (100, 50),
    // putting the text back in place.
    b.translate(centerX - b.centerX, centerY - b.centerY);
    b.recalculate();
    // Snapshot taken before the overwrite, for the undo record below.
    const PESData before = PES_DesignSnapshot(layer);
    // layerSerial is carried over because the assignment replaces the whole object.
    b.layerSerial = layer.layerSerial;
    layer = b;
    PES_HookRenderLayer(s);
    updatePESInfo();
    PES_RecordLayerEdit(s, before, "Update Text");
}

void PES_UpdateScalableFontBox() {
    // Hidden first, and shown again below if the selected layer or any other layer is a vector
    // layer.
    if (btnUpdateScalableFontAll) btnUpdateScalableFontAll->hide();
    const int s = selectedLayer();
    // With no selection or a non-vector layer, the update buttons hide or go inactive. A vector
    // layer not built from a scalable font takes neither branch and leaves them as they were.
    if (s < 0 || pesdataList[s].parameter.type != PESData::ObjectVector) {
        if (btnUpdateScalableFont) btnUpdateScalableFont->hide();
        if (btnUpdateScalableFont2) btnUpdateScalableFont2->setActive(false);
    } else if (pesdataList[s].parameter.isOXSFPath) {
        // Copied: the colour drop-down's callback below works on the layer.
        const PESData::Parameter p = pesdataList[s].parameter;
        if (scalableText) scalableText->setText(p.text);
        if (scalableFontList) {
            const int slot = oxsf_id_2_index(p.fontIndex);
            for (int r = 0; r < static_cast<int>(listScalableFontNameIndex.size()); ++r) {
                if (listScalableFontNameIndex[r] == slot) {
                    scalableFontList->setSelectedIndex(r);
                    break;
                }
            }
        }
        // fontSizeIndex is passed through as stored, -1 included.
        if (listScalableFontSize) listScalableFontSize->setSelectedIndex(p.fontSizeIndex);
        // Notifies, so onEffectChosen shows the switches this effect uses.
        if (ddScalableFontEffect) ddScalableFontEffect->setSelectIndex(p.shapeIndex, true);
        if (ddScalableTextColor) {
            // showingLayer makes onColorChosen return while the layer's colour is being shown.
            showingLayer = true;
            ddScalableTextColor->setSelectIndex(p.colorIndex, true);
            showingLayer = false;
        }
        if (dgScalableFontDensity) dgScalableFontDensity->setValue(p.fill.density);
        if (dgScalableFontPullCompensate) dgScalableFontPullCompensate->setValue(p.pullCompensate);
        if (dgScalableFontWeight) dgScalableFontWeight->setValue(static_cast<float>(p.fontWeight));
        setSwitch(swScalableTextItalic, p.italic);
        setSwitch(swScalableFontBorder, p.border);
        if (btnUpdateScalableFont) btnUpdateScalableFont->show();
        if (btnUpdateScalableFont2) btnUpdateScalableFont2->setActive(true);
        if (btnUpdateScalableFontAll) btnUpdateScalableFontAll->show();
    }
    // Any vector layer in the document is enough for the update-all button to show.
    for (const PESData& layer : pesdataList) {
        if (layer.parameter.type == PESData::ObjectVector) {
            if (btnUpdateScalableFontAll) btnUpdateScalableFontAll->show();
            break;
        }
    }
    if (btnUpdateScalableFontAll) {
        // Active only when a preset row is chosen in the parameter tab's list.
        btnUpdateScalableFontAll->setActive(listPresetParameters && listPresetParameters->selectedIndex >= 0);
    }
}

void PES_ResetScalableFontBox() {
    if (scalableText) {
        scalableText->setText(defaultText);
        scalableText->killFocus();
    }
    if (scalableFontList) scalableFontList->setSelectedIndex(0);
    if (listScalableFontSize) listScalableFontSize->setSelectedIndex(kDefaultFontSizeRow);
    if (ddScalableFontEffect) ddScalableFontEffect->setSelectIndex(kDefaultEffectRow, true);
    if (ddScalableTextColor) {
        showingLayer = true;
        // The reset notifies the effect and colour callbacks; the guard keeps the colour reset
        // from recolouring the selected layer.
        ddScalableTextColor->setSelectIndex(kDefaultColorRow, true);
        showingLayer = false;
    }
    setSwitch(swScalableTextItalic, false);
    setSwitch(swScalableFontBorder, false);
    if (dgScalableFontWeight) dgScalableFontWeight->setValue(kDefaultWeight);
    if (dgScalableFontDensity) dgScalableFontDensity->setValue(kDefaultScalableDensity);
    if (dgScalableFontPullCompensate) dgScalableFontPullCompensate->setValue(kDefaultPullCompensate);
    // Ends by fitting the hoop into view.
    PES_TabZoomToFitHoop();
}

void PES_ShowScalableFontBox() {
    // Guards on the tab alone; its child widget globals are reset together with it.
    if (!viewScalableTab) return;
    scalableFontList->show();
    listScalableFontSize->show();
    ddScalableFontEffect->show();
    ddScalableTextColor->show();
    viewScalableTab->show();
}

void PES_HideScalableFontBox() {
    if (!viewScalableTab) return;
    scalableFontList->hide();
    listScalableFontSize->hide();
    ddScalableFontEffect->hide();
    ddScalableTextColor->hide();
    viewScalableTab->hide();
}

void PES_ScalableFontBoxEnable() {
    // Enables the whole tab page at once; PES_ScalableFontBoxDisable below disables it the same
    // way.
    if (viewScalableTab) viewScalableTab->enable();
}

void PES_ScalableFontBoxDisable() {
    if (viewScalableTab) viewScalableTab->disable();
}
