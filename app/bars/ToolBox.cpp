/*
 * Builds the tool box dialog at the right edge of the window: a row of three textured tabs
 * switching between the scalable font, parameter and CSV pages, a "Layers" label that works as a
 * drag handle for the layer list below it, the list itself, and a bottom toolbar of layer buttons.
 * PES_CreateToolBox reads the top and status bar heights when those bars exist and falls back to
 * constants otherwise. It creates the pages before the label and list, then calls
 * PES_PlaceLayersBelowPage, which each tab switch calls again so the label always sits below the
 * tallest visible page. The box's own event handler advances the slide animation on every paint
 * and closes the optional panels' menus on a click. Widgets are reached through the globals
 * declared in the header, and the drag keeps its last mouse position in lastDragY.
 */
#include "app/bars/ToolBox.h"

#include <SDL_mouse.h>

#include <algorithm>

#include "app/shell/AppGlobals.h"
#include "app/shell/EnableRules.h"
#include "toolkit/widgets/GUI_Button.h"
#include "toolkit/widgets/GUI_ButtonFontAwesome.h"
#include "toolkit/widgets/GUI_Dialog.h"
#include "toolkit/widgets/GUI_EditTextDialog.h"
#include "toolkit/drawing/GUI_Fonts.h"
#include "toolkit/widgets/GUI_Label.h"
#include "toolkit/widgets/GUI_List.h"
#include "toolkit/widgets/GUI_MainLoop.h"
#include "engine/geometry/GUI_Primitives.h"
#include "toolkit/widgets/GUI_SliderHorizontal.h"
#include "toolkit/widgets/GUI_ToolBar.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"
#include "engine/core/LocalizedString.h"
#include "app/commands/LayerCommands.h"
#include "engine/design/PESDocument.h"
#include "engine/design/PESDocumentHooks.h"
#include "app/panels/LayerList.h"
#include "app/canvas/PESView.h"
#include "app/panels/PES_CSVBox.h"
#include "app/panels/PES_EffectBox.h"
#include "app/panels/PES_FontBox.h"
#include "app/panels/PES_ShapeBox.h"
#include "app/panels/PES_ParameterBox.h"
#include "app/panels/PES_SVGBox.h"
#include "app/panels/PES_ScalableFontBox.h"
#include "app/bars/StatusBar.h"
#include "app/bars/TopBar.h"
#include "toolkit/widgets/gui_ButtonGroup.h"
#include "toolkit/widgets/gui_TexturedButton.h"
#include "toolkit/widgets/gui_ThemedButton.h"
#include "toolkit/widgets/gui_TexturedButtonGroup.h"

GUI_View* toolBoxLeft = nullptr;
gui::TexturedButton* scalableFontTab = nullptr;
gui::TexturedButton* parameterTab = nullptr;
gui::TexturedButton* CSVTab = nullptr;
gui::Button* fontTab = nullptr;
gui::Button* shapeTab = nullptr;
gui::Button* svgTab = nullptr;
GUI_Label* layerLabel = nullptr;
// Built by PES_CreateToolbar as the box's bottom bar. The list's bottom edge is computed from
// kLayerToolbarHeight, not from this widget.
GUI_ToolBar* layerToolbar = nullptr;
GUI_ButtonFontAwesome* btLayerBack = nullptr;
GUI_ButtonFontAwesome* btLayerFront = nullptr;
GUI_ButtonFontAwesome* btLayerMerge = nullptr;
GUI_ButtonFontAwesome* btlayerTextButton = nullptr;
GUI_ButtonFontAwesome* btDuplicateLayer = nullptr;
GUI_ButtonFontAwesome* btDelLayer = nullptr;

