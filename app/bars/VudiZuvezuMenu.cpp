/*
 * Shows a list of the collection's projects under the top bar's VudiZuvezu button and opens the
 * one the user picks. The list is created on the first open, with its height capped to the room
 * between the top bar and the status bar. Its destroy callback resets the global pointer, so the
 * next open builds a new list. Every open re-applies position, colours, padding and the select
 * handler. A pick hides the list, turns the row's name into a path in the resource folder and
 * hands it to PES_OpenProject.
 */
#include "app/bars/VudiZuvezuMenu.h"

#include <SDL_keyboard.h>

#include <algorithm>

#include "app/bars/StatusBar.h"
#include "app/bars/TopBar.h"
#include "app/shell/AppGlobals.h"
#include "app/shell/EnableRules.h"
#include "engine/core/GUI_Log.h"
#include "engine/core/GUI_Utils.h"
#include "app/commands/DocumentFlows.h"
#include "engine/design/ProjectFile.h"
#include "engine/geometry/GUI_Primitives.h"
#include "engine/net/PESResourcePath.h"
#include "toolkit/widgets/GUI_Button.h"
#include "toolkit/widgets/GUI_List.h"
#include "toolkit/widgets/GUI_ListCell.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"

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

// Hides first, so the list closes even when the row is out of range; the bounds check keeps the
// lookup in vudiZuvezuText inside its sixteen names.
void chooseProject(GUI_List* list, const char*, int row) {
    list->hide();
    if (row < 0 || row >= kVudiZuvezuCount) return;
    const std::string path = PES_VudiZuvezuProjectPath(vudiZuvezuText[row]);
    GUI_Log("Path: %s\n", path.c_str());
    PES_OpenProject(path);
}

}  // namespace

// Example: the name "Duck" gives the resource path followed by "_VudiZuvezu/Duck.oxpj".
std::string PES_VudiZuvezuProjectPath(const std::string& name) {
    return getPESResourcePath() + kCollectionFolder + name + kProjectEnding;
}

void PES_OpenVudiZuvezuMenu() {
    SDL_StopTextInput();
    const int statusHeight = bottomBar != nullptr ? bottomBar->getViewHeight() : 0;
    // Example: a 500-unit window with a 28-unit status bar leaves 500 - 36 - 28 = 436, so the list
    // is 436 tall instead of 576.
    const int height = std::min(kListHeight, GUI_windowHeight - kTopBarHeight - statusHeight);
    if (vudiZuvezuMenu == nullptr) {
        vudiZuvezuMenu = new GUI_List(topView, vudiZuvezuText, kVudiZuvezuCount, 0, kTopBarHeight, kMenuWidth, height,
                                      kMenuRowHeight, false, nullptr, 0);
        // Resetting the global makes the next open create a new list rather than touch a destroyed
        // one.
        vudiZuvezuMenu->destroyCallback = [](GUI_View*) { vudiZuvezuMenu = nullptr; };
    }
    vudiZuvezuMenu->show();
    vudiZuvezuMenu->draggable = false;
    vudiZuvezuMenu->setBackgroundColor(sdl_color(kListBackground));
    vudiZuvezuMenu->setAlignment(GUI_AlignFree);
    // The absolute area is in pixels, so it is divided by GUI_scale to get logical units: pixel
    // 300 at scale 2 gives 150. Without the button the list sits at the left edge.
    const int x = btVudiZuvezu != nullptr ? btVudiZuvezu->getAbsoluteArea().x / GUI_scale : 0;
    vudiZuvezuMenu->setPosition(x, kTopBarHeight);
    for (GUI_ListCell* cell : vudiZuvezuMenu->cells) cell->setPadding(0, 0, 0, kRowPadding);
    vudiZuvezuMenu->onSelect = chooseProject;
}
