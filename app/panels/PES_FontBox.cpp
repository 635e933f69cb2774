/*
 * Builds and runs the stitch-font panel inside toolBox: a text field, a font drop-down whose
 * choice swaps in one of several stacked size drop-downs, a thread-colour drop-down, and rows of
 * alignment, mirror, border, emoticon and spacing buttons. PES_CreateFontBox creates everything
 * once, after fillFontTables has filled the string tables that the drop-downs point into. Every
 * widget pointer is a global that its destroy callback resets to null, so each later operation
 * tests it and skips a widget that is gone. Opening any drop-down closes the others, and edits
 * reach the selected layer through textEffect, ColorCommand, align and similar commands.
 */
#include "app/panels/PES_FontBox.h"

#include <SDL_keyboard.h>

#include <cstdio>
#include <memory>

#include "app/bars/ToolBox.h"
#include "app/commands/CreateBorderCommand.h"
#include "app/commands/LayerCommands.h"
#include "app/commands/LayerEditActions.h"
#include "app/commands/TextShapeCommands.h"
#include "app/panels/LayerList.h"
#include "app/panels/PES_EffectBox.h"
#include "app/panels/PES_EmoticonPicker.h"
#include "app/panels/PES_ScalableFontBox.h"
#include "app/shell/AppGlobals.h"
#include "app/shell/EnableRules.h"
#include "engine/core/AppState.h"
#include "engine/core/GUI_Log.h"
#include "engine/core/LocalizedString.h"
#include "engine/design/PESDocument.h"
#include "engine/design/PESPalette.h"
#include "engine/design/UndoRedo.h"
#include "engine/geometry/GUI_Math.h"
#include "engine/lettering/OXSF_FontList.h"
#include "toolkit/widgets/GUI_Button.h"
#include "toolkit/widgets/GUI_ButtonFontAwesome.h"
#include "toolkit/widgets/GUI_Dropdown.h"
#include "toolkit/widgets/GUI_EditText.h"
#include "toolkit/widgets/GUI_Label.h"
#include "toolkit/widgets/GUI_List.h"
#include "toolkit/widgets/GUI_ListCell.h"
#include "toolkit/widgets/gui_ThemedButton.h"

GUI_EditText* text = nullptr;
GUI_Dropdown* ddFontName = nullptr;
GUI_Dropdown* ddFontSize[kStitchGlyphFontCount] = {};
GUI_Label* l = nullptr;
GUI_Dropdown* ddColor = nullptr;
GUI_Button* btEmoticon = nullptr;
GUI_Button* btBorder = nullptr;
GUI_ButtonFontAwesome* btAlignLeft = nullptr;
GUI_ButtonFontAwesome* btAlignCenter = nullptr;
GUI_ButtonFontAwesome* btAlignRight = nullptr;
GUI_ButtonFontAwesome* btVerticalFlip = nullptr;
GUI_ButtonFontAwesome* btHorizontalFlip = nullptr;
GUI_ButtonFontAwesome* btExtraLetterSpaceDec = nullptr;
GUI_ButtonFontAwesome* btExtraLetterSpaceInc = nullptr;
GUI_ButtonFontAwesome* btExtraSpaceDec = nullptr;
GUI_ButtonFontAwesome* btExtraSpaceInc = nullptr;