namespace {

constexpr unsigned kToolBoxBackground = 0xEEF0F4FF;
constexpr unsigned kLabelBackground = 0x182539FF;
// The label's first y inside the box. PES_PlaceLayersBelowPage only puts it higher when the list
// would otherwise fall below kLayerListMinHeight.
constexpr int kLayerLabelY = 360;  // logical units
constexpr int kLayerLabelGap = 6;  // logical units between the page's last widget and the label
constexpr int kLayerButtonWidth = 38;
constexpr int kLayerButtonHeight = 23;
// Turns milliseconds into seconds for the slide step: a 16 ms frame at kToolBoxSlideSpeed 1500
// gives 16 * 1500 * 0.001 = 24 pixels.
constexpr double kMsPerSecond = 0.001;

// Window-pixel y of the previous mouse event while the label is dragged, scaled by GUI_mouseScale.
// Each motion's delta is measured from it.
int lastDragY = 0;

// Returns the list's selection only when it names an existing pesdataList entry, and -1 when there
// is no list or no valid row. Callers can then index pesdataList directly.
int selectedRow() {
    int sel = layerList != nullptr ? layerList->selectedIndex : -1;
    return (sel >= 0 && sel < static_cast<int>(pesdataList.size())) ? sel : -1;
}

// Moves the tool box with the overlays anchored to its left edge.
void moveWithToolBox(int dx) {
    toolBox->move(dx, 0);
    // Overlays that are not built yet are skipped, so sliding works before they exist.
    if (slider != nullptr) slider->move(dx, 0);
    if (simulatorBTgroup != nullptr && simulatorBTgroup->parent != nullptr) simulatorBTgroup->parent->move(dx, 0);
}

// The open menus of the optional panels that exist.
void closeOptionalPanelMenus() {
    // Called on every click in the box, on every tab switch and on each frame while the box slides
    // out.
    PES_FontBoxCloseMenus();
    PES_EffectBoxCloseMenus();
    PES_ShapeBoxCloseMenus();
    PES_SVGBoxCloseMenus();
}

// Returns false for paint events, so painting goes on while each paint advances the slide by one
// frame time. A mouse-down on the box is reported as handled once the menus are closed.
bool toolBoxEvent(GUI_View*, SDL_Event* event) {
    if (event->type == GUI_EventPaint) {
        PES_SlideToolBox(getFrameTime());
        return false;
    }
    if (event->type == SDL_MOUSEBUTTONDOWN) {
        closeOptionalPanelMenus();
        return true;
    }
    return false;
}

// The lowest bottom edge (window pixels) of the widgets a tab page holds,
// hidden ones included: a page shows some of them later in the same place.
int pageContentBottom(GUI_View* view) {
    int bottom = 0;
    for (GUI_View* child : view->children) {
        // Zero-height children are skipped, so an empty container adds nothing. A page with no
        // sized widgets gives 0.
        if (child == nullptr || child->area.h <= 0) continue;
        // A GUI_List counts as one widget: its own area, not its cells, gives its extent.
        const bool leaf = child->children.empty() || dynamic_cast<GUI_List*>(child) != nullptr;
        bottom = std::max(bottom, leaf ? child->area.y + child->area.h : pageContentBottom(child));
    }
    return bottom;
}

// Whether a child of the tool box is one of its own parts rather than a tab page.
bool isToolBoxPart(GUI_View* child) {
    // The effect view and the tab group count as parts too, so only tab pages are measured.
    return child == layerLabel || child == layerList || child == layerToolbar || child == edition::effectView ||
           dynamic_cast<gui::TexturedButtonGroup*>(child) != nullptr;
}

// Hides the font and shape box widgets and the SVG box, and shows the effect box, before showing
// the pressed tab's page. Each of the three tab branches hides the other two pages. The label is
// then re-placed, because the visible page's height has changed.
void onTabPressed(gui::TexturedButton* button) {
    for (GUI_View* widget : PES_FontBoxWidgets()) widget->hide();
    for (GUI_View* widget : PES_ShapeBoxWidgets()) widget->hide();
    closeOptionalPanelMenus();
    PES_HideSVGBox();
    PES_ShowEffectBox();
    if (button == svgTab) {
        PES_ShowSVGBox();
    } else if (button == scalableFontTab) {
        PES_HideCSVBox();
        PES_ShowScalableFontBox();
        PES_HideParameterBox();
    } else if (button == parameterTab) {
        PES_HideCSVBox();
        PES_HideScalableFontBox();
        PES_ShowParameterBox();
    } else if (button == CSVTab) {
        PES_ShowCSVBox();
        PES_HideScalableFontBox();
        PES_HideParameterBox();
    }
    PES_PlaceLayersBelowPage();
}

// Mouse-down captures the mouse to the label. Motion moves the label and the list's top edge
// together while the list's bottom stays put. Mouse-up releases the capture and restores the
// cursor.
bool layerLabelEvent(GUI_View* view, SDL_Event* event) {
    switch (event->type) {
        case SDL_MOUSEBUTTONDOWN:
            GUI_mouseCapturedWindow = view;
            lastDragY = static_cast<int>(event->button.y * GUI_mouseScale);
            if (cursor_SizeNS != nullptr) SDL_SetCursor(cursor_SizeNS);
            return true;
        case SDL_MOUSEMOTION: {
            // Motion counts only while this label holds the capture, that is, between its own
            // button down and up.
            if (GUI_mouseCapturedWindow != view || layerList == nullptr) return false;
            int y = static_cast<int>(event->motion.y * GUI_mouseScale);
            int dy = y - lastDragY;
            int h = layerList->getViewHeight();
            int w = layerList->getViewWidth();
            // Keeps the list at no less than its least height. With GUI_scale 2, h 100 and a drag
            // of 80 px: 100 - 40 = 60 is below 64, so dy becomes (100 - 64) * 2 = 72 and the list
            // ends at exactly 64. A clamp smaller than one unit's worth of pixels becomes 0.
            if (h - dy / GUI_scale < kLayerListMinHeight) {
                dy = (h - kLayerListMinHeight) * GUI_scale;
                if (dy < GUI_scale) dy = 0;
            }
            view->move(0, dy);
            // Updated even when dy was clamped, so the part of the motion beyond the limit is
            // dropped rather than applied later.
            lastDragY = y;
            layerList->resize(w, h - dy / GUI_scale);
            layerList->move(0, dy);
            PES_PlaceEffectViewAbove(view);
            return true;
        }
        case SDL_MOUSEBUTTONUP:
            GUI_mouseCapturedWindow = nullptr;
            SDL_SetCursor(SDL_GetDefaultCursor());
            return true;
        default: return false;
    }
}

// Does nothing without a valid selected row. The dialog's callback looks up the selection again
// when it runs, so it writes the tag to whichever row is selected then, and does nothing if none
// is. PES_ToolbarUpdateUI runs as soon as the dialog is created, not after the edit.
void onTagButton(GUI_ButtonFontAwesome*) {
    int sel = selectedRow();
    if (sel < 0) return;
    new GUI_EditTextDialog(GUI_TopView, pesdataList[sel].parameter.Tag, 0, 0, 300, 0,
                           [](GUI_EditTextDialog*, std::string text) {
                               int row = selectedRow();
                               if (row < 0) return;
                               pesdataList[row].parameter.Tag = text;
                               PES_HookRenderLayer(row);
                           },
                           LSTR("Set layer's tag name"));
    PES_ToolbarUpdateUI();
}

// Builds a fixed-size icon button in layerToolbar. Its click runs the layer action and then
// refreshes the design info and the enable state, so the action's effect shows at once.
GUI_ButtonFontAwesome* layerButton(unsigned short glyph, const char* tip, void (*action)()) {
    auto* button = GUI_ButtonFontAwesome::create(layerToolbar, glyph, "", 0, 0, kLayerButtonWidth, kLayerButtonHeight,
                                                 cBlack, 0x12, 2);
    button->setAlignment(GUI_AlignCenterVertical);
    // The builder's column keeps room for a caption above and below the
    // icon; these buttons have none, so the column is the button's size and
    // stays inside the toolbar.
    GUI_View* column = button->parent;
    column->padding[0] = 0;
    column->resize(kLayerButtonWidth, kLayerButtonHeight);
    column->updateLayout();
    button->setToolTip(tip);
    button->onClick = [action](GUI_ButtonFontAwesome*) {
        action();
        updatePESInfo();
        updateGUIEnableState();
    };
    return button;
}

}  // namespace

