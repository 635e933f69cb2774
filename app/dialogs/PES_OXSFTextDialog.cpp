/*
 * Builds a floating panel that turns one line of text into a new vector layer set in an OXSF font.
 * The constructor builds the text field, a font list of the OXSF folder's files, an effect menu
 * with icons, italic and border switches, a density stepper and ADD. It also switches the main
 * window's input off until the panel is destroyed. Choosing an effect shows or hides the switches.
 * The text field enables or disables ADD through the btAddOXSF global. add() reads the chosen
 * font, checks that every character can be sewn, and turns the text into glyph paths with the
 * effect. It then inserts a horizontally centred, filled layer through a command and closes.
 */
#include "app/dialogs/PES_OXSFTextDialog.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>

#include "app/bars/ToolBox.h"
#include "app/commands/LayerCommands.h"
#include "app/panels/PES_TabPage.h"
#include "app/panels/UnsewnText.h"
#include "app/shell/AppGlobals.h"
#include "app/shell/EnableRules.h"
#include "engine/core/GUI_Log.h"
#include "engine/core/GUI_Utils.h"
#include "engine/design/ImportCommandActions.h"
#include "engine/design/PESDocument.h"
#include "engine/geometry/GUI_Path.h"
#include "engine/lettering/OXSF_Effect.h"
#include "engine/lettering/OXSF_FontList.h"
#include "engine/lettering/OXSF_Reader.h"
#include "engine/lettering/ScalableFontTables.h"
#include "toolkit/drawing/GUI_ImageLoading.h"
#include "toolkit/widgets/GUI_Dropdown.h"
#include "toolkit/widgets/GUI_EditText.h"
#include "toolkit/widgets/GUI_List.h"
#include "toolkit/widgets/GUI_ListCell.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"
#include "toolkit/widgets/gui_Digit.h"
#include "toolkit/widgets/gui_ThemedButton.h"
#include "toolkit/widgets/gui_ToggleSwitch.h"

// Set to each new dialog's ADD button, so onTextChanged always drives the newest one. A destructor
// clears it only if it still points at that dialog's own button.
gui::Button* btAddOXSF = nullptr;

