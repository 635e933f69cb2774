/*
 * Builds and shows the About panel in one call: a vertical panel of fixed logical width under the
 * top view, holding a title, the icon centred below a small top margin, and three centred labels
 * in the title, normal and micro fonts. The panel is centred on its parent and made modal. Its
 * destroy callback closes the main menu, so however the panel ends, the menu it was opened from
 * goes with it.
 */
#include "app/dialogs/AboutPanel.h"

#include <string>

#include "app/bars/TopBar.h"
#include "app/commands/DocumentFlows.h"
#include "engine/core/AppState.h"
#include "engine/core/GUI_Utils.h"
#include "engine/core/LocalizedString.h"
#include "toolkit/drawing/GUI_Image.h"
#include "toolkit/drawing/GUI_ImageLoading.h"
#include "toolkit/widgets/GUI_MainLoop.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"
#include "toolkit/widgets/gui_Group.h"

namespace {

constexpr int kPanelWidth = 360;  // logical units
constexpr int kIconTopMargin = 10;
constexpr int kNormalFont = 0;
constexpr int kTitleFont = 1;
constexpr int kMicroFont = 2;

}  // namespace

void OpenAbout() {
    auto* panel = new gui::Panel(GUI_TopView, GUI_LayoutVertical, 0, 0, kPanelWidth, 0);
    panel->createTitle(LSTR("About"), true);
    auto* icon = new GUI_Image(panel, GUI_LoadDITexture("Icon_maruvel-64.png", GUI_renderer), 0, 0, 0, 0);
    icon->setAlignment(GUI_AlignCenterHorizontal);
    icon->setMargin(kIconTopMargin, 0, 0, 0);
    panel->addLabel(kProgramTitle, 0, 0, -1, 0, GUI_AlignCenterHorizontal, kTitleFont);
    // The version goes in by replacement: a translated text is never a format.
    std::string version = LSTR("Version %s");
    guiStringReplace(version, "%s", APP_VERSION);
    panel->addLabel(version, 0, 0, -1, 0, GUI_AlignCenterHorizontal, kNormalFont);
    panel->addLabel(LSTR("Embroidery design editor"), 0, 0, -1, 0, GUI_AlignCenterHorizontal, kMicroFont);
    panel->centerToParent();
    GUI_SetModal(panel);
    // Runs when the panel is destroyed, by either of its two ways out.
    panel->destroyCallback = [](GUI_View*) { PES_CloseMainMenu(); };
}
