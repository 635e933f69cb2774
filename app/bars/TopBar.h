#pragma once
// The top bar (menu button, product label, gallery buttons, panel toggle)
// and the main menu with its four submenus, rebuilt from fixed tables each
// time they open so that their rows reflect the current document.
class GUI_Button;
class GUI_List;
class GUI_ToolBar;

constexpr int kTopBarHeight = 36;     // logical units
constexpr int kMenuWidth = 240;       // logical units
constexpr int kMenuRowHeight = 36;    // logical units
constexpr int kMenuMinRowHeight = 20; // logical units
constexpr int kMenuSeparatorHeight = 10;

// Menu ids.
enum MenuId {
    MenuNew = 0, MenuOpen = 1, MenuOpenRecent = 2, MenuSave = 3, MenuImport = 4, MenuImportCSV = 5,
    MenuImportJPG = 6, MenuImportPES = 7, MenuImportPNG = 8, MenuImportSVG = 9, MenuExport = 12,
    MenuExportStick = 13, MenuExportPES5 = 14, MenuExportDST = 15, MenuExportEXP = 16, MenuExportJEF = 17,
    MenuExportPNG = 18, MenuExportBulk = 19, MenuExportPES1 = 20, MenuExportSVG = 22, MenuExportXXX = 23,
    MenuOutlineToRunning = 24, MenuUndo = 25, MenuRedo = 26, MenuEditLayer = 27, MenuCut = 28, MenuCopy = 29,
    MenuPaste = 30, MenuDuplicate = 31, MenuDelete = 32, MenuStickSettings = 33, MenuSettings = 34, MenuExit = 35,
    MenuBreakLayer = 36, MenuPictureLayer = 37, MenuAddText = 41, MenuSatinTool = 42, MenuPreview = 43,
};

extern GUI_Button* packLabelButton;
extern GUI_Button* btTemplate;
extern GUI_Button* btgift;
extern GUI_Button* btVudiZuvezu;
extern GUI_Button* btDozEradozedid;
extern GUI_Button* btMainMenu;
extern GUI_Button* btPanelToggle;
extern GUI_List* mainMenu;
extern GUI_List* openRecentSubmenu;
extern GUI_List* importSubmenu;
extern GUI_List* exportSubmenu;
extern GUI_List* layerSubmenu;

GUI_ToolBar* PES_CreateTopBar();
// Opens the main menu (the menu button's click).
void PES_OpenMainMenu();
// Closes the main menu and its submenus and gives the main window its input back.
void PES_CloseMainMenu();
void closeSubmenu();
// Row of the first row carrying id in the table of menu (4, 12, 27 or the main menu); -1 when absent.
int MenuID2MenuIndex(int id, int menu);
int MenuIndex2MenuID(int row, int menu);
// Runs the action of a menu id, then the enable rules.
void PES_RunMenuAction(int id);
void mainmenu_handle_keypress(int key);
// The panel toggle's click: flips showPanel and its glyph.
void PES_TogglePanel();
