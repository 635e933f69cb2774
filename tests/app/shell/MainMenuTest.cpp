// The main menu: its rows, which are enabled for the document, the
// submenus beside it, keyboard moves and the dispatcher.
#include "ShellWindow.h"

#include <algorithm>

#include <SDL_keycode.h>

#include "app/canvas/PESToolSet.h"
#include "engine/core/LocalizedString.h"
#include "engine/core/PES_Config.h"
#include "engine/design/UndoRedo.h"
#include "engine/geometry/GUI_Path.h"
#include "toolkit/widgets/GUI_Button.h"
#include "toolkit/widgets/GUI_ListCell.h"

namespace {

using shell_testing::ShellTest;

// Finds the first cell whose title equals the given text exactly; when no row matches it records a
// non-fatal failure and returns false, so the test goes on and reports the missing row.
bool rowEnabled(GUI_List* list, const char* title) {
    for (GUI_ListCell* cell : list->cells) {
        if (cell->title == title) return cell->isEnabled;
    }
    ADD_FAILURE() << "no row " << title;
    return false;
}

// Selects the top-level row for the id (parent 0) and fires the hover callback as the mouse would,
// which is what opens the submenu of a row that has one.
void hoverRow(int id) {
    mainMenu->setSelectedIndex(MenuID2MenuIndex(id, 0));
    mainMenu->onHover(mainMenu);
}

TEST_F(ShellTest, MainMenuRowsAndTheirStatesForAnEmptyDocument) {
    numberOfOpenRecent = 0;
    PES_OpenMainMenu();
    ASSERT_NE(mainMenu, nullptr);
    // "---" marks a separator row; every other title is compared through LSTR, so the check holds
    // in any language.
    const char* expected[] = {"New",        "Open...", "Open Recent", "---", "Save...",    "---", "Import",
                              "Export",     "---",     "Undo",        "Redo", "---",      "Edit Layer",
                              "---",        "VornStick Settings...",  "Settings...", "---", "Preview", "Exit"};
    // Checked first so that indexing cells up to 18 below stays in range.
    ASSERT_EQ(mainMenu->getSize(), 19);
    for (int row = 0; row < 19; ++row) {
        if (std::string(expected[row]) == "---") {
            EXPECT_TRUE(mainMenu->cells[row]->isSeparator) << row;
        } else {
            EXPECT_EQ(mainMenu->cells[row]->title, LSTR(expected[row])) << row;
        }
    }
    EXPECT_TRUE(rowEnabled(mainMenu, "New"));
    EXPECT_FALSE(rowEnabled(mainMenu, "Open Recent"));
    EXPECT_FALSE(rowEnabled(mainMenu, "Save..."));
    EXPECT_TRUE(rowEnabled(mainMenu, "Import"));
    EXPECT_FALSE(rowEnabled(mainMenu, "Undo"));
    EXPECT_FALSE(rowEnabled(mainMenu, "Redo"));
    EXPECT_FALSE(rowEnabled(mainMenu, "VornStick Settings..."));
    EXPECT_TRUE(rowEnabled(mainMenu, "Settings..."));
    // The main menu button stays inactive while the menu is open and is active again once it
    // closes.
    EXPECT_FALSE(btMainMenu->isActive());

    hoverRow(MenuExport);
    ASSERT_NE(exportSubmenu, nullptr);
    // With no layers, all nine export rows are disabled.
    ASSERT_EQ(exportSubmenu->getSize(), 9);
    for (GUI_ListCell* cell : exportSubmenu->cells) EXPECT_FALSE(cell->isEnabled) << cell->title;
    // Beside its row in the window, 2 units left of the row's right edge
    // and 1 unit below its top, as far as the window lets it.
    const GUI_Rect row = mainMenu->cells[MenuID2MenuIndex(MenuExport, 0)]->area;
    const int s = GUI_scale;
    // The lowest top the submenu may have so that its bottom does not pass the bottom bar. For
    // example, with scale 2, a window 600 high, a bottom bar 40 high and a submenu 300 high, this
    // is (600-40)*2-300 = 820.
    const int lowest = (GUI_windowHeight - bottomBar->getViewHeight()) * s - exportSubmenu->area.h;
    // For example, a row at x 100 and 200 wide at scale 2 puts the submenu at 100+200-4 = 296,
    // unless that would push its right edge past the window.
    EXPECT_EQ(exportSubmenu->area.x, std::min(row.x + row.w - 2 * s, GUI_windowWidth * s - exportSubmenu->area.w));
    // max is applied last, so when the window is too short for both limits the submenu keeps below
    // the top bar.
    EXPECT_EQ(exportSubmenu->area.y, std::max(kTopBarHeight * s, std::min(row.y + 1 * s, lowest)));
    stepFrame();
    saveFrame("shell-main-menu-export");

    hoverRow(MenuEditLayer);
    stepFrame();
    // Hovering another row closes the submenu that was open.
    EXPECT_EQ(exportSubmenu, nullptr);
    ASSERT_NE(layerSubmenu, nullptr);
    EXPECT_FALSE(rowEnabled(layerSubmenu, "Cut"));
    EXPECT_FALSE(rowEnabled(layerSubmenu, "Copy"));
    EXPECT_FALSE(rowEnabled(layerSubmenu, "Paste"));
    EXPECT_FALSE(rowEnabled(layerSubmenu, "Delete"));
    EXPECT_FALSE(rowEnabled(layerSubmenu, "Duplicate"));

    PES_CloseMainMenu();
    stepFrame(2);
    EXPECT_EQ(mainMenu, nullptr);
    EXPECT_EQ(layerSubmenu, nullptr);
    EXPECT_TRUE(btMainMenu->isActive());
}

// One selection state: the layer count, the selected index (-1 for none), whether that layer is
// locked, whether the clipboard holds something, then the expected enabled state of the five Edit
// Layer rows.
struct EditLayerCase {
    const char* name;
    int layers, selected;
    bool locked, clipboard;
    bool cut, copy, paste, remove, duplicate;
};

// With sixteen layers, Paste and Duplicate stay disabled even with a clipboard. A locked layer
// disables all five rows. With nothing selected, only Paste is enabled.
const EditLayerCase kEditLayerCases[] = {
    {"one layer", 1, 0, false, false, false, true, false, false, true},
    {"two layers", 2, 1, false, true, true, true, true, true, true},
    {"sixteen layers", 16, 0, false, true, true, true, false, true, false},
    {"locked", 2, 0, true, false, false, false, false, false, false},
    {"nothing selected", 2, -1, false, true, false, false, true, false, false},
};

TEST_F(ShellTest, EditLayerRowsFollowTheSelection) {
    for (const EditLayerCase& c : kEditLayerCases) {
        SCOPED_TRACE(c.name);
        makeLayers(c.layers, c.selected);
        // The lock is set only when an index is selected, since -1 would index outside the list.
        if (c.selected >= 0) pesdataList[c.selected].parameter.locked = c.locked;
        hasClipboard = c.clipboard;
        PES_OpenMainMenu();
        // Every case has at least one layer, so Save... is always enabled here.
        EXPECT_TRUE(rowEnabled(mainMenu, "Save..."));
        hoverRow(MenuEditLayer);
        ASSERT_NE(layerSubmenu, nullptr);
        EXPECT_EQ(rowEnabled(layerSubmenu, "Cut"), c.cut);
        EXPECT_EQ(rowEnabled(layerSubmenu, "Copy"), c.copy);
        EXPECT_EQ(rowEnabled(layerSubmenu, "Paste"), c.paste);
        EXPECT_EQ(rowEnabled(layerSubmenu, "Delete"), c.remove);
        EXPECT_EQ(rowEnabled(layerSubmenu, "Duplicate"), c.duplicate);
        PES_CloseMainMenu();
        stepFrame(2);
    }
}

TEST_F(ShellTest, KeyboardSkipsSeparatorsAndDisabledRows) {
    numberOfOpenRecent = 0;
    makeLayers(1, 0);  // Save... enabled
    PES_OpenMainMenu();
    mainMenu->setSelectedIndex(MenuID2MenuIndex(MenuSave, 0));
    mainmenu_handle_keypress(SDLK_UP);
    EXPECT_EQ(mainMenu->selectedIndex, MenuID2MenuIndex(MenuOpen, 0));  // Open Recent is disabled
    mainMenu->setSelectedIndex(MenuID2MenuIndex(MenuExit, 0));
    mainmenu_handle_keypress(SDLK_DOWN);
    // Down on the last row keeps it selected and does not wrap to the top.
    EXPECT_EQ(mainMenu->selectedIndex, MenuID2MenuIndex(MenuExit, 0));
    // Return on Import opens its submenu and keeps the menu open.
    mainMenu->setSelectedIndex(MenuID2MenuIndex(MenuImport, 0));
    mainmenu_handle_keypress(SDLK_RETURN);
    EXPECT_NE(importSubmenu, nullptr);
    EXPECT_NE(mainMenu, nullptr);
    mainmenu_handle_keypress(SDLK_ESCAPE);  // closes the submenu first
    stepFrame();
    EXPECT_EQ(importSubmenu, nullptr);
    EXPECT_NE(mainMenu, nullptr);
    mainmenu_handle_keypress(SDLK_ESCAPE);
    stepFrame();
    EXPECT_EQ(mainMenu, nullptr);
}

TEST_F(ShellTest, ChoosingNewClosesTheMenuAndEmptiesTheDocument) {
    makeLayers(2, 0);
    PES_OpenMainMenu();
    mainMenu->selectChanged(MenuID2MenuIndex(MenuNew, 0));
    stepFrame();
    EXPECT_EQ(mainMenu, nullptr);
    EXPECT_TRUE(pesdataList.empty());
    EXPECT_EQ(layerList->getSize(), 0);
}

TEST_F(ShellTest, MenuIdsMapToRows) {
    // Exit is the last of the 19 top-level rows.
    EXPECT_EQ(MenuID2MenuIndex(MenuExit, 0), 18);
    // Break Layer is in no live menu, so it has no row.
    EXPECT_EQ(MenuID2MenuIndex(MenuBreakLayer, 0), -1);
    // The second argument is the parent menu: Export PES5 is row 6 of the Export submenu.
    EXPECT_EQ(MenuID2MenuIndex(MenuExportPES5, MenuExport), 6);
    EXPECT_EQ(MenuIndex2MenuID(1, MenuImport), MenuImportPES);
    // Row 3 of the main menu is a separator, which maps to no id.
    EXPECT_EQ(MenuIndex2MenuID(3, 0), -1);
}

}  // namespace

