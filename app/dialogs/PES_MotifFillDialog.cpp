/*
 * Builds the motif fill dialog on the shared pattern picker, using the same 90 motif rows and
 * outlines as the motif line dialog. Unlike that dialog, it sews the object's fill rather than its
 * stroke. It also passes a PickerFill made from `unnamed` to every sew, so a refused setting can
 * put the layer back as last sewn. The heading is a plain label with no close glyph.
 */
#include "app/dialogs/PES_MotifFillDialog.h"

#include <memory>
#include <string>

#include "app/dialogs/PES_MotifDialog.h"
#include "app/dialogs/PES_PatternPicker.h"
#include "engine/design/PESData.h"
#include "engine/design/PESDocumentHooks.h"
#include "toolkit/widgets/GUI_Label.h"
#include "toolkit/widgets/GUI_List.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"
#include "toolkit/widgets/gui_Digit.h"

PES_MotifFillDialog::PES_MotifFillDialog(PESData* object, const PESData* unnamed)
    : gui::Panel(GUI_TopView, GUI_LayoutVertical, 0, 0, kPickerWidth, kPickerHeight) {
    PES_PlacePatternPicker(this);
    // A heading without a close glyph: OK is the only way out.
    GUI_Label* heading = addLabel("Motif Fill", 0, 0, -1, 0, GUI_AlignCenterVertical, 0);
    heading->titleColor = cWhite;
    heading->setBackgroundColor(cDarkGrey);

    // The picker fill is null when `unnamed` is null. Otherwise it is shared by the list and
    // stepper handlers, which keep it alive as long as they hold it.
    const std::shared_ptr<PickerFill> picker = PES_PickerFill(unnamed, *object);
    PESData::MotifFillParameter& settings = object->parameter.motifFill;
    // If the motif line dialog has not been opened this run, this call reads the outline files.
    const PatternPickerViews views = PES_BuildPatternPicker(this, PES_MotifRows(), kMotifCount, settings.patternIndex);
    GUI_List* list = views.list;
    views.preview->drawCallback = [list](GUI_View* preview) {
        // The outline is drawn in blue here; the line dialog draws it in black.
        PES_DrawMotifPreview(preview, list->selectedIndex, cBlue);
    };
    list->onSelect = [object, picker](GUI_List* rows, const char* text, int row) {
        const std::string name = text != nullptr ? text : "";
        auto& chosen = object->parameter.motifFill;
        const auto choose = [&chosen, row, &name] {
            chosen.patternIndex = row;
            chosen.patternName = name;
        };
        // false sews the fill. On refusal the list returns to the stored pattern row.
        if (!PES_SewPickerSetting(object, choose, false, picker.get())) rows->setSelectedIndex(chosen.patternIndex);
    };

    struct Stepper {
        const char* caption;
        float PESData::MotifFillParameter::*field;
        float min, max, step;
    };
    const Stepper steppers[] = {
        {"Pattern Size(mm.) ", &PESData::MotifFillParameter::size, 1, 12, 0.5f},
        {"Spacing(mm.) ", &PESData::MotifFillParameter::spacing, 0, 12, 0.5f},
        {"Row Spacing(mm.) ", &PESData::MotifFillParameter::rowSpacing, 0, 10, 0.25f},
    };
    for (const Stepper& s : steppers) {
        gui::Digit* digit = PES_AddPickerStepper(views.controls, s.caption, settings.*s.field, s.min, s.max, s.step);
        // Each handler captures its own member pointer and the shared picker fill.
        digit->onChange = [object, picker, field = s.field](gui::Digit* d, float, float) {
            float& value = object->parameter.motifFill.*field;
            const auto set = [&value, d] { value = d->getValue(); };
            if (!PES_SewPickerSetting(object, set, false, picker.get())) d->setValue(value);
        };
    }
    PES_AddPickerOK(this);
}

PES_MotifFillDialog::~PES_MotifFillDialog() = default;