void PES_CreateTopToolbar() {}

// With reverse_layer_list set, the first two buttons swap glyph and tooltip while their actions
// stay sendBackward and bringForward. The caption then matches the direction in the displayed
// list.
void PES_CreateToolbar() {
    layerToolbar = new GUI_ToolBar(toolBox, GUI_ToolBar::BottomBar, nullptr, kLayerToolbarHeight);
    layerToolbar->setBackgroundColor(cGrey);
    bool reversed = reverse_layer_list;
    btLayerBack = layerButton(reversed ? 0xF149 : 0xF148, reversed ? "Move Layer Down" : "Move Layer Up",
                              [] { sendBackward(); });
    btLayerFront = layerButton(reversed ? 0xF148 : 0xF149, reversed ? "Move Layer Up" : "Move Layer Down",
                               [] { bringForward(); });
    btLayerMerge = layerButton(0xF247, "Merge Layer", [] { mergeDownLayer(); });
    btlayerTextButton = layerButton(0xF031, "Add Text Layer", [] {
        // Forwards to the scalable font button's own click, and only when that button and its
        // handler exist.
        if (btnScalableFont != nullptr && btnScalableFont->onClick) btnScalableFont->onClick(btnScalableFont);
    });
    btDuplicateLayer = layerButton(0xF24D, "Duplicate Layer", [] { duplicateLayer(); });
    btDelLayer = layerButton(0xF1F8, "Delete Layer", [] { deleteLayer(); });
}