namespace {

constexpr char kModule[] = "PES_OXSFTextDialog";
constexpr char kGreeting[] = "Vornจักรปัก สวัสดีค่ะ";

// Layout, logical units.
constexpr int kPanelWidth = 500;
constexpr int kFieldPadding = 10;
constexpr int kGroupMargin = 4;  // above and below the font row
constexpr int kFontListWidth = 250;
constexpr int kFontListHeight = 120;
constexpr int kEffectMenuWidth = 220;
constexpr int kEffectMenuHeight = 32;
constexpr int kSpaceAboveAdd = 16;

constexpr int kNominalFont = 0;
constexpr int kTitleFont = 1;
constexpr SDL_Color kThemeText = {0x24, 0x24, 0x24, 0xFF};

// One third of the font's design size, as the tab's default size row gives.
constexpr float kGlyphScale = 0.33333334f;
constexpr float kDensityDefault = 2.5f;
constexpr float kDensityMin = 1;
constexpr float kDensityMax = 5;
constexpr float kDensityStep = 0.25f;

// Effect rows up to these keep the switches shown.
constexpr int kLastBothSwitchesRow = 4;
constexpr int kLastBorderSwitchRow = 7;

// Icons are indexed by effect row; rows without an icon file stay null.
SDL_Texture* effectIcons[kScalableEffectCount] = {};

void loadEffectIcons() {
    // Icons are loaded once per run, and every dialog reuses the same textures.
    static bool loaded = false;
    if (loaded) return;
    for (int i = 0; i < kScalableEffectCount; ++i) {
        if (iconfile[i] != nullptr) effectIcons[i] = GUI_LoadDITexture(iconfile[i], GUI_renderer);
    }
    loaded = true;
}

// The effect of a menu row, made with its defaults; none for the separators.
std::unique_ptr<OXSF_Effect> makeEffect(int row) {
    // Returns null for any row not listed. add() then sews the text with no effect and ignores
    // both switches.
    switch (row) {
        case kEffectNormal:
            return std::make_unique<OXSF_EffectNormal>();
        case kEffectArchTop:
            return std::make_unique<OXSF_EffectArchTop>();
        case kEffectArchBottom:
            return std::make_unique<OXSF_EffectArchBottom>();
        case kEffectCircle:
            return std::make_unique<OXSF_EffectCircle>();
        case kEffectSineWave:
            return std::make_unique<OXSF_EffectSineWave>();
        case kEffectChevronUp:
            return std::make_unique<OXSF_EffectChevron>(true);
        case kEffectChevronDown:
            return std::make_unique<OXSF_EffectChevron>(false);
        case kEffectSlantUp:
            return std::make_unique<OXSF_EffectSlant>(true);
        case kEffectSlantDown:
            return std::make_unique<OXSF_EffectSlant>(false);
        case kEffectTriangleUp:
            return std::make_unique<OXSF_EffectTriangleUp>();
        case kEffectTriangleDown:
            return std::make_unique<OXSF_EffectTriangleDown>();
        case kEffectFadeRight:
            return std::make_unique<OXSF_EffectFadeRight>();
        case kEffectFadeLeft:
            return std::make_unique<OXSF_EffectFadeLeft>();
        case kEffectFadeUp:
            return std::make_unique<OXSF_EffectFadeUp>();
        case kEffectFadeDown:
            return std::make_unique<OXSF_EffectFadeDown>();
        case kEffectInflate:
            return std::make_unique<OXSF_EffectInflate>();
        default:
            return nullptr;
    }
}

// A switch that the chosen effect hides counts as off, even if it was left on earlier.
bool shownAndOn(gui::Switch* toggle) { return toggle != nullptr && !toggle->hidden && toggle->isSwitchOn(); }

void showView(GUI_View* view, bool shown) {
    if (shown) {
        view->show();
    } else {
        view->hide();
    }
}

// ADD is offered only for a text with something in it.
void onTextChanged(GUI_EditText* field) {
    if (btAddOXSF == nullptr) return;
    // ADD is active only when the text trimmed by guiTrim is not empty.
    const bool hasText = !guiTrim(field->title, "").empty();
    if (hasText) {
        btAddOXSF->enable();
    } else {
        btAddOXSF->disable();
    }
    // The button is both enabled and marked active, so the two states stay together.
    btAddOXSF->setActive(hasText);
}

}  // namespace

