/*
 * Builds the pattern embossed fill dialog from the ".pas" files in the pattern folder.
 * listPatterns lists up to 70 files in sorted order each time the dialog opens and rewrites the
 * row names. It reads their preview outlines only on the first opening. The constructor builds the
 * shared picker, draws the chosen row's outline in blue, and wires the list and the size, angle
 * and density steppers. Each change is sewn as a fill through PES_SewPickerSetting with the
 * PickerFill made from `unnamed`, and a refused change puts its control back on the stored value.
 */
#include "app/dialogs/PES_PatternDialog.h"

#include <cstring>
#include <memory>
#include <string>

#include "toolkit/widgets/GUI_List.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"
#include "engine/geometry/GUI_Path.h"
#include "engine/design/PESData.h"
#include "engine/design/PESDocumentHooks.h"
#include "app/dialogs/PES_PatternPicker.h"
#include "engine/stitch/EMBPatternFile.h"
#include "toolkit/widgets/gui_Digit.h"
#include "engine/core/wkDirectory.h"

namespace {

// All three arrays are indexed by list row. The names point into patternNames, and the outlines
// are kept for the whole run.
GUI_Path pattern_paths[PES_PatternDialog::kMaxPatterns];
char patternNames[PES_PatternDialog::kMaxPatterns][PES_PatternDialog::kMaxNameLength + 1];
const char* patt[PES_PatternDialog::kMaxPatterns];
bool outlinesLoaded = false;

// Lists the pattern files again and, on the first opening only, loads
// their outlines. Returns the row count.
int listPatterns() {
    wkDirectory folder(kPatternFolder);
    folder.allowExt("pas");
    // Only files with the "pas" extension are listed, then sorted, so row order follows the sorted
    // listing.
    folder.listDir();
    folder.sort();
    int count = 0;
    for (const wkFile& file : folder) {
        // Files past the 70th are not offered.
        if (count == PES_PatternDialog::kMaxPatterns) break;
        // At most 15 bytes are copied, so a 20-byte name shows its first 15. strncpy then leaves
        // the name unterminated, so the next line writes the end byte.
        std::strncpy(patternNames[count], file.getBaseName().c_str(), PES_PatternDialog::kMaxNameLength);
        patternNames[count][PES_PatternDialog::kMaxNameLength] = '\0';
        patt[count] = patternNames[count];
        // Later openings rename rows but reuse the outlines loaded for the same row numbers on the
        // first opening.
        if (!outlinesLoaded) pattern_paths[count] = PES_LoadPreviewOutline(file.path());
        ++count;
    }
    // Set even when no file was found, so outlines are never read on a later opening.
    outlinesLoaded = true;
    return count;
}

}  // namespace

PES_PatternDialog::PES_PatternDialog(PESData* object, const PESData* unnamed)
    : gui::Panel(GUI_TopView, GUI_LayoutVertical, 0, 0, kPickerWidth, kPickerHeight) {
    PES_PlacePatternPicker(this);
    createTitle("Pattern Embossed Fill", true);

    const std::shared_ptr<PickerFill> picker = PES_PickerFill(unnamed, *object);
    const int count = listPatterns();
    PESData::PatternFillParameter& settings = object->parameter.patternFill;
    const PatternPickerViews views = PES_BuildPatternPicker(this, patt, count, settings.patternIndex);
    GUI_List* list = views.list;
    views.preview->drawCallback = [list](GUI_View*) {
        const int row = list->selectedIndex;
        // Drawing is bounded by the array size rather than the row count. A -1 selection draws
        // nothing.
        if (row >= 0 && row < kMaxPatterns) PES_DrawPickerOutline(pattern_paths[row], cBlue);
    };
    list->onSelect = [object, picker](GUI_List* rows, const char* text, int row) {
        const std::string name = text != nullptr ? text : "";
        PESData::PatternFillParameter& fill = object->parameter.patternFill;
        const auto choose = [&fill, row, &name] {
            fill.patternIndex = row;
            fill.patternName = name;
        };
        // A refused sew returns the list to the stored pattern row.
        if (!PES_SewPickerSetting(object, choose, false, picker.get())) {
            rows->setSelectedIndex(fill.patternIndex);
        }
    };

    // Size ranges from 1 to 12 mm in steps of 0.5.
    gui::Digit* size = PES_AddPickerStepper(views.controls, "Pattern Size(mm.) ", settings.patternSize, 1, 12, 0.5f);
    size->onChange = [object, picker](gui::Digit* d, float, float) {
        auto& value = object->parameter.patternFill.patternSize;
        if (!PES_SewPickerSetting(object, [&value, d] { value = d->getValue(); }, false, picker.get())) {
            d->setValue(static_cast<float>(value));
        }
    };
    gui::Digit* angle = PES_AddPickerStepper(views.controls, "Angle(degree) ",
                                             static_cast<float>(settings.sewDirection), -90, 90, 5);
    angle->onChange = [object, picker](gui::Digit* d, float, float) {
        auto& value = object->parameter.patternFill.sewDirection;
        // The cast truncates toward zero, so a value of 12.5 would be stored as 12.
        const auto turn = [&value, d] { value = static_cast<int>(d->getValue()); };
        if (!PES_SewPickerSetting(object, turn, false, picker.get())) {
            d->setValue(static_cast<float>(value));
        }
    };
    // Density ranges from 0.25 to 5 lines per mm in steps of 0.25.
    gui::Digit* density = PES_AddPickerStepper(views.controls, "Density(line/mm.) ", settings.density, 0.25f, 5, 0.25f);
    density->onChange = [object, picker](gui::Digit* d, float, float) {
        auto& value = object->parameter.patternFill.density;
        if (!PES_SewPickerSetting(object, [&value, d] { value = d->getValue(); }, false, picker.get())) {
            d->setValue(static_cast<float>(value));
        }
    };
    PES_AddPickerOK(this);
}

PES_PatternDialog::~PES_PatternDialog() = default;
