/*
 * Builds the top bar, with a menu button, a title, several feature buttons and a panel toggle, and
 * the main menu it opens. The main menu is a GUI_List created on demand from parallel arrays of
 * captions and ids in which -1 marks a separator row. Hovering over or selecting a row that owns a
 * submenu opens a second GUI_List beside that row. Each list's destroyCallback clears its global
 * pointer, and the rest of the code tests those pointers to tell which menus are open. Keyboard
 * input goes to the innermost open list. PES_RunMenuAction is the one dispatcher behind both
 * levels, and it refreshes the design info and the enable state after every command.
 * PES_CreateTopBar must run before the menu first opens, because it computes the row and separator
 * counts the menu code uses.
 */
#include "app/bars/TopBar.h"

#include <SDL_keycode.h>
#include <SDL_render.h>
#include <SDL_ttf.h>
#include <SDL_messagebox.h>
#include <SDL_timer.h>

#include <algorithm>
#include <cstdlib>

#include "app/shell/AppGlobals.h"
#include "app/commands/DocumentFlows.h"
#include "app/shell/EnableRules.h"
#include "app/commands/FileCommands.h"
#include "toolkit/widgets/GUI_Button.h"
#include "toolkit/widgets/GUI_ButtonFontAwesome.h"
#include "toolkit/drawing/GUI_Fonts.h"
#include "toolkit/widgets/GUI_List.h"
#include "toolkit/widgets/GUI_ListCell.h"
#include "engine/core/GUI_Log.h"
#include "toolkit/widgets/GUI_MessageBox.h"
#include "engine/geometry/GUI_Primitives.h"
#include "toolkit/widgets/GUI_SliderHorizontal.h"
#include "toolkit/widgets/GUI_ToolBar.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"
#include "engine/core/LocalizedString.h"
#include "app/shell/MainWindow.h"
#include "app/commands/LayerCommands.h"
#include "engine/design/CSVImport.h"
#include "engine/design/PESDocument.h"
#include "engine/design/ProjectFile.h"
#include "engine/core/PES_Config.h"
#include "app/commands/LayerEditActions.h"
#include "app/panels/LayerList.h"
#include "app/canvas/PESToolSet.h"
#include "app/canvas/PESView.h"
#include "app/panels/PES_CSVBox.h"
#include "app/panels/PES_ParameterBox.h"
#include "app/panels/PES_ScalableFontBox.h"
#include "app/bars/StatusBar.h"
#include "app/bars/ToolBox.h"
#include "app/bars/VudiZuvezuMenu.h"
#include "app/dialogs/PES_PreviewDialog.h"
#include "app/canvas/PictureLayer.h"
#include "engine/core/wkFile.h"

GUI_Button* packLabelButton = nullptr;
GUI_Button* btTemplate = nullptr;
GUI_Button* btgift = nullptr;
GUI_Button* btVudiZuvezu = nullptr;
GUI_Button* btDozEradozedid = nullptr;
GUI_Button* btMainMenu = nullptr;
GUI_Button* btPanelToggle = nullptr;
// Non-null only while the main menu is open; its destroyCallback sets it back to null.
GUI_List* mainMenu = nullptr;
// Each submenu pointer is non-null only while that list exists; the destroyCallback set in
// openSubmenu clears it.
GUI_List* openRecentSubmenu = nullptr;
GUI_List* importSubmenu = nullptr;
GUI_List* exportSubmenu = nullptr;
GUI_List* layerSubmenu = nullptr;