namespace {

// Room for one size caption and its terminator: "%i pt. " for 12 gives "12 pt. ", eight bytes with
// the NUL, and snprintf cuts off anything longer.
constexpr int kSizeTextCapacity = 16;  // bytes of one "%i pt. " text
constexpr int kVisibleFontRows = 10;
constexpr int kVisibleColorRows = 16;
constexpr int kTitleAlignment = GUI_AlignCenterVertical;
constexpr int kCentred = GUI_AlignCenterHorizontal | GUI_AlignCenterVertical;
constexpr int kLayerRowTitleFont = 2;
constexpr int kMicroFont = 2;
const SDL_Color kBorderColor = {0xA0, 0xA0, 0xA0, 0xFF};
const SDL_Color kEmoticonYellow = {228, 184, 0, 255};
const SDL_Color kActionBlue = {51, 141, 251, 255};

// Unicode glyphs of the icon font.
constexpr unsigned short kGlyphSmile = 0xF118;
constexpr unsigned short kGlyphAlignLeft = 0xF036;
constexpr unsigned short kGlyphAlignCenter = 0xF037;
constexpr unsigned short kGlyphAlignRight = 0xF038;
constexpr unsigned short kGlyphArrowsH = 0xF07E;
constexpr unsigned short kGlyphArrowsV = 0xF07D;
constexpr unsigned short kGlyphMinus = 0xF068;
constexpr unsigned short kGlyphPlus = 0xF067;
constexpr unsigned short kGlyphMinusSquare = 0xF147;
constexpr unsigned short kGlyphPlusSquare = 0xF196;

// The drop-downs keep pointers into these for the whole run.
const char* c_fontName[kStitchGlyphFontCount] = {};
// Filled by fillFontTables; fontSizeItems[f] points at the rows of c_fontSize[f], so a size
// drop-down can take it as its item array.
char c_fontSize[kStitchGlyphFontCount][kStitchGlyphSizeCount][kSizeTextCapacity] = {};
const char* fontSizeItems[kStitchGlyphFontCount][kStitchGlyphSizeCount] = {};

template <class Widget>
void nullOnDestroy(Widget*& global) {
    // The lambda captures the global pointer by reference, which stays valid because it is a
    // namespace-scope variable; once the widget is destroyed the global reads null, and the null
    // tests elsewhere skip it.
    global->destroyCallback = [&global](GUI_View*) { global = nullptr; };
}

template <class Widget>
Widget* freelyPlaced(Widget* widget) {
    widget->setAlignment(GUI_AlignFree);
    return widget;
}

void closeMenu(GUI_Dropdown* dropdown) {
    // Accepts a null drop-down, so the menus of widgets that were destroyed or never built are
    // skipped.
    if (dropdown != nullptr) dropdown->closeDropdownMenu();
}

void closeSizeMenus() {
    // Closes every size list, not only the visible one, because each is a separate drop-down.
    for (GUI_Dropdown* sizes : ddFontSize) closeMenu(sizes);
}

// The text field also closes the panel's menus when the pointer goes down in it.
class FontTextField : public GUI_EditText {
public:
    using GUI_EditText::GUI_EditText;
    bool handleEvents(SDL_Event* event) override {
        // The base handler runs first, so the focus test sees the state after this press.
        const bool consumed = GUI_EditText::handleEvents(event);
        if (event->type == SDL_MOUSEBUTTONDOWN && focused) {
            PES_FontBoxCloseMenus();
            PES_EffectBoxCloseMenus();
        }
        return consumed;
    }
};

void onTextChanged(GUI_EditText* field) {
    // Changes made while the field lacks focus or is hidden return here, so they update neither
    // the layer row's title nor the layer.
    if (!field->focused || !field->isVisible()) return;
    const int sel = PES_SelectedLayerRow();
    if (sel >= 0) {
        // The selected layer's row in the layer list shows the new text as its title before
        // textEffect runs.
        GUI_ListCell* row = layerList->getCellAtIndex(sel);
        if (row != nullptr) row->setTitle(field->title, kLayerRowTitleFont);
    }
    textEffect("Typing");
}

void showSizeListOf(int font) {
    // Shows exactly one size list, the one at index font, and hides the rest; a font outside
    // 0..kStitchGlyphFontCount-1 hides them all.
    for (int i = 0; i < kStitchGlyphFontCount; ++i) {
        if (ddFontSize[i] == nullptr) continue;
        if (i == font) {
            ddFontSize[i]->show();
        } else {
            ddFontSize[i]->hide();
        }
    }
}

void fillFontTables() {
    for (int font = 0; font < kStitchGlyphFontCount; ++font) {
        // These pointers point into fontName's strings, so those strings must stay unchanged while
        // the drop-downs use them.
        c_fontName[font] = fontName[font].c_str();
        for (int size = 0; size < kStitchGlyphSizeCount; ++size) {
            std::snprintf(c_fontSize[font][size], kSizeTextCapacity, "%i pt. ", fontSize[font][size]);
            fontSizeItems[font][size] = c_fontSize[font][size];
        }
    }
}

int sizeCountOf(int font) {
    int count = 0;
    while (count < kStitchGlyphSizeCount && fontSize[font][count] != 0) ++count;
    return count;
}

void makeFontList() {
    // The title starts as font 0's name, but no index is selected here; PES_SelectFontBoxDefaults
    // or PES_ResetFontBox selects font 0.
    ddFontName = freelyPlaced(new GUI_Dropdown(toolBox, c_fontName[0], c_fontName, kStitchGlyphFontCount, 16, 90,
                                               128, 30, nullptr, hilightColor, kTitleAlignment, 0));
    ddFontName->borderColor = kBorderColor;
    ddFontName->setMaxVisibleCell(kVisibleFontRows);
    // Choosing a font swaps in that font's size list, so the size shown belongs to the chosen
    // font.
    ddFontName->onSelect = [](GUI_Dropdown*, GUI_List*, int font, const char*) { showSizeListOf(font); };
    ddFontName->onSelectIndex = [](GUI_Dropdown*, GUI_List*, int) { textEffect(LSTR("Set Font").c_str()); };
    ddFontName->onOpen = [](GUI_Dropdown*) {
        closeSizeMenus();
        closeMenu(ddColor);
        closeMenu(ddWordArt);
        drag = false;
    };
    nullOnDestroy(ddFontName);
}

void makeSizeLists() {
    for (int font = 0; font < kStitchGlyphFontCount; ++font) {
        const int count = sizeCountOf(font);
        // Every size list sits at the same place, x 146 and y 90, and only the chosen font's list
        // is visible; a font with no sizes gets an empty title and no items.
        auto* sizes = freelyPlaced(new GUI_Dropdown(toolBox, count > 0 ? fontSizeItems[font][0] : "",
                                                    fontSizeItems[font], count, 146, 90, 74, 30, nullptr,
                                                    hilightColor, kTitleAlignment, 0));
        ddFontSize[font] = sizes;
        sizes->borderColor = kBorderColor;
        sizes->setSelectIndex(0, false);
        // As many visible rows as sizes, so the menu lists every size of this font without
        // scrolling.
        sizes->setMaxVisibleCell(count);
        sizes->onSelect = [](GUI_Dropdown*, GUI_List*, int k, const char*) {
            const int sel = PES_SelectedLayerRow();
            if (sel < 0 || ddFontName == nullptr) return;
            // Both indexes go straight into the selected layer's parameters: the font from
            // ddFontName and the size from the row k just chosen. With no selected layer, nothing
            // is stored.
            pesdataList[sel].parameter.fontIndex = ddFontName->getSelectedIndex();
            pesdataList[sel].parameter.fontSizeIndex = k;
        };
        sizes->onSelectIndex = [](GUI_Dropdown*, GUI_List*, int) { textEffect("Set Font"); };
        sizes->onOpen = [](GUI_Dropdown*) {
            closeMenu(ddFontName);
            closeMenu(ddColor);
            closeMenu(ddWordArt);
            drag = false;
        };
        // The font index is captured by value, so each callback clears its own slot of ddFontSize.
        sizes->destroyCallback = [font](GUI_View*) { ddFontSize[font] = nullptr; };
        // Only font 0's list starts visible, matching the initial title of ddFontName.
        if (font != 0) sizes->hide();
    }
}

void makeColorList() {
    // Runs before the drop-down is built, because the constructor and setColorListView take the
    // tables color and colors.
    PES_FillThreadColorTables();
    ddColor = freelyPlaced(new GUI_Dropdown(toolBox, "", color, kThreadColorCount, 16, 150, 204, 32, nullptr,
                                            hilightColor, kTitleAlignment, 0));
    ddColor->borderColor = kBorderColor;
    ddColor->setColorListView(colors, kThreadColorCount);
    ddColor->setMaxVisibleCell(kVisibleColorRows);
    ddColor->onSelect = [](GUI_Dropdown*, GUI_List*, int row, const char*) {
        const int sel = PES_SelectedLayerRow();
        if (sel < 0) return;
        GUI_ListCell* cell = layerList->getCellAtIndex(sel);
        // List rows count from 0 and embroidery colours from 1: row 0 gives the check mark
        // getEmbroideryColor(1).
        if (cell != nullptr) cell->checkMarkColor = getEmbroideryColor(row + 1);
    };
    ddColor->onSelectIndex = [](GUI_Dropdown*, GUI_List*, int row) {
        const int sel = PES_SelectedLayerRow();
        if (sel < 0) return;
        // The layer's colour changes through a command that is executed and then pushed onto
        // undoRedo, so the change can be undone.
        auto command = std::make_shared<ColorCommand>(sel, row);
        command->execute();
        undoRedo.pushCommand(command);
        GUI_LogNotice("FontBox", "ddColor->__selected__\n");
    };
    ddColor->onOpen = [](GUI_Dropdown*) {
        closeMenu(ddFontName);
        closeSizeMenus();
        closeMenu(ddWordArt);
        drag = false;
    };
    nullOnDestroy(ddColor);
}

GUI_ButtonFontAwesome* iconButton(unsigned short glyph, int x, int y, int w, int h,
                                  std::function<void(GUI_ButtonFontAwesome*)> action) {
    auto* button = freelyPlaced(
        new GUI_ButtonFontAwesome(toolBox, glyph, "", x, y, w, h, cDarkGrey, kCentred, 2, std::move(action)));
    return button;
}

void runAlign(ObjectAlignment where) {
    align(where);
    updateGUIEnableState();
}

// Steps the layer's letter or word spacing by one, within the limits.
void stepSpacing(int letterStep, int wordStep) {
    const int sel = PES_SelectedLayerRow();
    if (sel < 0) return;
    const PESData::Parameter& p = pesdataList[sel].parameter;
    // Both values are clamped to the range -kExtraSpaceLimit..kExtraSpaceLimit (-50..50): a letter
    // spacing of 50 stepped by +1 stays 50, and -3 stepped by -1 becomes -4.
    const int a = static_cast<int>(guiClamp(static_cast<float>(p.extraLetterSpace + letterStep), -kExtraSpaceLimit, kExtraSpaceLimit));
    const int b = static_cast<int>(guiClamp(static_cast<float>(p.extraSpace + wordStep), -kExtraSpaceLimit, kExtraSpaceLimit));
    // The command keeps the layer's spacing for a zero argument, so a step
    // back to zero is written into the layer first.
    PESData::Parameter& stored = pesdataList[sel].parameter;
    stored.extraLetterSpace = a;
    stored.extraSpace = b;
    TextEffectCommand command(sel, "", a, b, nullptr);
    // The command is local and runs once; execute is a callable that may be empty, so it is tested
    // before the call.
    if (command.execute) command.execute();
}

void makeButtons() {
    btAlignRight = iconButton(kGlyphAlignRight, 180, 200, 40, 23, [](GUI_ButtonFontAwesome*) { runAlign(AlignRight); });
    nullOnDestroy(btAlignRight);
    btAlignCenter =
        iconButton(kGlyphAlignCenter, 138, 200, 40, 23, [](GUI_ButtonFontAwesome*) { runAlign(AlignCenter); });
    nullOnDestroy(btAlignCenter);
    btAlignLeft = iconButton(kGlyphAlignLeft, 96, 200, 40, 23, [](GUI_ButtonFontAwesome*) { runAlign(AlignLeft); });
    nullOnDestroy(btAlignLeft);

    btEmoticon = freelyPlaced(new GUI_Button(toolBox, "", 16, 200, 24, 23, cBlack, kCentred, 0,
                                             [](GUI_Button*) { PES_OpenEmoticonPicker(); }));
    btEmoticon->setIcon(GUI_ButtonFontAwesome::createTextureFormUnicode(kGlyphSmile, nullptr, nullptr, cWhite, 2));
    btEmoticon->iconColor = cBlack;
    btEmoticon->setBackgroundColor(kEmoticonYellow);
    btEmoticon->setPadding(0, 5, 0, 5);
    btEmoticon->setBorder(1);
    btEmoticon->cornerRadius = 3;
    // Copies btAlignLeft's border colour, so btAlignLeft must be created before this line.
    btEmoticon->borderColor = btAlignLeft->borderColor;
    nullOnDestroy(btEmoticon);

    btVerticalFlip = iconButton(kGlyphArrowsH, 16, 233, 38, 26,
                                [](GUI_ButtonFontAwesome*) { PES_MirrorSelectedLayer(true); });
    nullOnDestroy(btVerticalFlip);
    btHorizontalFlip = iconButton(kGlyphArrowsV, 56, 233, 34, 26,
                                  [](GUI_ButtonFontAwesome*) { PES_MirrorSelectedLayer(false); });
    nullOnDestroy(btHorizontalFlip);

    // The micro font: the nominal one does not fit the caption into 50 units.
    btBorder = freelyPlaced(new GUI_Button(toolBox, LSTR("Create Border").c_str(), 42, 200, 50, 23, cWhite,
                                           kCentred, kMicroFont, [](GUI_Button*) {
                                               const int sel = PES_SelectedLayerRow();
                                               // With no selected layer the button does nothing;
                                               // otherwise CreateBorderCommand goes through
                                               // PES_RunCommand.
                                               if (sel >= 0) PES_RunCommand(std::make_shared<CreateBorderCommand>(sel));
                                           }));
    btBorder->setBackgroundColor(kActionBlue);
    btBorder->cornerRadius = 3;
    nullOnDestroy(btBorder);

    btExtraLetterSpaceDec =
        iconButton(kGlyphMinus, 96, 233, 30, 26, [](GUI_ButtonFontAwesome*) { stepSpacing(-1, 0); });
    nullOnDestroy(btExtraLetterSpaceDec);
    btExtraLetterSpaceInc = iconButton(kGlyphPlus, 128, 233, 30, 26, [](GUI_ButtonFontAwesome*) { stepSpacing(1, 0); });
    nullOnDestroy(btExtraLetterSpaceInc);
    btExtraSpaceDec =
        iconButton(kGlyphMinusSquare, 160, 233, 30, 26, [](GUI_ButtonFontAwesome*) { stepSpacing(0, -1); });
    nullOnDestroy(btExtraSpaceDec);
    btExtraSpaceInc =
        iconButton(kGlyphPlusSquare, 192, 233, 30, 26, [](GUI_ButtonFontAwesome*) { stepSpacing(0, 1); });
    nullOnDestroy(btExtraSpaceInc);
}

// The widgets the enable and disable operations switch, in their order.
std::vector<GUI_View*> switchedWidgets() {
    // The emoticon and border buttons and the separator are left out, so enabling or disabling the
    // panel never changes them; null entries stay in the list for the callers to skip.
    std::vector<GUI_View*> widgets = {text, ddFontName};
    for (GUI_Dropdown* sizes : ddFontSize) widgets.push_back(sizes);
    for (GUI_View* view : std::initializer_list<GUI_View*>{
             ddColor, btAlignLeft, btAlignCenter, btAlignRight, btExtraLetterSpaceInc, btExtraLetterSpaceDec,
             btExtraSpaceInc, btExtraSpaceDec, btVerticalFlip, btHorizontalFlip}) {
        widgets.push_back(view);
    }
    return widgets;
}

void showIfAny(GUI_View* view, bool visible) {
    if (view == nullptr) return;
    if (visible) {
        view->show();
    } else {
        view->hide();
    }
}

}  // namespace

