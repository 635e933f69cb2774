/*
 * Creates, shows and hides an empty vertical page inside the tool box; viewClipArtTab holds it and
 * is cleared again when the view is destroyed.
 */
#include "app/panels/PES_ClipArtBox.h"

#include "app/bars/ToolBox.h"
#include "engine/geometry/GUI_Primitives.h"
#include "toolkit/widgets/GUI_View.h"

GUI_View* viewClipArtTab = nullptr;

namespace {
constexpr int kClipArtY = 48;  // logical units, under the tab row
constexpr int kClipArtHeight = 480;
constexpr int kSidePadding = 16;
}  // namespace

void PES_CreateClipArtBox() {
    // Without a tool box, or with the page already built, nothing happens, so repeated calls build
    // a single page.
    if (toolBox == nullptr || viewClipArtTab != nullptr) return;
    viewClipArtTab = GUI_View::createView(toolBox, "ClipArt", 0, kClipArtY, -1, kClipArtHeight);
    viewClipArtTab->setBackgroundColor(cClear);
    viewClipArtTab->setBorder(0);
    viewClipArtTab->setLayout(GUI_LayoutVertical);
    viewClipArtTab->setPadding(0, kSidePadding, 0, kSidePadding);
    // Cleared so that show and hide do nothing afterwards and the page can be created again.
    viewClipArtTab->destroyCallback = [](GUI_View*) { viewClipArtTab = nullptr; };
}

void PES_ShowClipArtBox() {
    if (viewClipArtTab != nullptr) viewClipArtTab->show();
}

void PES_HideClipArtBox() {
    if (viewClipArtTab != nullptr) viewClipArtTab->hide();
}