namespace {

constexpr unsigned kTopBarBackground = 0x182539FF;
constexpr unsigned kMenuBackground = 0x545A66CC;
constexpr unsigned kHighlight = 0x338DFBFF;
constexpr unsigned kCornflower = 0x6495EDFF;
constexpr int kMenuIconX = 20;   // logical units
constexpr int kMenuTitleX = 50;  // logical units
constexpr int kExitDelayMs = 100;
constexpr unsigned short kGlyphMenu = 0xF0C9;
constexpr unsigned short kGlyphPanelShown = 0xF03C;
constexpr unsigned short kGlyphPanelHidden = 0xF03B;
constexpr unsigned short kGlyphSubmenuArrow = 0xF054;

// Parallel to menuIDUser: the same index gives a row's caption and id, and a "---" caption pairs
// with id -1, a separator. Both hold 19 rows, 6 of them separators.
const char* menuTextUser[] = {"New",    "Open...", "Open Recent", "---", "Save...", "---", "Import",
                              "Export", "---",     "Undo",        "Redo", "---",    "Edit Layer", "---",
                              "VornStick Settings...", "Settings...", "---", "Preview", "Exit"};
int menuIDUser[] = {MenuNew,   MenuOpen, MenuOpenRecent, -1, MenuSave,     -1, MenuImport,
                    MenuExport, -1,      MenuUndo,       MenuRedo, -1,     MenuEditLayer, -1,
                    MenuStickSettings, MenuSettings, -1, MenuPreview, MenuExit};
// The submenu arrays hold no separators. PES_CreateTopBar passes their sizes (2, 9 and 5) as
// literals, so they must change together with the arrays.
const char* importSubmenuTextUser[] = {"Import CSV...", "Import PES..."};
int importSubmenuIdUser[] = {MenuImportCSV, MenuImportPES};
const char* exportSubmenuTextUser[] = {"Export to VornStick...", "Export BULK...",   "Export DST...",
                                       "Export EXP...",          "Export JEF...",    "Export PES V1...",
                                       "Export PES V5...",       "Export PNG...",    "Export XXX..."};
int exportSubmenuIdUser[] = {MenuExportStick, MenuExportBulk, MenuExportDST,  MenuExportEXP, MenuExportJEF,
                             MenuExportPES1,  MenuExportPES5, MenuExportPNG, MenuExportXXX};
const char* layerSubmenuText[] = {"Cut", "Copy", "Paste", "Delete", "Duplicate"};
int layerSubmenuId[] = {MenuCut, MenuCopy, MenuPaste, MenuDelete, MenuDuplicate};

// The arrays the main menu and MenuID2MenuIndex actually read; PES_CreateTopBar sets them to the
// user arrays.
const char** menuText = menuTextUser;
int* menuID = menuIDUser;
int numMenu = 0, numSep = 0;
int numSubmenuImport = 0, numSubmenuImportSep = 0;
int numSubmenuExport = 0, numSubmenuExportSep = 0;
int numSubmenuLayer = 0, numSubmenuLayerSep = 0;
// recentTitles owns the Open Recent strings. recentTitlePointers points into them, so both are
// rebuilt together, and the pointers hold only until recentTitles changes.
std::vector<std::string> recentTitles;
std::vector<const char*> recentTitlePointers;

// Counts the -1 entries, that is, the separator rows among `rows` ids.
int countSeparators(const int* ids, int rows) { return static_cast<int>(std::count(ids, ids + rows, -1)); }

// Returns 0 for ids without an icon; decorateRow then sets no icon and pads the title straight to
// its column.
unsigned short iconOfId(int id) {
    switch (id) {
        case MenuNew: return 0xF15B;
        case MenuOpen: return 0xF07C;
        case MenuOpenRecent: return 0xF115;
        case MenuSave: return 0xF0C7;
        case MenuImport: return 0xF090;
        case MenuExport: return 0xF08B;
        case MenuUndo: return 0xF1DA;
        case MenuRedo: return 0xF01E;
        case MenuEditLayer: return 0xF24D;
        case MenuStickSettings: return 0xF013;
        case MenuSettings: return 0xF013;
        case MenuPreview: return 0xF03E;
        case MenuExit: return 0xF00D;
        case MenuAddText: return 0xF031;
        case MenuSatinTool: return 0xF044;
        case MenuOutlineToRunning: return 0xF0D0;
        case MenuBreakLayer: return 0xF248;
        case MenuPictureLayer: return 0xF03E;
        case MenuCut: return 0xF0C4;
        case MenuCopy: return 0xF0C5;
        case MenuPaste: return 0xF0EA;
        case MenuDelete: return 0xF1F8;
        case MenuDuplicate: return 0xF24D;
        default: return 0;
    }
}

// Rows that open a submenu instead of running an action.
bool isSubmenuId(int id) {
    return id == MenuOpenRecent || id == MenuImport || id == MenuExport || id == MenuEditLayer;
}

SDL_Texture* glyphTexture(unsigned short glyph) {
    int w = 0, h = 0;
    return GUI_ButtonFontAwesome::createTextureFormUnicode(glyph, &w, &h, cWhite, 1);
}

// Icon at 20 units, title at 50 units, both vertically centred. The label
// lays a row out as padding, icon, gap, title, and does so again whenever
// the row changes: the gap is what keeps the title in its column.
void decorateRow(GUI_ListCell* cell, unsigned short glyph, const std::string& title) {
    if (cell == nullptr || cell->isSeparator) return;
    cell->titleAlign = GUI_AlignCenterVertical;
    if (!title.empty()) cell->setTitle(title, 0);
    if (glyph == 0) {
        // Without an icon, the padding alone puts the title at 50 units.
        cell->setPadding(0, 0, 0, kMenuTitleX);
        return;
    }
    cell->setIcon(glyphTexture(glyph));
    cell->iconColor = cWhite;
    int w = 0, h = 0;
    SDL_QueryTexture(cell->icon, nullptr, nullptr, &w, &h);
    cell->iconRect.w = w;
    cell->iconRect.h = h;
    // Example: a glyph 16 px wide at scale 2 is 8 units, so the gap is 50 - 20 - 8 = 22 and the
    // title starts at 20 + 8 + 22 = 50. A very wide glyph gives a gap of 0 instead of a negative
    // one.
    cell->iconGap = std::max(0, kMenuTitleX - kMenuIconX - w / GUI_scale);
    cell->setPadding(0, 0, 0, kMenuIconX);
}

int selectedLayerRow() {
    int sel = layerList != nullptr ? layerList->selectedIndex : -1;
    return (sel >= 0 && sel < static_cast<int>(pesdataList.size())) ? sel : -1;
}

bool selectedLayerLocked() {
    int sel = selectedLayerRow();
    return sel >= 0 && pesdataList[sel].parameter.locked;
}

// Prefers the layer list's row count and falls back to pesdataList when there is no list.
int layerCount() { return layerList != nullptr ? layerList->getSize() : static_cast<int>(pesdataList.size()); }

// Cut and Delete need more than one row, so the last layer cannot be removed. Paste and Duplicate
// need rows below maxLayer. A locked selected layer blocks Cut, Copy, Delete, Duplicate and Break.
// Outline-to-running accepts only vector objects, and ids not listed are always enabled.
bool rowEnabled(int id) {
    int rows = layerCount();
    int sel = selectedLayerRow();
    switch (id) {
        case MenuSave: return rows >= 1;
        case MenuStickSettings: return bVornStickConnected;
        case MenuUndo: return undoRedo.undoCount() > 0;
        case MenuRedo: return undoRedo.redoCount() > 0;
        case MenuOpenRecent: return numberOfOpenRecent > 0;
        case MenuExportStick: return bVornStickConnected && rows >= 1;
        case MenuExportBulk: return rows >= 1 && !mergeData.empty();
        case MenuExportPES5: case MenuExportDST: case MenuExportEXP: case MenuExportJEF: case MenuExportPNG:
        case MenuExportPES1: case MenuExportSVG: case MenuExportXXX: return rows >= 1;
        case MenuCut: return sel >= 0 && rows > 1 && !selectedLayerLocked();
        case MenuCopy: return sel >= 0 && !selectedLayerLocked();
        case MenuPaste: return hasClipboard && rows < maxLayer;
        case MenuDelete: return sel >= 0 && rows > 1 && !selectedLayerLocked();
        case MenuDuplicate: return sel >= 0 && rows < maxLayer && !selectedLayerLocked();
        case MenuBreakLayer: return sel >= 0 && !selectedLayerLocked();
        case MenuOutlineToRunning: return sel >= 0 && pesdataList[sel].parameter.type == PESData::ObjectVector;
        default: return true;
    }
}

// Returns the address of the submenu's global, so openSubmenu can store the new list there and its
// destroyCallback can clear it.
GUI_List** submenuSlot(int id) {
    switch (id) {
        case MenuOpenRecent: return &openRecentSubmenu;
        case MenuImport: return &importSubmenu;
        case MenuExport: return &exportSubmenu;
        case MenuEditLayer: return &layerSubmenu;
        default: return nullptr;
    }
}

void runSubmenuRow(GUI_List* list, int row) {
    // Open Recent closes the menus before checking the row, so even an out-of-range row closes
    // them. A path that no longer exists shows an error instead of opening.
    if (list == openRecentSubmenu) {
        PES_CloseMainMenu();
        if (row < 0 || row >= static_cast<int>(recentTitles.size())) return;
        std::string path = recentTitles[row];
        if (wkFile::doesFileExist(path, false)) {
            PES_OpenProject(path);
        } else {
            GUI_ShowMessage(SDL_MESSAGEBOX_ERROR, LSTR("Open Recent"), LSTR("Could not find file") + " " + path);
        }
        updateGUIEnableState();
        return;
    }
    int* ids = list == importSubmenu ? importSubmenuIdUser : list == exportSubmenu ? exportSubmenuIdUser : layerSubmenuId;
    // Lists other than the three known submenus are ignored. A disabled row also returns, leaving
    // the menus open.
    if (list != importSubmenu && list != exportSubmenu && list != layerSubmenu) return;
    if (!list->cells[row]->isEnabled) return;
    PES_CloseMainMenu();
    PES_RunMenuAction(ids[row]);
}

// Reuses and shows a submenu that still exists. Otherwise it builds one beside the main menu's
// selected row, sized to its widest title and clamped inside the window.
void openSubmenu(int id) {
    GUI_List** slot = submenuSlot(id);
    if (slot == nullptr || mainMenu == nullptr) return;
    if (*slot != nullptr) {
        (*slot)->show();
        return;
    }
    // A disabled row with nothing under it (Open Recent without recent
    // files) opens no empty box.
    if (id == MenuOpenRecent && std::min(numberOfOpenRecent, kOpenRecentCount) <= 0) return;
    const char** texts = nullptr;
    int* ids = nullptr;
    int rows = 0;
    if (id == MenuOpenRecent) {
        // The recent titles are copied afresh on each build, so the list shows the current
        // history.
        recentTitles.clear();
        recentTitlePointers.clear();
        for (int i = 0; i < std::min(numberOfOpenRecent, kOpenRecentCount); ++i) recentTitles.push_back(openRecent[i]);
        for (const std::string& title : recentTitles) recentTitlePointers.push_back(title.c_str());
        texts = recentTitlePointers.data();
        rows = static_cast<int>(recentTitles.size());
    } else if (id == MenuImport) {
        texts = importSubmenuTextUser, ids = importSubmenuIdUser, rows = numSubmenuImport + numSubmenuImportSep;
    } else if (id == MenuExport) {
        texts = exportSubmenuTextUser, ids = exportSubmenuIdUser, rows = numSubmenuExport + numSubmenuExportSep;
    } else {
        texts = layerSubmenuText, ids = layerSubmenuId, rows = numSubmenuLayer + numSubmenuLayerSep;
    }
    // Width: the widest displayed title plus room for the icon.
    int widest = 0;
    for (int i = 0; i < rows; ++i) {
        std::string title = id == MenuOpenRecent ? texts[i] : LSTR(texts[i]);
        int w = 0, h = 0;
        if (GUI_fonts[0] != nullptr) TTF_SizeUTF8(GUI_fonts[0], title.c_str(), &w, &h);
        if (w > widest) widest = w + 4 * GUI_scale;
    }
    // Example: a widest title of 200 px at scale 2 makes widest 208, so width = 104 + 8 + 50 = 162
    // units.
    int width = widest / GUI_scale + 8 + 50;
    // The row's place in the window (its area), not in the list: the
    // submenu opens beside the row that opens it, kept inside the window.
    const GUI_Rect rowArea = mainMenu->cells[mainMenu->selectedIndex]->area;
    int rowHeight = rowArea.h / GUI_scale;
    int x = (rowArea.x + rowArea.w) / GUI_scale - 2;
    int y = rowArea.y / GUI_scale + 1;
    const int height = std::max(1, rows) * rowHeight;
    const int statusHeight = bottomBar != nullptr ? bottomBar->getViewHeight() : 0;
    // Keeps the box between the top bar and the status bar. In a 600-unit window with a 20-unit
    // status bar, nine 30-unit rows can start no lower than 600 - 20 - 270 = 310.
    y = std::max(kTopBarHeight, std::min(y, GUI_windowHeight - statusHeight - height));
    x = std::max(0, std::min(x, GUI_windowWidth - width));
    auto* list = new GUI_List(topView, texts, rows, x, y, width, height, rowHeight, false, nullptr, 0);
    list->draggable = false;
    list->setBackgroundColor(mainMenu->backgroundColor);
    list->setAlignment(GUI_AlignFree);
    list->setPosition(x, y);
    // Every Import row takes the enable state of MenuImport itself, which rowEnabled's default
    // reports as enabled.
    bool importEnabled = rowEnabled(MenuImport);
    for (int i = 0; i < rows; ++i) {
        GUI_ListCell* cell = list->cells[i];
        if (id == MenuOpenRecent) {
            decorateRow(cell, 0xF1C5, "");
            continue;
        }
        unsigned short glyph = id == MenuImport ? 0xF090 : id == MenuExport ? 0xF08B : iconOfId(ids[i]);
        decorateRow(cell, glyph, LSTR(texts[i]));
        list->setEnable(i, id == MenuImport ? importEnabled : rowEnabled(ids[i]));
    }
    // runSubmenuRow tells the lists apart by comparing the list pointer with the globals.
    list->onSelect = [](GUI_List* from, const char*, int row) { runSubmenuRow(from, row); };
    // Clearing the slot makes the next hover build the submenu anew.
    list->destroyCallback = [slot](GUI_View*) { *slot = nullptr; };
    list->selectedIndex = 0;
    *slot = list;
}

// Every hover first closes any open submenu, then opens the hovered row's submenu if it has one. A
// hover with no selected row only closes.
void onMainMenuHover(GUI_List* list) {
    closeSubmenu();
    if (list->selectedIndex < 0) return;
    int id = MenuIndex2MenuID(list->selectedIndex, 0);
    if (isSubmenuId(id)) openSubmenu(id);
}

// Submenu rows open their submenu instead of running. A disabled row is ignored and the menu stays
// open. Otherwise the menu closes and input is enabled again before the action runs.
void onMainMenuSelect(GUI_List*, const char*, int row) {
    int id = MenuIndex2MenuID(row, 0);
    if (isSubmenuId(id)) {
        openSubmenu(id);
        return;
    }
    if (mainMenu != nullptr && !mainMenu->cells[row]->isEnabled) return;
    PES_CloseMainMenu();
    PES_RunMenuAction(id);
}

}  // namespace

