/*
 * Builds and drives the tool box's effect panel, whose widgets live in globals that other panels
 * also read. PES_CreateEffectBox makes the view once, then the header button, the base-line
 * drop-down and three label and slider pairs; each widget clears its own global when destroyed, so
 * the public operations test for null before touching one. A base-line choice or the end of a
 * slider drag reaches applyEffect, which builds the command for the selected layer's kind, runs it
 * and records it for undo. The rotate slider also previews the rotation on each change before
 * that.
 */
#include "app/panels/PES_EffectBox.h"

#include <memory>
#include <string>

#include "app/bars/ToolBox.h"
#include "app/commands/LayerCommands.h"
#include "app/commands/LayerEditActions.h"
#include "app/commands/TextShapeCommands.h"
#include "app/panels/LayerList.h"
#include "app/panels/PES_FontBox.h"
#include "app/panels/PES_ScalableFontBox.h"
#include "app/panels/PES_ShapeBox.h"
#include "app/shell/AppGlobals.h"
#include "engine/core/GUI_Log.h"
#include "engine/core/LocalizedString.h"
#include "engine/design/PESDocument.h"
#include "engine/design/UndoRedo.h"
#include "engine/geometry/GUI_Math.h"
#include "toolkit/widgets/GUI_Button.h"
#include "toolkit/widgets/GUI_ButtonFontAwesome.h"
#include "toolkit/widgets/GUI_Dropdown.h"
#include "toolkit/widgets/GUI_Label.h"
#include "toolkit/widgets/GUI_List.h"
#include "toolkit/widgets/GUI_ListCell.h"
#include "toolkit/widgets/GUI_Slider.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"

namespace edition {
GUI_View* effectView = nullptr;
}
GUI_Button* effectLabel = nullptr;
GUI_Dropdown* ddWordArt = nullptr;
GUI_Label* radiusLabel = nullptr;
GUI_Slider* radiusSlider = nullptr;
GUI_Label* angleLabel = nullptr;
GUI_Slider* angleSlider = nullptr;
GUI_Label* rotateLabel = nullptr;
GUI_Slider* rotateSlider = nullptr;

