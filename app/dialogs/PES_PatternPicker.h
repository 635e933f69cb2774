#pragma once
// What the pattern fill, motif line and motif fill dialogs share: a panel
// 480 x 440 directly left of the tool box under the top bar, modal until
// closed, holding a white preview area with steppers under it on the left,
// the list of outlines on the right and "OK" at the bottom right.
#include <SDL_pixels.h>

#include <functional>
#include <memory>
#include <string>

class GUI_List;
class GUI_Path;
class GUI_View;
class PESData;
namespace gui {
class Digit;
class Group;
class Panel;
}  // namespace gui

constexpr int kPickerWidth = 480;   // logical units
constexpr int kPickerHeight = 440;  // logical units
constexpr int kPickerPreviewSize = 256;

struct PatternPickerViews {
    GUI_View* preview = nullptr;
    gui::Group* controls = nullptr;  // under the preview: the steppers go here
    GUI_List* list = nullptr;
};

// Places the panel, makes it draggable and the modal view that neither
// hides nor closes on an outside click.
void PES_PlacePatternPicker(gui::Panel* panel);
// The preview, the controls group and the list of `count` rows (selected
// row `selected`; a row outside the list selects none). The rows must
// outlive the list.
PatternPickerViews PES_BuildPatternPicker(gui::Panel* panel, const char** rows, int count, int selected);
// A right-aligned "%g" stepper starting at value.
gui::Digit* PES_AddPickerStepper(gui::Group* controls, const std::string& caption, float value, float min,
                                 float max, float step);
// "     OK     " at the bottom right; a click closes the panel.
void PES_AddPickerOK(gui::Panel* panel);
// An outline of PES_LoadPreviewOutline drawn as lines in one colour at the
// preview's top-left corner (call from the preview's draw callback).
void PES_DrawPickerOutline(const GUI_Path& outline, SDL_Color colour);
// Loads a pattern or motif file (empty when unreadable), scaled for the
// preview by GUI_scale / 4 and set to draw in the colour it is given.
GUI_Path PES_LoadPreviewOutline(const std::string& path);
// What a fill dialog opened by the fill list keeps of its layer. That row
// only names the fill and leaves the stitches: until one of the dialog's
// settings is sewn, the layer as it was before the row is the one a refusal
// puts back, so the layer never keeps a fill it was not sewn with. Null (no
// row named the fill): a refusal keeps the layer as that setting found it.
struct PickerFill;
std::shared_ptr<PickerFill> PES_PickerFill(const PESData* unnamed, const PESData& object);
// Changes a setting of the layer a dialog edits and sews its stroke (or its
// fill) again within the design budget. Refused, the layer keeps its
// settings and stitches (those it was last sewn with, when `fill` is given)
// and the user is told: false, and the dialog shows the kept value again.
bool PES_SewPickerSetting(PESData* object, const std::function<void()>& change, bool stroke,
                          PickerFill* fill = nullptr);
