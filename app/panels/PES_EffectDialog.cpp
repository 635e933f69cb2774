/*
 * Builds a floating panel of steppers and a border-colour drop-down for the selected layer's text
 * effect, chosen by its effect index. Each control writes its new value through
 * changeSelectedLayer, which rebuilds a scalable-stitch text or writes straight into a TrueType
 * one, and then reads the stored value back through keptValue so a refused value does not stay on
 * screen. bEffectDialogOpen blocks a second panel, and the tab takes no input until the panel's
 * destroy callback turns it back on.
 */
#include "app/panels/PES_EffectDialog.h"

#include <functional>
#include <string>

#include "app/panels/PES_ScalableFontBox.h"
#include "app/panels/PES_TabPage.h"
#include "app/panels/PES_TabShell.h"
#include "engine/core/LocalizedString.h"
#include "engine/design/PESDocument.h"
#include "engine/design/PESDocumentHooks.h"
#include "engine/lettering/OXSF_Effect.h"
#include "toolkit/widgets/GUI_Dropdown.h"
#include "toolkit/widgets/GUI_Label.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"
#include "toolkit/widgets/gui_Digit.h"
#include "toolkit/widgets/gui_Group.h"

bool bEffectDialogOpen = false;

namespace {

constexpr int kPanelWidth = 240;
constexpr int kDropdownWidth = 220;
constexpr int kDropdownHeight = 32;
constexpr int kMaxVisibleColors = 16;

// A stepper's value range and step.
struct StepperSpec {
    const char* caption;
    float min;
    float max;
    float step;
};

// The captions are localization keys; each stepper shows its value with no decimals and gets the
// range and step as given here.
constexpr StepperSpec kArchAngle = {"Angle", 15, 90, 1};
constexpr StepperSpec kArchRadius = {"Radius", 100, 5000, 10};
constexpr StepperSpec kWave = {"Magnitude", -600, 600, 10};
constexpr StepperSpec kSlant = {"Angle", 0, 60, 1};
constexpr StepperSpec kFade = {"Slant(%)", 0, 50, 1};
constexpr StepperSpec kGapX = {"Border gap X", 0, 1000, 10};
constexpr StepperSpec kGapY = {"Border gap Y", 0, 1000, 10};

// The layer the panel edits: the one selected in the layer list.
PESData* selectedLayer() {
    const int s = PES_HookSelectedLayer();
    // An index outside the list, including a negative one for no selection, gives null, and any
    // change then does nothing.
    return s >= 0 && s < static_cast<int>(pesdataList.size()) ? &pesdataList[s] : nullptr;
}

// The change made to the selected layer. A scalable-stitch text is rebuilt
// from the tab with it and takes it only with its new stitches, so a
// rebuild the design budget refuses leaves the layer as it was; a TrueType
// text, which the tab does not rebuild, keeps the value as it is.
void changeSelectedLayer(const std::function<void(PESData::Parameter&)>& write) {
    PESData* layer = selectedLayer();
    if (layer == nullptr) return;
    if (!layer->parameter.isOXSFPath) {
        write(layer->parameter);
        return;
    }
    // The write goes into the rebuilt copy that updateScalableFont hands over, so the field
    // changes only if that rebuild is kept.
    updateScalableFont([&write](PESData& rebuilt) { write(rebuilt.parameter); });
}

// The value the selected layer holds after a change: a refused one is not
// left showing in its control.
template <class T>
T keptValue(T PESData::Parameter::*field, T otherwise) {
    // With no selected layer the value just entered is returned, so the control keeps showing it.
    const PESData* layer = selectedLayer();
    return layer != nullptr ? layer->parameter.*field : otherwise;
}

gui::Digit* addStepper(gui::Panel* panel, const StepperSpec& spec, float value) {
    gui::Digit* digit = panel->addDigit(value, spec.min, spec.max, spec.step, LSTR(spec.caption), "%.0f");
    digit->setAlignment(GUI_AlignRight);
    return digit;
}

// A stepper whose changes go into one int field.
void addIntStepper(gui::Panel* panel, const StepperSpec& spec, int32_t PESData::Parameter::*field,
                   const PESData::Parameter& initial) {
    gui::Digit* digit = addStepper(panel, spec, static_cast<float>(initial.*field));
    digit->onChange = [field](gui::Digit* d, float, float) {
        // The stepper's float is truncated to int before it is written; the read-back then shows
        // the stored whole number, or the old one if the rebuild was refused.
        const int value = static_cast<int>(d->getValue());
        changeSelectedLayer([field, value](PESData::Parameter& p) { p.*field = value; });
        d->setValue(static_cast<float>(keptValue(field, value)));
    };
}

GUI_Dropdown* addBorderColour(gui::Panel* panel, const PESData::Parameter& initial) {
    GUI_Label* label = panel->addLabel(LSTR("Border Color"), 0, 0, 0, 0, GUI_AlignCenterVertical, 0);
    label->setAlignment(GUI_AlignRight);
    auto* dropdown = new GUI_Dropdown(panel, color[0], color, kThreadColorCount, 0, 0, kDropdownWidth,
                                      kDropdownHeight, nullptr, hilightColor, GUI_AlignCenterVertical, 0);
    dropdown->setMaxVisibleCell(kMaxVisibleColors);
    dropdown->setColorListView(colors, kThreadColorCount);
    dropdown->borderColor = kTabBorderColor;
    dropdown->setAlignment(GUI_AlignRight);
    // The drop-down starts on the layer's stored border colour; its rows follow the thread colour
    // table, so a row index is the colour index that gets stored.
    dropdown->setSelectIndex(initial.borderColorIndex, false);
    dropdown->onSelect = [](GUI_Dropdown* list, GUI_List*, int row, const char*) {
        changeSelectedLayer([row](PESData::Parameter& p) { p.borderColorIndex = row; });
        const int kept = keptValue(&PESData::Parameter::borderColorIndex, row);
        // A refused choice puts the drop-down back on the stored colour; an accepted one needs no
        // reset.
        if (kept != row) list->setSelectIndex(kept, false);
    };
    return dropdown;
}

void addBorderGaps(gui::Panel* panel, const PESData::Parameter& initial) {
    addIntStepper(panel, kGapX, &PESData::Parameter::borderGap, initial);
    addIntStepper(panel, kGapY, &PESData::Parameter::borderGapY, initial);
}

void addArch(gui::Panel* panel, const PESData::Parameter& initial) {
    gui::Digit* angle = addStepper(panel, kArchAngle, initial.angleValue);
    gui::Digit* radius = addStepper(panel, kArchRadius, initial.radiusValue);
    // Either stepper stores both: an automatic (-1) arch becomes a fixed one.
    auto both = [angle, radius](gui::Digit*, float, float) {
        const float a = angle->getValue();
        const float r = radius->getValue();
        changeSelectedLayer([a, r](PESData::Parameter& p) {
            p.angleValue = a;
            p.radiusValue = r;
        });
        // Both controls are read back afterwards, so a refused rebuild restores both values, not
        // just the one that was stepped.
        angle->setValue(keptValue(&PESData::Parameter::angleValue, a));
        radius->setValue(keptValue(&PESData::Parameter::radiusValue, r));
    };
    angle->onChange = both;
    radius->onChange = both;
}

// The panel's title for the effect; empty when the effect has no panel.
std::string panelTitle(const PESData::Parameter& p) {
    // Normal, circle and the chevrons have values only in their border, so without one they get no
    // panel; an unknown index gets none either.
    switch (p.shapeIndex) {
        case kEffectNormal:
        case kEffectCircle:
        case kEffectChevronUp:
        case kEffectChevronDown:
            return p.border ? "Border" : "";
        case kEffectArchTop:
            return "Arch Up";
        case kEffectArchBottom:
            return "Arch Down";
        case kEffectSineWave:
            return "Wave";
        case kEffectSlantUp:
            return "Slant Up";
        case kEffectSlantDown:
            return "Slant Down";
        case kEffectFadeUp:
            return "Fade Up";
        case kEffectFadeDown:
            return "Fade Down";
        default:
            return "";
    }
}

}  // namespace