namespace {

// The panel's starting top inside the tool box; PES_PlaceEffectViewAbove can move it later.
constexpr int kEffectViewY = 270;  // logical units in the tool box
constexpr int kHeaderHeight = 24;
constexpr int kBaseLineCount = 3;
constexpr int kSliderKnobRadius = 10;
constexpr int kTitleAlignment = GUI_AlignCenterVertical;
constexpr unsigned short kGlyphExpanded = 0xF056;   // minus-circle
constexpr unsigned short kGlyphCollapsed = 0xF055;  // plus-circle
const SDL_Color kPanelBackground = {238, 240, 244, 255};
const SDL_Color kHeaderBackground = {0, 91, 213, 255};
const SDL_Color kLabelText = {36, 36, 36, 255};
const SDL_Color kBorderColor = {0xA0, 0xA0, 0xA0, 0xFF};

// The base-line titles double as localization keys: the first opening of the menu replaces each
// cell's title with its translated text. Index 0 is the straight line, which hides the radius and
// angle sliders.
const char* wordart[kBaseLineCount] = {"Base Line: Normal", "Base Line: Circle", "Base Line: Circle-Bottom"};
bool once = false;  // the base line's first opening has been handled

template <class Widget>
void nullOnDestroy(Widget*& global) {
    // The lambda keeps a reference to the global itself, not a copy of its value, so destroying
    // the widget nulls the very global other code tests; this holds because each global passed in
    // has static storage.
    global->destroyCallback = [&global](GUI_View*) { global = nullptr; };
}

void setHeaderIcon(unsigned short glyph) {
    effectLabel->setIcon(GUI_ButtonFontAwesome::createTextureFormUnicode(glyph, nullptr, nullptr, cWhite, 0));
}

void toggleCollapsed() {
    GUI_View* view = edition::effectView;
    if (view == nullptr || effectLabel == nullptr) return;
    int dy = 0;
    // The panel counts as expanded while it is taller than its header. Collapsing shrinks it to
    // the header and moves it down by 176 units; expanding restores 200 and moves it back up. With
    // GUI_scale 2 the shift is 352 pixels either way, so alternating clicks return it to where it
    // was.
    if (view->getViewHeight() > effectLabel->getViewHeight()) {
        setHeaderIcon(kGlyphCollapsed);
        view->resize(view->getViewWidth(), effectLabel->getViewHeight());
        dy = kEffectCollapseShift * GUI_scale;
    } else {
        setHeaderIcon(kGlyphExpanded);
        view->resize(view->getViewWidth(), kEffectViewHeight);
        dy = -kEffectCollapseShift * GUI_scale;
    }
    view->move(0, dy);
    GUI_LogNotice("EffectBox", "DY: %i\n", dy);
}

// Runs and records the rebuild of the selected layer that a change of the
// base line or a slider asks for; text and shapes only while the panels
// they are rebuilt from exist.
void applyEffect(const char* name, bool setsChangeFlag) {
    // Does nothing with no selected row, with a layer kind other than stitch text, shape or plain
    // stitch, or when the command has no execute function.
    const int sel = PES_SelectedLayerRow();
    if (sel < 0) return;
    std::shared_ptr<Command> command;
    switch (pesdataList[sel].parameter.type) {
        case PESData::ObjectStitchText:
            // Text and shape commands take their values from the font and shape panels, so without
            // those panels no command is built.
            if (ddFontName == nullptr) return;
            command = std::make_shared<TextEffectCommand>(sel, name, 0, 0, nullptr);
            break;
        case PESData::ObjectShape:
            if (ddShape == nullptr) return;
            command = std::make_shared<EditShapeCommand>(sel);
            break;
        case PESData::ObjectStitch:
            command = std::make_shared<PESEffectCommand>(sel);
            break;
        default:
            return;
    }
    if (!command->execute) return;
    command->name = name;
    // The command runs before it is pushed, so the undo stack holds only changes already made; a
    // base-line change passes false and leaves the change flag alone.
    command->execute();
    undoRedo.pushCommand(command);
    if (setsChangeFlag) flagChange();
}

GUI_Label* makeLabel(const char* key, int y) {
    auto* label = new GUI_Label(edition::effectView, LSTR(key).c_str(), 16, y, 0, 0, kLabelText, 0, 0);
    label->setAlignment(GUI_AlignFree);
    return label;
}

GUI_Slider* makeSlider(int y, float value, bool highlighted) {
    auto* slider = new GUI_Slider(edition::effectView, 70, y, 150, 40, value, kSliderKnobRadius);
    slider->setAlignment(GUI_AlignFree);
    slider->setHilight(highlighted ? GUI_Slider::Left : GUI_Slider::None);
    return slider;
}

void wireBendSlider(GUI_Slider* slider, const char* name) {
    // Moving a bend slider only clears the drag flag; the layer is rebuilt once, when the drag
    // ends, and that rebuild raises the change flag.
    slider->onChanged = [](GUI_Slider*, float) { drag = false; };
    slider->onEndDrag = [name](GUI_Slider*, float) { applyEffect(name, true); };
}

void makeBaseLine() {
    // As wide as the panel leaves inside its 16-unit margins.
    constexpr int kBaseLineWidth = 208;
    ddWordArt = new GUI_Dropdown(edition::effectView, wordart[0], wordart, kBaseLineCount, 16, 36, kBaseLineWidth, 32,
                                 nullptr, hilightColor, kTitleAlignment, 0);
    ddWordArt->setAlignment(GUI_AlignFree);
    ddWordArt->borderColor = kBorderColor;
    ddWordArt->cornerRadius = 5;
    ddWordArt->onSelect = [](GUI_Dropdown*, GUI_List*, int i, const char*) {
        // Only the sliders follow the choice, not their labels: index 0 hides radius and angle,
        // and both circle choices show them; a slider not built yet is skipped.
        for (GUI_Slider* slider : {radiusSlider, angleSlider}) {
            if (slider == nullptr) continue;
            if (i == 0) {
                slider->hide();
            } else {
                slider->show();
            }
        }
    };
    ddWordArt->onSelectIndex = [](GUI_Dropdown*, GUI_List*, int) {
        const int sel = PES_SelectedLayerRow();
        // Stitch text goes through textEffect, and only while the font panel exists; any other
        // kind of layer goes through applyEffect without raising the change flag.
        if (sel >= 0 && pesdataList[sel].parameter.type == PESData::ObjectStitchText) {
            if (ddFontName != nullptr) textEffect("Base Line");
            return;
        }
        applyEffect("Base Line", false);
    };
    ddWordArt->onOpen = [](GUI_Dropdown* dropdown) {
        // Titles are translated on the first opening only; each opening also closes the font
        // panel's menus and clears the drag flag.
        if (!once && dropdown->menuList != nullptr) {
            for (GUI_ListCell* cell : dropdown->getListCell()) cell->setTitle(LSTR(cell->title), 1);
        }
        once = true;
        PES_FontBoxCloseMenus();
        drag = false;
    };
    nullOnDestroy(ddWordArt);
}

}  // namespace