// Example: 19 main rows with 6 separators give numMenu 13 and numSep 6.
GUI_ToolBar* PES_CreateTopBar() {
    menuText = menuTextUser;
    menuID = menuIDUser;
    int mainRows = static_cast<int>(std::size(menuIDUser));
    numSep = countSeparators(menuIDUser, mainRows);
    numMenu = mainRows - numSep;
    numSubmenuImportSep = countSeparators(importSubmenuIdUser, 2);
    numSubmenuImport = 2 - numSubmenuImportSep;
    numSubmenuExportSep = countSeparators(exportSubmenuIdUser, 9);
    numSubmenuExport = 9 - numSubmenuExportSep;
    numSubmenuLayerSep = countSeparators(layerSubmenuId, 5);
    numSubmenuLayer = 5 - numSubmenuLayerSep;

    auto* bar = new GUI_ToolBar(topView, GUI_ToolBar::TopBar, nullptr, kTopBarHeight);
    bar->setBackgroundColor(sdl_color(kTopBarBackground));
    bar->titleColor = cWhite;
    topBar = bar;

    auto iconButton = [](GUI_Button* button, unsigned short glyph) {
        button->setIcon(glyphTexture(glyph));
        button->iconColor = cWhite;
        button->setPadding(0, 10, 0, 10);
    };

    btMainMenu = bar->addButton("", "", 1, 0, false);
    btMainMenu->titleColor = cWhite;
    btMainMenu->setBackgroundColor(cClear);
    btMainMenu->highlightColor = sdl_color(kHighlight);
    iconButton(btMainMenu, kGlyphMenu);
    btMainMenu->onClick = [](GUI_Button*) { PES_OpenMainMenu(); };

    packLabelButton = bar->addButton(kProgramTitle, "", 9, 0, false);
    packLabelButton->titleColor = cBlack;
    packLabelButton->setBackgroundColor(sdl_color(kCornflower));
    packLabelButton->highlightColor = sdl_color(kCornflower);
    packLabelButton->setPadding(0, 10, 0, 10);
    // The program title is a disabled button, so it draws in the bar without reacting to clicks.
    packLabelButton->disable();

    btTemplate = bar->addButton(LSTR("Template"), "", 16, 0, false);
    iconButton(btTemplate, 0xF02D);
    btTemplate->titleColor = cWhite;
    btTemplate->onClick = [](GUI_Button*) { openOrnavi2000(btTemplate, "_mv4plus_tpl_pro"); };

    btgift = bar->addButton(LSTR("Davivadede va Duvaz"), "", 16, 0, false);
    iconButton(btgift, 0xF0ED);
    btgift->titleColor = cWhite;
    // These buttons start disabled, and the last two also hidden, so their click handlers run only
    // once they are enabled.
    btgift->disable();
    btgift->onClick = [](GUI_Button*) { openOrnavi2000(btgift, "_mv4plus_tmb"); };

    btVudiZuvezu = bar->addButton("VudiZuvezu", "", 1, 0, false);
    iconButton(btVudiZuvezu, 0xF144);
    btVudiZuvezu->titleColor = cWhite;
    btVudiZuvezu->disable();
    btVudiZuvezu->hide();
    btVudiZuvezu->onClick = [](GUI_Button*) { PES_OpenVudiZuvezuMenu(); };

    btDozEradozedid = bar->addButton("Doz Eradozedid", "", 1, 0, false);
    iconButton(btDozEradozedid, 0xF144);
    btDozEradozedid->titleColor = cWhite;
    btDozEradozedid->disable();
    btDozEradozedid->hide();
    btDozEradozedid->onClick = [](GUI_Button*) { openOrnavi2000(btDozEradozedid, "_pro"); };

    btPanelToggle = bar->addButton("", "", 32121, GUI_AlignRight, false);
    iconButton(btPanelToggle, kGlyphPanelShown);
    btPanelToggle->setBackgroundColor(cClear);
    btPanelToggle->highlightColor = sdl_color(kHighlight);
    btPanelToggle->setMargin(0, 10, 0, 0);
    btPanelToggle->onClick = [](GUI_Button*) { PES_TogglePanel(); };
    return bar;
}