// The box fills the height between the two bars. For example, a 700-unit window with a 40-unit top
// bar and a 20-unit status bar gives 640. Free alignment lets setPosition hold it flush with the
// right edge.
void PES_CreateToolBox() {
    int topHeight = topBar != nullptr ? topBar->getViewHeight() : kTopBarHeight;
    int bottomHeight = bottomBar != nullptr ? bottomBar->getViewHeight() : kStatusBarHeight;
    auto* box = new GUI_Dialog(topView, "Toolbox", 0, 0, kToolBoxWidth, GUI_windowHeight - topHeight - bottomHeight);
    toolBox = box;
    box->cornerRadius = 0;
    box->setAlignment(GUI_AlignFree);
    box->setPosition(GUI_windowWidth - kToolBoxWidth, topHeight);
    box->setBackgroundColor(sdl_color(kToolBoxBackground));
    box->ignoreHitTest = false;
    box->setBorder(2);
    if (topBar != nullptr) box->borderColor = topBar->borderColor;
    box->draggable = false;
    box->setEventHandler(toolBoxEvent);

    auto* tabs = new gui::TexturedButtonGroup(box, GUI_LayoutHorizontal, true, 1);
    const char* captions[] = {"แบบปัก", "ตั้งค่า", "รายชื่อ"};
    // Each returned button is written into its global through these slots, in the same order as
    // the captions.
    gui::TexturedButton** slots[] = {&scalableFontTab, &parameterTab, &CSVTab};
    for (int i = 0; i < 3; ++i) {
        SDL_Rect rect;
        *slots[i] = tabs->addButton(GUI_createTextTexture(captions[i], 0, &rect), false, 0, 0, 0, 0);
    }
    tabs->setAlignment(GUI_AlignCenterHorizontal);
    tabs->setMargin(5, 0, 0, 0);
    tabs->onPressed = onTabPressed;

    PES_CreateScalableFontBox();
    PES_CreateParameterBox();
    PES_CreateCSVBox();
    // Only the CSV page is hidden here, and the first tab is toggled on.
    PES_HideCSVBox();
    if (scalableFontTab != nullptr) scalableFontTab->toggle();

    PES_CreateToolbar();

    // Free alignment keeps the positions given by move() during drags. The handler makes the label
    // the list's drag handle.
    layerLabel = new GUI_Label(box, LSTR("Layers").c_str(), 0, kLayerLabelY, -1, 0, cWhite, 0, 0);
    layerLabel->setAlignment(GUI_AlignFree);
    layerLabel->setBackgroundColor(sdl_color(kLabelBackground));
    layerLabel->setBorder(1);
    layerLabel->setPadding(0, 5, 0, 5);
    layerLabel->setLayout(GUI_LayoutHorizontal);
    layerLabel->setEventHandler(layerLabelEvent);

    auto* tagButton = new GUI_ButtonFontAwesome(layerLabel, 0xF02B, "", 0, 0, 16, 16, cBlack, 0x12, 2);
    tagButton->setAlignment(GUI_AlignRight | GUI_AlignCenterVertical);
    tagButton->borderColor = cBlack;
    tagButton->setBorder(0);
    tagButton->normalBackground = cClear;
    tagButton->normalIconColor = cDarkGrey;
    tagButton->setMargin(0, 2, 0, 2);
    tagButton->onClick = onTagButton;
    tagButton->setToolTip("Set layer's tag name");

    // The layout has not run yet: the list is placed from the known
    // geometry, between the label and the layer toolbar at the bottom edge.
    int listY = kLayerLabelY + layerLabel->getViewHeight();
    int listBottom = box->getViewHeight() - kLayerToolbarHeight;
    // The list never starts below its least height, even in a short box. For example, a 640-unit
    // box with a 20-unit label gives listY 380, bottom 610 and a height of 230.
    GUI_List* list = PES_CreateLayerList(box, 0, listY, kToolBoxWidth, std::max(kLayerListMinHeight, listBottom - listY));
    PES_AppInit(list);
    PES_PlaceEffectViewAbove(layerLabel);
    layerToolbar->updateLayout();
    // Moves the label down if the first page already reaches below kLayerLabelY.
    PES_PlaceLayersBelowPage();
    // A host with a font tab starts its panels on font 0, thread row 10 and
    // base line 0 (this window has none, and builds none of the panels).
    if (fontTab != nullptr) PES_SelectFontBoxDefaults();
    updateGUIEnableState();
}