void PES_CreateEffectBox() {
    // A second call, or a call before the tool box exists, does nothing.
    if (toolBox == nullptr || edition::effectView != nullptr) return;
    // In a window less than 723 units high the panel starts collapsed to its header, showing the
    // collapsed icon.
    const bool collapsed = GUI_windowHeight < kEffectCollapsedBelowWindowHeight;
    GUI_View* view = GUI_View::createView(toolBox, "", 0, kEffectViewY, kToolBoxWidth,
                                          collapsed ? kHeaderHeight : kEffectViewHeight);
    edition::effectView = view;
    view->setAlignment(GUI_AlignFree);
    view->setBackgroundColor(kPanelBackground);
    view->setBorder(0);
    view->borderColor = toolBox->borderColor;
    view->draggable = false;
    view->destroyCallback = [](GUI_View*) { edition::effectView = nullptr; };

    effectLabel = new GUI_Button(view, LSTR("Effect").c_str(), 0, 0, -1, kHeaderHeight, cWhite, kTitleAlignment, 0,
                                 [](GUI_Button*) { toggleCollapsed(); });
    effectLabel->setAlignment(GUI_AlignFree);
    effectLabel->setBackgroundColor(kHeaderBackground);
    effectLabel->setBorder(1);
    effectLabel->borderColor = toolBox->borderColor;
    effectLabel->setPadding(0, 5, 0, 5);
    setHeaderIcon(collapsed ? kGlyphCollapsed : kGlyphExpanded);
    nullOnDestroy(effectLabel);

    makeBaseLine();
    radiusLabel = makeLabel("Radius :", 80);
    nullOnDestroy(radiusLabel);
    // Each slider starts from a default Parameter's value; each label sits 8 units below its
    // slider's top.
    radiusSlider = makeSlider(72, PESData::Parameter().radiusValue, true);
    wireBendSlider(radiusSlider, "Radius");
    nullOnDestroy(radiusSlider);
    angleLabel = makeLabel("Angle :", 120);
    nullOnDestroy(angleLabel);
    angleSlider = makeSlider(112, PESData::Parameter().angleValue, true);
    wireBendSlider(angleSlider, "Angle");
    nullOnDestroy(angleSlider);
    rotateLabel = makeLabel("Rotate :", 160);
    nullOnDestroy(rotateLabel);
    rotateSlider = makeSlider(152, PESData::Parameter().rotateValue, false);
    rotateSlider->onChanged = [](GUI_Slider*, float value) {
        drag = false;
        const int sel = PES_SelectedLayerRow();
        // The 0..1 slider value maps linearly to -180..180 degrees, so 0.5 gives 0 and 0.75 gives
        // 90; each change only previews the rotation on the selected layer.
        if (sel >= 0) pesdataList[sel].rotate_tex(guiMap(value, 0, 1, -180, 180));
    };
    rotateSlider->onEndDrag = [](GUI_Slider*, float) {
        const int sel = PES_SelectedLayerRow();
        if (sel < 0) return;
        // The preview is stopped before the rotate command is run and recorded with the change
        // flag.
        pesdataList[sel].stop_rotate_tex();
        applyEffect("Rotate", true);
    };
    nullOnDestroy(rotateSlider);
}

void PES_EffectBoxEnable() {
    // Widgets not built or already destroyed are skipped; the header and the labels are not
    // touched.
    for (GUI_View* view : {static_cast<GUI_View*>(ddWordArt), static_cast<GUI_View*>(angleSlider),
                           static_cast<GUI_View*>(radiusSlider), static_cast<GUI_View*>(rotateSlider)}) {
        if (view != nullptr) view->enable();
    }
}

void PES_EffectBoxDisable() {
    for (GUI_View* view : {static_cast<GUI_View*>(ddWordArt), static_cast<GUI_View*>(angleSlider),
                           static_cast<GUI_View*>(radiusSlider), static_cast<GUI_View*>(rotateSlider)}) {
        if (view != nullptr) view->disable();
    }
}

void PES_ShowEffectBox() {
    if (edition::effectView != nullptr) edition::effectView->show();
}

void PES_HideEffectBox() {
    if (edition::effectView != nullptr) edition::effectView->hide();
}

void PES_EffectBoxCloseMenus() {
    if (ddWordArt != nullptr) ddWordArt->closeDropdownMenu();
}

void PES_PlaceEffectViewAbove(GUI_View* label) {
    GUI_View* view = edition::effectView;
    if (view == nullptr || label == nullptr) return;
    // The gap between the label's top and the panel's bottom: a label at 500 and a panel at 270
    // with height 200 give 30, scaled by GUI_scale before the move.
    const int shift = label->getPosition().y - view->getViewHeight() - view->getPosition().y;
    view->move(0, shift * GUI_scale);
}
