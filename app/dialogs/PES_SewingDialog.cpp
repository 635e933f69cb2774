/*
 * Builds a fixed-size modal panel with an unfinished-work title, a "Sewing Attributes" caption and
 * a right-aligned "Stroke : " row holding a popup button. The panel sits at the top right beside
 * the tool box and starts its own drags from its event handler.
 */
#include "app/dialogs/PES_SewingDialog.h"

#include "app/bars/ToolBox.h"
#include "app/shell/AppGlobals.h"
#include "toolkit/widgets/GUI_MainLoop.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"
#include "toolkit/widgets/gui_PopupButton.h"

namespace {
// Layout, logical units.
constexpr int kPanelSize = 320;
constexpr int kStrokeButtonWidth = 200;
// Font size index passed to every label and button here.
constexpr int kNominalFont = 0;
}  // namespace

PES_SewingDialog::PES_SewingDialog()
    : gui::Panel(GUI_TopView, GUI_LayoutVertical, 0, 0, kPanelSize, kPanelSize) {
    createTitle("Under construction", true);
    addLabel("Sewing Attributes", 0, 0, 0, 0, GUI_AlignCenterVertical, kNominalFont);
    gui::Group* strokeRow = addHorizontalGroup(0, 0, 0, 0);
    strokeRow->setAlignment(GUI_AlignRight);
    strokeRow->addLabel("Stroke : ", 0, 0, 0, 0, GUI_AlignCenterVertical, kNominalFont);
    strokeButton = strokeRow->addPopupButton("None", 0, 0, kStrokeButtonWidth, 0,
                                             GUI_AlignRight | GUI_AlignCenterVertical, kNominalFont);
    updateLayout();

    draggable = true;
    // A modal view gets its presses straight from the main loop, not through
    // the parent that would start the drag: it starts its own.
    setEventHandler([this](GUI_View*, SDL_Event* event) {
        // Only a press starts a drag, and only when none runs; other events return false to the
        // panel's usual handling. The scaled press point becomes dragPoint and the panel takes the
        // mouse capture.
        if (event->type != SDL_MOUSEBUTTONDOWN || dragging) return false;
        int x = 0;
        int y = 0;
        GUI_ScaledMousePosition(event, x, y);
        dragging = true;
        dragPoint.set(static_cast<short>(x), static_cast<short>(y));
        GUI_mouseCapturedWindow = this;
        return true;
    });
    const int toolBoxWidth = toolBox != nullptr ? toolBox->getViewWidth() : 0;
    const int topBarHeight = topBar != nullptr ? topBar->getViewHeight() : 0;
    // Right edge against the tool box: window 1280, panel 320 and tool box 60 give x 900; a
    // missing bar counts as 0.
    setPosition(GUI_windowWidth - getViewWidth() - toolBoxWidth, topBarHeight);
    GUI_SetModal(this, false);
}

PES_SewingDialog::~PES_SewingDialog() = default;