void PES_CreateFontBox() {
    // A missing toolBox or an existing text field returns early, so a second call builds no second
    // panel.
    if (toolBox == nullptr || text != nullptr) return;
    fillFontTables();

    text = freelyPlaced(new FontTextField(toolBox, defaultText, 16, 50, 204, 32, hilightColor, kTitleAlignment, 0,
                                          onTextChanged));
    text->setBorder(1);
    text->borderColor = kBorderColor;
    text->cornerRadius = 5;
    nullOnDestroy(text);

    makeFontList();
    makeSizeLists();

    // A 2-pixel-high grey label spanning the box, used as a separator line between the font row
    // and the thread list.
    l = freelyPlaced(new GUI_Label(toolBox, " ", 4, 136, 232, 2, cGrey, 0, 1));
    l->setBackgroundColor(cGrey);
    nullOnDestroy(l);

    makeColorList();
    makeButtons();
}

void PES_FontBoxEnable() {
    for (GUI_View* view : switchedWidgets()) {
        if (view != nullptr) view->enable();
    }
}

void PES_FontBoxDisable() {
    for (GUI_View* view : switchedWidgets()) {
        if (view != nullptr) view->disable();
    }
}

void PES_ShowFontBox() {
    if (fontTab != nullptr) {
        fontTab->show();
        return;
    }
    // Only the chosen font's size list is shown, through PES_SelectedFontSizeList; the other size
    // lists stay hidden, and with no chosen font none is shown.
    for (GUI_View* view : std::initializer_list<GUI_View*>{text, ddFontName, PES_SelectedFontSizeList(), l, ddColor,
                                                           btAlignLeft, btAlignCenter, btAlignRight, btEmoticon,
                                                           btBorder, btExtraLetterSpaceDec, btExtraLetterSpaceInc,
                                                           btExtraSpaceDec, btExtraSpaceInc, btVerticalFlip,
                                                           btHorizontalFlip}) {
        showIfAny(view, true);
    }
}