// Only flips the flag and the icon. The slide itself happens frame by frame in PES_SlideToolBox on
// paint.
void PES_TogglePanel() {
    showPanel = !showPanel;
    if (btPanelToggle != nullptr) btPanelToggle->setIcon(glyphTexture(showPanel ? kGlyphPanelShown : kGlyphPanelHidden));
    if (pesView != nullptr) PESViewZoomToFitHoopSize(pesView);
}

// Text input stops and the stick is detected on every call, even when the menu is already open and
// the call returns. When the window is too short, the row height shrinks to fit, but never below
// kMenuMinRowHeight. For example, 13 rows of 30 plus 6 separators of 10 want 450; with 400
// available, r = max(min, (400 - 60) / 13) = 26, giving 398.
void PES_OpenMainMenu() {
    SDL_StopTextInput();
    PES_DetectVornStick();
    if (mainMenu != nullptr) return;
    int n = numMenu, s = numSep, r = kMenuRowHeight;
    int wanted = n * r + s * kMenuSeparatorHeight;
    int statusHeight = bottomBar != nullptr ? bottomBar->getViewHeight() : 0;
    int available = GUI_windowHeight - kTopBarHeight - statusHeight;
    int height = std::min(wanted, available);
    if (height < wanted) {
        r = std::max(kMenuMinRowHeight, (height - s * kMenuSeparatorHeight) / n);
        wanted = n * r + s * kMenuSeparatorHeight;
        height = std::min(wanted, available);
    }
    drag = false;
    mainMenu = new GUI_List(topView, menuText, n + s, 0, kTopBarHeight, kMenuWidth, height, r, false, nullptr, 0);
    mainMenu->onHover = onMainMenuHover;
    mainMenu->onScroll = [](GUI_List*) { closeSubmenu(); };
    // A window resize closes the menu, and key presses go to mainmenu_handle_keypress. It always
    // returns false, so events continue to other handlers.
    mainMenu->setEventHandler([](GUI_View*, SDL_Event* event) {
        if (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            PES_CloseMainMenu();
        } else if (event->type == SDL_KEYDOWN) {
            mainmenu_handle_keypress(event->key.keysym.sym);
        }
        return false;
    });
    mainMenu->draggable = false;
    mainMenu->setBackgroundColor(sdl_color(kMenuBackground));
    mainMenu->setAlignment(GUI_AlignFree);
    mainMenu->setPosition(0, kTopBarHeight);
    for (int row = 0; row < n + s; ++row) {
        int id = menuID[row];
        // Separator rows keep their plain look and enable state.
        if (id < 0) continue;
        GUI_ListCell* cell = mainMenu->cells[row];
        std::string title = LSTR(menuText[row]);
        // The history rows name the command they would undo or redo.
        if (id == MenuUndo && undoRedo.canUndo()) title = LSTR("Undo ") + LSTR(undoRedo.getUndoName());
        if (id == MenuRedo && undoRedo.canRedo()) title = LSTR("Redo ") + LSTR(undoRedo.getRedoName());
        decorateRow(cell, iconOfId(id), title);
        if (isSubmenuId(id)) cell->setSubmenuArrow(glyphTexture(kGlyphSubmenuArrow), false);
        mainMenu->setEnable(row, id == MenuImport ? true : rowEnabled(id));
    }
    PES_MainMenuUpdateUI();
    mainMenu->onSelect = onMainMenuSelect;
    // While the menu is open, the tool box and slider ignore input and both top buttons show their
    // active look. The destroyCallback undoes all of this and clears mainMenu, so every way of
    // closing restores them.
    if (toolBox != nullptr) toolBox->disableInputEvent();
    if (slider != nullptr) slider->disableInputEvent();
    if (packLabelButton != nullptr) packLabelButton->setActive(false);
    if (btMainMenu != nullptr) btMainMenu->setActive(false, btMainMenu->highlightColor, cWhite);
    mainMenu->destroyCallback = [](GUI_View*) {
        closeSubmenu();
        mainMenu = nullptr;
        if (toolBox != nullptr) toolBox->enableInputEvent();
        if (slider != nullptr) slider->enableInputEvent();
        if (packLabelButton != nullptr) packLabelButton->setActive(true);
        if (btMainMenu != nullptr) btMainMenu->setActive(true, cClear, cWhite);
        if (pesInfoLabel != nullptr) pesInfoLabel->resize(GUI_windowWidth, pesInfoLabel->getViewHeight());
    };
    mainMenu->show();
}