PES_OXSFTextDialog::PES_OXSFTextDialog() : gui::Panel(GUI_TopView, GUI_LayoutVertical, 0, 0, kPanelWidth, 0) {
    createTitle("OXSF (VORN Scalable Font)", true);

    textField = addEditText(kGreeting, GUI_EditText::Text, 0, 0, -1, 0, GUI_AlignCenterVertical, kTitleFont);
    textField->setPadding(kFieldPadding, kFieldPadding, kFieldPadding, kFieldPadding);

    gui::Group* fontRow = addHorizontalGroup(0, 0, -1, 0);
    fontRow->setMargin(kGroupMargin, 0, kGroupMargin, 0);

    // Fonts must be listed first: the list's rows are the slot names that listFonts sets, taken in
    // rowPositions order.
    listFonts();
    fontList = new GUI_List(fontRow, nullptr, 0, 0, 0, kFontListWidth, kFontListHeight, 0, false, nullptr,
                            kNominalFont);
    PES_StyleTabList(fontList);
    // List row i shows the font at listing position rowPositions[i]. add() uses the same mapping.
    for (const int position : rowPositions) PES_StylePlainRow(fontList->addCell(oxsf[position]), cBlack);
    fontList->setSelectedIndex(0);

    switchGroup = fontRow->addVerticalGroup(0, 0, 0, 0);
    switchGroup->setAlignment(GUI_AlignRight);
    effectMenu = new GUI_Dropdown(switchGroup, baseline[0], baseline, kScalableEffectCount, 0, 0, kEffectMenuWidth,
                                  kEffectMenuHeight, nullptr, kThemeText, GUI_AlignCenterVertical, kNominalFont);
    effectMenu->borderColor = kTabBorderColor;
    effectMenu->setAlignment(GUI_AlignRight);
    italicSwitch = switchGroup->addSwitch("Slant & Italic: ", 0, 0, 0, 0, GUI_AlignCenterVertical, kNominalFont);
    italicSwitch->setAlignment(GUI_AlignRight);
    borderSwitch = switchGroup->addSwitch("Border: ", 0, 0, 0, 0, GUI_AlignCenterVertical, kNominalFont);
    borderSwitch->setAlignment(GUI_AlignRight);
    densityStepper = switchGroup->addDigit(kDensityDefault, kDensityMin, kDensityMax, kDensityStep,
                                           "Density(line/mm.): ", "%.2f");
    densityStepper->setAlignment(GUI_AlignRight);

    // The menu's rows exist once it has been opened.
    loadEffectIcons();
    // Opening and closing the menu at once creates its rows and leaves it closed, so the icons can
    // be set before the user opens it.
    effectMenu->toggleDropdownMenu();
    effectMenu->toggleDropdownMenu();
    const std::vector<GUI_ListCell*> effectRows = effectMenu->getListCell();
    // The loop is bounded by both the row count and the icon array, so a short or long menu cannot
    // overrun either.
    for (size_t i = 0; i < effectRows.size() && i < static_cast<size_t>(kScalableEffectCount); ++i) {
        if (effectIcons[i] != nullptr) effectRows[i]->setIcon(effectIcons[i], true);
    }
    effectMenu->onSelect = [this](GUI_Dropdown*, GUI_List*, int row, const char*) { onEffectChosen(row); };

    addLabel("", 0, 0, 0, 0, GUI_AlignCenterVertical, kNominalFont);
    addVerticalSpace(kSpaceAboveAdd);
    addTextButton = addButton("       ADD       ", 0, 0, 0, 0,
                                      GUI_AlignCenterHorizontal | GUI_AlignCenterVertical, kNominalFont);
    // Right-aligned as the last row: a bottom-aligned child would not count
    // in the height the panel fits to its content and would cover the row above.
    addTextButton->setAlignment(GUI_AlignRight);
    // Click and keyboard both reach the same add(), so the checks there cover both.
    addTextButton->onClick = [this](gui::Button*) { add(); };
    btAddOXSF = addTextButton;
    // From here on, each text edit updates ADD.
    textField->changeCallback = onTextChanged;

    effectMenu->setSelectIndex(kEffectNormal, true);
    layOut();
    const int toolBoxWidth = toolBox != nullptr ? toolBox->getViewWidth() : 0;
    const int topBarHeight = topBar != nullptr ? topBar->getViewHeight() : 0;
    // The panel sits flush against the tool box, below the top bar. Example: window 1280, tool box
    // 60 and panel 500 give x = 720. The width is read after layOut.
    setPosition(GUI_windowWidth - toolBoxWidth - getViewWidth(), topBarHeight);

    GUI_Log("OXSF Text Dialog\n");
    // Main-window input stays off while the panel exists. The destroy callback turns it back on
    // and closes the effect menu if it is open.
    PES_EnableInputEvent(false);
    // Only the menu pointer is captured, not the panel.
    destroyCallback = [menu = effectMenu](GUI_View*) {
        if (menu->isOpen) menu->closeDropdownMenu();
        PES_EnableInputEvent(true);
    };
}

PES_OXSFTextDialog::~PES_OXSFTextDialog() {
    // A newer dialog may own the global by now; its button is left in place.
    if (btAddOXSF == addTextButton) btAddOXSF = nullptr;
}

