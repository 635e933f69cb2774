/*
 * Builds the motif line dialog and the motif rows and outlines it shares with the motif fill
 * dialog. PES_MotifRows rewrites the 90 row names on every call but reads the outline files only
 * on the first call of the run, counting each read in loadCount. PES_DrawMotifPreview draws one
 * row's outline with a middle guide and start and end dots. The constructor places the panel,
 * builds the shared picker from those rows, and wires the list and three steppers. Each change
 * goes through PES_SewPickerSetting as a stroke, and a refused change puts the control back on the
 * stored setting.
 */
#include "app/dialogs/PES_MotifDialog.h"

#include <cstdio>
#include <string>

#include "app/dialogs/PES_PatternPicker.h"
#include "engine/design/PESData.h"
#include "engine/design/PESDocumentHooks.h"
#include "engine/geometry/GUI_Path.h"
#include "engine/geometry/GUI_Polyline.h"
#include "engine/geometry/GUI_Primitives.h"
#include "toolkit/drawing/GUI_WindowPrimitives.h"
#include "toolkit/widgets/GUI_List.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"
#include "toolkit/widgets/gui_Digit.h"

namespace {

constexpr int kMotifNameSize = 16;  // bytes per name slot
constexpr int kEndMarkRadius = 4;   // logical units

GUI_Path motif_paths[kMotifCount];
char motifNames[kMotifCount][kMotifNameSize];
const char* motif[kMotifCount];
bool outlinesLoaded = false;
int loadCount = 0;

}  // namespace

const char** PES_MotifRows() {
    for (int i = 0; i < kMotifCount; ++i) {
        // The row number is i + 1 printed with three digits: i = 0 gives "motif001" and i = 89
        // gives "motif090". The % 1000 keeps it at three digits, so the name fits its 16-byte
        // slot.
        std::snprintf(motifNames[i], kMotifNameSize, "motif%03i", (i + 1) % 1000);
        motif[i] = motifNames[i];
    }
    // Names are rebuilt on each call, but outlines are read only once per run, so loadCount rises
    // at most once.
    if (!outlinesLoaded) {
        for (int i = 0; i < kMotifCount; ++i) {
            // Row 0 reads "Pattern/motif001.pmf", scaled for the preview by
            // PES_LoadPreviewOutline.
            motif_paths[i] = PES_LoadPreviewOutline(std::string("Pattern/") + motif[i] + ".pmf");
        }
        outlinesLoaded = true;
        ++loadCount;
    }
    return motif;
}

int PES_MotifLoadCount() { return loadCount; }

void PES_DrawMotifPreview(GUI_View* preview, int row, SDL_Color outlineColour) {
    // The picker sets no selection (-1) when the stored index is out of range; such a row draws
    // nothing, not even the guide line.
    if (row < 0 || row >= kMotifCount) return;
    const GUI_Path& outline = motif_paths[row];
    PES_DrawPickerOutline(outline, outlineColour);
    const int w = preview->getPhysicalWidth();
    const int middle = preview->getPhysicalHeight() / 2;
    GUI_DrawLine(0, middle, w, middle, cGreen);
    const std::vector<GUI_Polyline>& lines = outline.getOutline();
    // Each end dot needs a point in the first and the last polyline; an empty outline stops after
    // the middle line.
    if (lines.empty() || lines.front().size() == 0 || lines.back().size() == 0) return;
    // The dot size follows the UI scale: 4 logical units at GUI_scale 2 is an 8-pixel radius.
    const int radius = kEndMarkRadius * GUI_scale;
    const guiVec2f start = lines.front()[0];
    const guiVec2f end = lines.back()[static_cast<int>(lines.back().size()) - 1];
    GUI_FillCircle(static_cast<int>(start.x), static_cast<int>(start.y), radius, cBlue);
    GUI_FillCircle(static_cast<int>(end.x), static_cast<int>(end.y), radius, cRed);
}

PES_MotifDialog::PES_MotifDialog(PESData* object)
    : gui::Panel(GUI_TopView, GUI_LayoutVertical, 0, 0, kPickerWidth, kPickerHeight) {
    PES_PlacePatternPicker(this);
    createTitle("Motif Line", true);

    PESData::MotifParameter& settings = object->parameter.motif;
    const PatternPickerViews views = PES_BuildPatternPicker(this, PES_MotifRows(), kMotifCount, settings.patternIndex);
    GUI_List* list = views.list;
    // The selection is read when the preview is drawn, so the preview follows the list without
    // being told.
    views.preview->drawCallback = [list](GUI_View* preview) {
        PES_DrawMotifPreview(preview, list->selectedIndex, cBlack);
    };
    // A refused sew puts the list back on the row held in patternIndex.
    list->onSelect = [object](GUI_List* rows, const char* text, int row) {
        const std::string name = text != nullptr ? text : "";
        auto& chosen = object->parameter.motif;
        const auto choose = [&chosen, row, &name] {
            chosen.patternIndex = row;
            chosen.patternName = name;
        };
        if (!PES_SewPickerSetting(object, choose, true)) rows->setSelectedIndex(chosen.patternIndex);
    };

    // Pointers to members let one loop build and wire all three steppers.
    struct Stepper {
        const char* caption;
        float PESData::MotifParameter::*field;
        float min, max, step;
    };
    const Stepper steppers[] = {
        {"Pattern Size(mm.) ", &PESData::MotifParameter::size, 1, 12, 0.5f},
        {"Spacing(mm.) ", &PESData::MotifParameter::spacing, 0, 12, 0.5f},
        {"Run Pitch(mm.) ", &PESData::MotifParameter::runPitch, 0.5f, 5, 0.25f},
    };
    for (const Stepper& s : steppers) {
        gui::Digit* digit = PES_AddPickerStepper(views.controls, s.caption, settings.*s.field, s.min, s.max, s.step);
        // Each handler keeps its own member pointer, so each stepper writes only its own setting;
        // a refused value puts the digit back on the stored one.
        digit->onChange = [object, field = s.field](gui::Digit* d, float, float) {
            float& value = object->parameter.motif.*field;
            if (!PES_SewPickerSetting(object, [&value, d] { value = d->getValue(); }, true)) d->setValue(value);
        };
    }
    PES_AddPickerOK(this);
}

PES_MotifDialog::~PES_MotifDialog() = default;

// Resize requests are ignored.
void PES_MotifDialog::resize(int, int) {}