void closeSubmenu() {
    // The loop runs over copies of the four pointers taken before any list closes.
    for (GUI_List* list : {openRecentSubmenu, importSubmenu, exportSubmenu, layerSubmenu}) {
        if (list != nullptr) list->close();
    }
}

void PES_CloseMainMenu() {
    closeSubmenu();
    if (mainMenu != nullptr) mainMenu->close();
    // Re-enables input even when no menu was open.
    PES_EnableInputEvent(true);
}

// `menu` picks the array, and any other value searches the main menu. Returns -1 when the id is
// absent.
int MenuID2MenuIndex(int id, int menu) {
    const int* ids = menuID;
    int rows = numMenu + numSep;
    if (menu == MenuImport) ids = importSubmenuIdUser, rows = numSubmenuImport + numSubmenuImportSep;
    else if (menu == MenuExport) ids = exportSubmenuIdUser, rows = numSubmenuExport + numSubmenuExportSep;
    else if (menu == MenuEditLayer) ids = layerSubmenuId, rows = numSubmenuLayer + numSubmenuLayerSep;
    for (int row = 0; row < rows; ++row) {
        if (ids[row] == id) return row;
    }
    return -1;
}

// `row` must be a valid row of the chosen array; a `menu` of 0 means the main menu.
int MenuIndex2MenuID(int row, int menu) {
    if (menu == MenuImport) return importSubmenuIdUser[row];
    if (menu == MenuExport) return exportSubmenuIdUser[row];
    if (menu == MenuEditLayer) return layerSubmenuId[row];
    return menuID[row];
}

