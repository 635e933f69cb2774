/*
 * Shows a drop-down list of the bundled project collection under the top bar and loads the row the
 * user picks. The list is built once and kept in vudiZuvezuMenu. Its destroy callback sets that
 * pointer back to null, so the next opening builds a new list. Every opening reapplies the
 * position, colour, alignment and cell padding. Picking a row hides the list, builds the project
 * path, loads the project and refreshes the info label and enable states.
 */
#include "UIBar/VudiZuvezuMenu.h"

#include <SDL_keyboard.h>

#include <algorithm>

#include "AppGlobals.h"
#include "EnableRules.h"
#include "GUI_Button.h"
#include "GUI_List.h"
#include "GUI_ListCell.h"
#include "GUI_Log.h"
#include "GUI_Primitives.h"
#include "GUI_Utils.h"
#include "GUI_WindowGlobals.h"
#include "PES/ProjectFile.h"
#include "PESResourcePath.h"
#include "UIBar/StatusBar.h"
#include "UIBar/TopBar.h"

// The names are the collection's file names, shown as they are.
const char* vudiZuvezuText[kVudiZuvezuCount] = {
    "Bella Key Cover", "Heart Key Cover", "Square Zip Purse", "Zip Purse 20cm", "Coin & Banknote Album", "Zip Pouch",
    "Duck",            "Fat Cat",         "Fat Dino",         "Fire Dino",      "Tea Cup",               "Tea Pot",
    "Cat Watching",    "Walking Cat",     "Octopus",          "Whale"};
GUI_List* vudiZuvezuMenu = nullptr;

namespace {

constexpr int kListHeight = kVudiZuvezuCount * kMenuRowHeight;  // 576 logical units
constexpr int kRowPadding = 20;                                   // logical units
constexpr unsigned kListBackground = 0x545A66CC;
constexpr char kCollectionFolder[] = "_VudiZuvezu/";
constexpr char kProjectEnding[] = ".oxpj";

// The list is hidden first, so it closes even for a row outside 0 to kVudiZuvezuCount-1.
void chooseProject(GUI_List* list, const char*, int row) {
    list->hide();
    if (row < 0 || row >= kVudiZuvezuCount) return;
    const std::string path = PES_VudiZuvezuProjectPath(vudiZuvezuText[row]);
    GUI_Log("Path: %s\n", path.c_str());
    loadOXPJ(path);
    updatePESInfo();
    updateGUIEnableState();
}

}  // namespace

// Names are used as they stand, spaces and '&' included. For example, "Duck" gives the resource
// path followed by "_VudiZuvezu/Duck.oxpj".
std::string PES_VudiZuvezuProjectPath(const std::string& name) {
    return getPESResourcePath() + kCollectionFolder + name + kProjectEnding;
}

void PES_OpenVudiZuvezuMenu() {
    // Ends any text entry before the list opens.
    SDL_StopTextInput();
    const int statusHeight = bottomBar != nullptr ? bottomBar->getViewHeight() : 0;
    // Keeps the list between the top bar and the status bar. For example, a 500-unit window with a
    // 40-unit top bar and a 30-unit status bar leaves 430, so the list gets 430 instead of 576.
    const int height = std::min(kListHeight, GUI_windowHeight - kTopBarHeight - statusHeight);
    // The height is used only when the list is first built. A list that already exists keeps its
    // size.
    if (vudiZuvezuMenu == nullptr) {
        vudiZuvezuMenu = new GUI_List(topView, vudiZuvezuText, kVudiZuvezuCount, 0, kTopBarHeight, kMenuWidth, height,
                                      kMenuRowHeight, false, nullptr, 0);
        vudiZuvezuMenu->destroyCallback = [](GUI_View*) { vudiZuvezuMenu = nullptr; };
    }
    vudiZuvezuMenu->show();
    vudiZuvezuMenu->draggable = false;
    vudiZuvezuMenu->setBackgroundColor(sdl_color(kListBackground));
    vudiZuvezuMenu->setAlignment(GUI_AlignFree);
    // The button's absolute area is in pixels; dividing by GUI_scale gives logical units, so the
    // list lines up under the button. Without the button, the list sits at x = 0.
    const int x = btVudiZuvezu != nullptr ? btVudiZuvezu->getAbsoluteArea().x / GUI_scale : 0;
    vudiZuvezuMenu->setPosition(x, kTopBarHeight);
    for (GUI_ListCell* cell : vudiZuvezuMenu->cells) cell->setPadding(0, 0, 0, kRowPadding);
    vudiZuvezuMenu->onSelect = chooseProject;
}