void PES_HideFontBox() {
    if (fontTab != nullptr) {
        fontTab->hide();
        return;
    }
    GUI_Dropdown* sizes = PES_SelectedFontSizeList();
    // With no font chosen yet, font 0's list is the visible one, so it is the one hidden.
    if (sizes == nullptr && (ddFontName == nullptr || ddFontName->getSelectedIndex() < 0)) sizes = ddFontSize[0];
    for (GUI_View* view : std::initializer_list<GUI_View*>{text, ddFontName, sizes, ddColor, btBorder}) {
        showIfAny(view, false);
    }
    // The buttons, the emoticon button and the separator are hidden only when the text field
    // exists.
    if (text == nullptr) return;
    for (GUI_View* view : std::initializer_list<GUI_View*>{btExtraLetterSpaceDec, btExtraLetterSpaceInc,
                                                           btExtraSpaceDec, btExtraSpaceInc, btAlignLeft,
                                                           btAlignCenter, btAlignRight, btEmoticon, btBorder, l,
                                                           btVerticalFlip, btHorizontalFlip}) {
        showIfAny(view, false);
    }
}

void PES_FontBoxCloseMenus() {
    closeMenu(ddFontName);
    closeSizeMenus();
    closeMenu(ddColor);
}

std::vector<GUI_View*> PES_FontBoxWidgets() {
    std::vector<GUI_View*> widgets;
    // Entries come in switchedWidgets order, then the separator, the emoticon button and the
    // border button, with nulls dropped.
    for (GUI_View* view : switchedWidgets()) {
        if (view != nullptr) widgets.push_back(view);
    }
    for (GUI_View* view : std::initializer_list<GUI_View*>{l, btEmoticon, btBorder}) {
        if (view != nullptr) widgets.push_back(view);
    }
    return widgets;
}