namespace {

// The rows no live menu lists: the dispatcher still runs them.
constexpr int kSatinColumnTool = 1;
// Shown as the application hint when the satin column tool is chosen.
constexpr char kSatinToolHint[] =
    "Click: add corner point | Shift+Click: add curve point | Backspace: delete previous point | Return: finish\n"
    "BLUE Line Indicate 1st side, Orange Line Indicate 2nd side";

void convertSelectedOutlineToRunning() {
    const int row = layerList != nullptr ? layerList->selectedIndex : -1;
    if (row < 0 || row >= static_cast<int>(pesdataList.size())) return;
    // Only an outline object has paths to sew; any other would lose its stitches.
    if (pesdataList[row].parameter.type != PESData::ObjectVector) return;
    pesdataList[row].convertOutlineToRunningStitches();
    // Re-renders into the layer's own list cell, so its thumbnail shows the new stitches.
    pesdataList[row].renderToTexture(layerList->getCellAtIndex(row));
}

}  // namespace

// Every id, unknown ones included, ends by refreshing the design info and the enable state.
void PES_RunMenuAction(int id) {
    switch (id) {
        case MenuNew: NewDocument(); break;
        case MenuOpen: OpenFile(); break;
        case MenuSave: SaveFile(); break;
        case MenuImportCSV: ImportFileCSV(); break;
        case MenuImportJPG: ImportFile("jpg"); break;
        case MenuImportPES: ImportFile("pes"); break;
        case MenuImportPNG: ImportFile("png"); break;
        case MenuImportSVG: ImportFile("svg"); break;
        case MenuExportStick: OpenPESSendingDialog(); break;
        case MenuExportPES5: ExportPES5File(0); break;
        case MenuExportDST: ExportDSTFile(0); break;
        case MenuExportEXP: ExportEXPFile(0); break;
        case MenuExportJEF: ExportJEFFile(0); break;
        case MenuExportPNG: ExportPNGFile(); break;
        case MenuExportBulk: ExportBulk(0); break;
        case MenuExportPES1: ExportPES1File(0); break;
        case MenuExportSVG: ExportSVGFile(); break;
        case MenuExportXXX: ExportXXXFile(0); break;
        case MenuUndo:
            // Sets lastSelectedIndex to -2, a value no row index takes, before the history changes
            // the layers.
            if (layerList != nullptr) layerList->lastSelectedIndex = -2;
            undoRedo.undo();
            break;
        case MenuRedo:
            if (layerList != nullptr) layerList->lastSelectedIndex = -2;
            undoRedo.redo();
            break;
        case MenuCut: cutLayer(); break;
        case MenuCopy: copyLayer(); break;
        case MenuPaste: pasteLayer(); break;
        case MenuDuplicate: duplicateLayer(); break;
        case MenuDelete: deleteLayer(); break;
        case MenuStickSettings: OpenVornStickSetting(); break;
        case MenuSettings: OpenSetting(); break;
        // Exit runs ExitCallback from an SDL timer 100 ms later rather than within this call.
        case MenuExit: SDL_AddTimer(kExitDelayMs, ExitCallback, nullptr); break;
        case MenuPreview: new PES_PreviewDialog(); break;
        case MenuPictureLayer: AddBackgroundLayer(); break;
        case MenuOutlineToRunning: convertSelectedOutlineToRunning(); break;
        case MenuBreakLayer: breakLayer(); break;
        case MenuAddText:
            addNewText();
            updateGUIEnableState();
            break;
        case MenuSatinTool:
            PES_SetCurrentTool(kSatinColumnTool);
            setApplicationHint(kSatinToolHint);
            break;
        default: break;
    }
    updatePESInfo();
    updateGUIEnableState();
}