void PES_OpenEffectDialog(PESData& layer) {
    const PESData::Parameter p = layer.parameter;
    // Only vector layers with a TrueType or scalable-stitch path open it, and only while no other
    // effect panel is open; an effect without a panel title returns before anything is built.
    if (p.type != PESData::ObjectVector || !(p.isTTFPath || p.isOXSFPath) || bEffectDialogOpen) return;
    const std::string title = panelTitle(p);
    if (title.empty()) return;

    auto* panel = new gui::Panel(GUI_TopView, GUI_LayoutVertical, 0, 0, kPanelWidth, 0);
    // The flag is set as soon as the panel exists, before its controls are added; the destroy
    // callback clears it.
    bEffectDialogOpen = true;
    panel->createTitle(LSTR(title), true);
    panel->centerToParent();
    panel->draggable = true;

    // Stays null for the slant and fade effects and for a wave without a border, so the close
    // callback then has no menu to close.
    GUI_Dropdown* colour = nullptr;
    switch (p.shapeIndex) {
        case kEffectArchTop:
        case kEffectArchBottom:
            addArch(panel, p);
            if (p.border) {
                colour = addBorderColour(panel, p);
                addBorderGaps(panel, p);
            }
            break;
        case kEffectSineWave:
            addIntStepper(panel, kWave, &PESData::Parameter::waveMagnitude, p);
            if (p.border) colour = addBorderColour(panel, p);
            break;
        case kEffectSlantUp:
            addIntStepper(panel, kSlant, &PESData::Parameter::slantUpAngle, p);
            break;
        case kEffectSlantDown:
            addIntStepper(panel, kSlant, &PESData::Parameter::slantDownAngle, p);
            break;
        case kEffectFadeUp:
            addIntStepper(panel, kFade, &PESData::Parameter::fadeUpSlant, p);
            break;
        case kEffectFadeDown:
            addIntStepper(panel, kFade, &PESData::Parameter::fadeDownSlant, p);
            break;
        // Reached by normal, circle and chevron effects, which panelTitle only lets through with a
        // border.
        default:  // the border panel
            colour = addBorderColour(panel, p);
            addBorderGaps(panel, p);
            break;
    }

    // Closes the colour drop-down's open menu, clears the open flag and gives input back to the
    // tab, undoing what opening set.
    panel->destroyCallback = [colour](GUI_View*) {
        if (colour) colour->closeDropdownMenu();
        bEffectDialogOpen = false;
        PES_TabEnableInput(true);
    };
    // The tab stops taking input only after the panel and its callback exist, so the panel's
    // destruction turns it back on.
    PES_TabEnableInput(false);
}