// Works in window pixels: logical constants are multiplied by s. With s 2, box y 80, a visible
// page bottom of 850, a label 40 px high and a list bottom of 1300, target = max(80 + 720, 850 +
// 12) = 862, capped at 1300 - 128 - 40 = 1132. The list becomes (1300 - 862 - 40) / 2 = 199 units
// high, with its top at 902. Its bottom never moves, and a second call with nothing changed
// returns at dy == 0.
void PES_PlaceLayersBelowPage() {
    if (toolBox == nullptr || layerLabel == nullptr || layerList == nullptr) return;
    const int s = GUI_scale;
    int contentBottom = 0;
    for (GUI_View* child : toolBox->children) {
        if (child == nullptr || child->hidden || isToolBoxPart(child)) continue;
        contentBottom = std::max(contentBottom, pageContentBottom(child));
    }
    const int labelHeight = layerLabel->getPhysicalHeight();
    const int listBottom = layerList->area.y + layerList->area.h;
    // At the label's first position, or lower when the page reaches further
    // down; never so low that the list gets below its least height.
    int target = std::max(toolBox->area.y + kLayerLabelY * s, contentBottom + kLayerLabelGap * s);
    target = std::min(target, listBottom - kLayerListMinHeight * s - labelHeight);
    const int dy = target - layerLabel->area.y;
    if (dy == 0) return;
    layerLabel->move(0, dy);
    layerList->resize(layerList->getViewWidth(), (listBottom - target - labelHeight) / s);
    layerList->move(0, target + labelHeight - layerList->area.y);
    layerList->updateSubLayout();
    PES_PlaceEffectViewAbove(layerLabel);
}

// Moves the box one step per frame toward its side, correcting any overshoot with a second move.
// Showing, from x 1000 toward a target of 990 with step 24: it moves to 976, then by 990 - 976 =
// 14 back to 990. Hiding ends with the left edge at the window's right edge, fully out of view.
// Compares absolute x with the window width times GUI_scale.
void PES_SlideToolBox(int frameMs) {
    if (toolBox == nullptr) return;
    int x = toolBox->getAbsoluteArea().x;
    int width = toolBox->getPhysicalWidth();
    int step = static_cast<int>(frameMs * kToolBoxSlideSpeed * kMsPerSecond);
    int windowRight = GUI_windowWidth * GUI_scale;
    if (showPanel) {
        int target = windowRight - width;
        if (x <= target) return;
        moveWithToolBox(-step);
        if (x - step < target) moveWithToolBox(target - (x - step));
    } else {
        int target = windowRight;
        if (x >= target) return;
        moveWithToolBox(step);
        if (x + step > target) moveWithToolBox(-((x + step) - target));
    }
    // Reached only on frames where the box moved; the canvas is refitted because its visible width
    // changed.
    if (pesView != nullptr) PESViewZoomToFitHoopSize(pesView);
    if (!showPanel) closeOptionalPanelMenus();
}