// Keys act on the innermost open list: the first non-null submenu in this fixed order, otherwise
// the main menu. Nothing happens while that list's input is disabled.
void mainmenu_handle_keypress(int key) {
    GUI_List* target = openRecentSubmenu != nullptr ? openRecentSubmenu
                       : importSubmenu != nullptr   ? importSubmenu
                       : exportSubmenu != nullptr   ? exportSubmenu
                       : layerSubmenu != nullptr    ? layerSubmenu
                                                    : mainMenu;
    if (target == nullptr || !target->inputEnabled) return;
    bool isMain = target == mainMenu;
    int sel = target->selectedIndex;
    int rows = target->getSize();
    auto selectable = [&](int row) { return !target->cells[row]->isSeparator && target->cells[row]->isEnabled; };
    switch (key) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            if (sel >= 0) target->selectChanged(sel);
            break;
        case SDLK_ESCAPE:
            if (isMain) PES_CloseMainMenu(); else closeSubmenu();
            break;
        case SDLK_LEFT:
            if (!isMain) closeSubmenu();
            break;
        case SDLK_RIGHT:
            if (isMain && sel >= 0 && isSubmenuId(MenuIndex2MenuID(sel, 0))) openSubmenu(MenuIndex2MenuID(sel, 0));
            break;
        case SDLK_DOWN:
            // Down and Up move to the nearest row that is neither a separator nor disabled, and
            // stay put when there is none. For example, from Save (row 4), Up skips separator row
            // 3 and, when it is disabled, Open Recent (row 2), and lands on Open (row 1).
            for (int row = sel + 1; row < rows; ++row) {
                if (selectable(row)) {
                    target->setSelectedIndex(row);
                    break;
                }
            }
            break;
        case SDLK_UP:
            // The `sel > 0` test stops Up at the first row, and also when nothing is selected.
            for (int row = sel - 1; sel > 0 && row >= 0; --row) {
                if (selectable(row)) {
                    target->setSelectedIndex(row);
                    break;
                }
            }
            break;
        default: break;
    }
}