void PES_OXSFTextDialog::listFonts() {
    fontFolder = OXSF_ListFontFolder();
    rowPositions.clear();
    // A file takes the slot of its listing position: the same slot the
    // scalable-font list gives it.
    const int slots = std::min(static_cast<int>(fontFolder.size()), kOXSFSlotCount);
    for (int n = 0; n < slots; ++n) {
        if (!fontFolder[static_cast<size_t>(n)].isFile()) continue;
        OXSF_SetSlotName(n, fontFolder[static_cast<size_t>(n)]);
        rowPositions.push_back(n);
    }
}

void PES_OXSFTextDialog::layOut() {
    // A row measures its children before it lays them out: the second pass
    // sees the switch column's new height.
    switchGroup->updateLayout();
    updateLayout();
    updateLayout();
}

void PES_OXSFTextDialog::onEffectChosen(int row) {
    // Example: row 3 shows both switches, row 6 shows Border only, and row 9 shows neither. The
    // layout is then redone for the new column height.
    showView(italicSwitch, row <= kLastBothSwitchesRow);
    showView(borderSwitch, row <= kLastBorderSwitchRow);
    layOut();
    // The menu's own icon follows the chosen row; a row with no icon clears it.
    const bool hasIcon = row >= 0 && row < kScalableEffectCount && effectIcons[row] != nullptr;
    effectMenu->setIcon(hasIcon ? effectIcons[row] : nullptr, true);
}

void PES_OXSFTextDialog::add() {
    const std::string text = guiTrim(textField->title, "");
    // Empty text or a folder without fonts returns before close(), so the dialog stays open.
    if (text.empty()) return;
    if (rowPositions.empty()) return;

    // The selection is clamped into the font rows: -1 gives the first font, and past the end gives
    // the last.
    const int row = std::clamp(fontList->selectedIndex, 0, static_cast<int>(rowPositions.size()) - 1);
    const std::string path = fontFolder[static_cast<size_t>(rowPositions[static_cast<size_t>(row)])].path();
    std::unique_ptr<OXSF_Reader> reader;
    try {
        // If the font cannot be read, the error is logged and reader stays null. The dialog then
        // closes without adding a layer.
        reader = std::make_unique<OXSF_Reader>(path.c_str());
    } catch (const std::exception& failure) {
        GUI_LogError(kModule) << "cannot read font " << path << ": " << failure.what();
    }
    // A name sewn with a letter left out would ruin the garment: nothing is added.
    if (reader != nullptr && !PES_CheckSewable(text, reader->unsewnCharacters(text))) reader.reset();

    if (reader != nullptr) {
        std::unique_ptr<OXSF_Effect> effect = makeEffect(effectMenu->getSelectedIndex());
        if (effect != nullptr) {
            // Both switches count only if the effect's row leaves them shown.
            effect->italic = shownAndOn(italicSwitch);
            effect->border = shownAndOn(borderSwitch);
        }
        // Shapes are built at a third of the font's design size, starting at the origin.
        std::vector<GUI_Path*> paths = reader->getStringAsShapes(text, kGlyphScale, effect.get(), 0, 0);
        // A query failure drops every path, so a damaged font adds nothing but still closes the
        // dialog.
        if (reader->hasQueryFailed()) {
            GUI_LogError(kModule) << "font " << path << " is damaged";
            vPathClear(paths);
        }
        if (!paths.empty()) {
            PESData object;
            object.parameter.setType(PESData::ObjectVector);
            object.parameter.text = text;
            object.setOXSFPath(paths);  // takes the paths
            // The stepper's density sets the fill before applyOXSFFill sews it.
            object.parameter.fill.density = densityStepper->getValue();
            object.applyOXSFFill();
            // Only the horizontal centre is moved to 0. Example: centerX 120 shifts the text by
            // -120, and recalculate then refreshes the derived values.
            if (object.centerX != 0) {
                object.translate(-object.centerX, 0);
                object.recalculate();
            }
            auto command = std::make_shared<Command>();
            // The object is moved into the insert actions. The command is named "Add Text" and run
            // through PES_RunCommand.
            PES_SetInsertActions(*command, std::move(object), "Add Text", true);
            PES_RunCommand(command);
        }
    }
    // Reached whether or not a layer was added; only the two input checks above keep the dialog
    // open.
    close();
}