GUI_Dropdown* PES_SelectedFontSizeList() {
    if (ddFontName == nullptr) return nullptr;
    const int font = ddFontName->getSelectedIndex();
    // An index outside 0..kStitchGlyphFontCount-1, such as -1 before any font is chosen, gives
    // null.
    return font >= 0 && font < kStitchGlyphFontCount ? ddFontSize[font] : nullptr;
}

void PES_SelectFontBoxDefaults() {
    constexpr int kDefaultThreadRow = 10;
    // The true argument notifies, so onSelect shows font 0's size list and onSelectIndex runs
    // textEffect.
    if (ddFontName != nullptr) ddFontName->setSelectIndex(0, true);
    if (ddColor != nullptr) {
        // ddColor is enabled only while the selection is made and is left disabled;
        // updateGUIEnableState then applies the enable rules.
        ddColor->enable();
        ddColor->setSelectIndex(kDefaultThreadRow, true);
        ddColor->disable();
    }
    if (ddWordArt != nullptr) ddWordArt->setSelectIndex(0, true);
    updateGUIEnableState();
}

void PES_ResetFontBox() {
    constexpr int kDefaultThreadRow = 10;
    if (text != nullptr) {
        text->setTitle(LSTR("Text"), -1);
        text->textSelectionCancel();
    }
    // These selections pass false, without notification, so no textEffect runs and onSelect does
    // not switch size lists; showSizeListOf(0) does that directly.
    if (ddFontName != nullptr) ddFontName->setSelectIndex(0, false);
    if (ddFontSize[0] != nullptr) ddFontSize[0]->setSelectIndex(0, false);
    if (ddFontName != nullptr || text != nullptr) showSizeListOf(0);
    if (ddColor != nullptr) ddColor->setSelectIndex(kDefaultThreadRow, false);
    // The word-art list is the only selection here that is made with notification.
    if (ddWordArt != nullptr) ddWordArt->setSelectIndex(0, true);
}