namespace {

using shell_testing::ShellTest;

TEST_F(ShellTest, HistoryRowsNameTheCommandOnTop) {
    makeLayers(2, 1);
    // Its execute and undo do nothing, so pushing and undoing it only moves the history and leaves
    // the layers alone.
    auto move = std::make_shared<Command>("Move");
    move->execute = [] {};
    move->undo = [] {};
    undoRedo.clear();
    undoRedo.pushCommand(move);
    PES_OpenMainMenu();
    ASSERT_NE(mainMenu, nullptr);
    // The Undo row joins the "Undo " key, trailing space included, with the translated command
    // name. With nothing to redo, the Redo row shows the bare "Redo" key.
    EXPECT_EQ(mainMenu->cells[MenuID2MenuIndex(MenuUndo, 0)]->title, LSTR("Undo ") + LSTR("Move"));
    EXPECT_TRUE(rowEnabled(mainMenu, (LSTR("Undo ") + LSTR("Move")).c_str()));
    EXPECT_EQ(mainMenu->cells[MenuID2MenuIndex(MenuRedo, 0)]->title, LSTR("Redo"));
    PES_CloseMainMenu();
    stepFrame(2);
    undoRedo.undo();
    PES_OpenMainMenu();
    // After the undo the names swap: Redo names the command and Undo falls back to its bare key.
    EXPECT_EQ(mainMenu->cells[MenuID2MenuIndex(MenuRedo, 0)]->title, LSTR("Redo ") + LSTR("Move"));
    EXPECT_EQ(mainMenu->cells[MenuID2MenuIndex(MenuUndo, 0)]->title, LSTR("Undo"));
    PES_CloseMainMenu();
    stepFrame(2);
    undoRedo.clear();
}

// Rows that no live menu lists still run through the dispatcher.
TEST_F(ShellTest, RowsOutsideTheMenusRunTheirActions) {
    makeLayers(1, 0);
    // Builds a layer of two blocks, the second a copy recoloured to index 5. Recalculating after
    // the change leaves the layer consistent before it replaces layer 0.
    PESData twoColours = stitchObject(-50, -50, 50, 50);
    StitchBlock second = twoColours.blocks[0];
    second.setColorFromIndex(5);
    twoColours.blocks.push_back(second);
    twoColours.recalculate();
    pesdataList[0] = twoColours;
    PES_RunMenuAction(MenuBreakLayer);
    // Break Layer turns the two-colour layer into two layers.
    EXPECT_EQ(pesdataList.size(), 2u);

    const size_t before = pesdataList.size();
    PES_RunMenuAction(MenuAddText);
    EXPECT_EQ(pesdataList.size(), before + 1);

    PES_RunMenuAction(MenuSatinTool);
    // The satin tool is tool type 1 and shows its key hints. The tool is set back to 0 afterwards
    // so the later actions run without it.
    EXPECT_EQ(PES_GetCurrentToolType(), 1);
    EXPECT_NE(pes_app_hint.find("Return: finish\nBLUE Line Indicate 1st side"), std::string::npos);
    PES_SetCurrentTool(0);

    // A square outline becomes running stitches; a stitch layer keeps its own.
    makeLayers(2, 1);
    PESData outline;
    outline.parameter.setType(PESData::ObjectVector);
    auto* square = new GUI_Path();
    square->moveTo(0, 0);
    square->lineTo(200, 0);
    square->lineTo(200, 200);
    square->lineTo(0, 200);
    // A closed 200 by 200 outline gives enough length for more than 20 running stitches.
    square->close(true);
    outline.paths.push_back(square);
    pesdataList[1] = std::move(outline);
    PES_RunMenuAction(MenuOutlineToRunning);
    ASSERT_EQ(pesdataList[1].blocks.size(), 1u);
    EXPECT_GT(pesdataList[1].blocks[0].stitches.size(), 20u);
    // The converted layer holds one block and is flagged as converted to stitches.
    EXPECT_TRUE(pesdataList[1].parameter.convertToStitch);
    const size_t stitchesBefore = pesdataList[0].blocks[0].stitches.size();
    // Selecting the stitch layer and running the action again must leave its stitch count as it
    // was.
    layerList->setSelectedIndex(0);
    PES_RunMenuAction(MenuOutlineToRunning);
    EXPECT_EQ(pesdataList[0].blocks[0].stitches.size(), stitchesBefore);
}

}  // namespace
