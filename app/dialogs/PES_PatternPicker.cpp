/*
 * Shared helpers for the motif line, motif fill and pattern fill pickers. A dialog calls
 * PES_PlacePatternPicker, then PES_BuildPatternPicker for the preview column and row list. It then
 * adds steppers with PES_AddPickerStepper and finishes with PES_AddPickerOK, whose button goes
 * last. Previews load through PES_LoadPreviewOutline and draw with PES_DrawPickerOutline.
 * PES_SewPickerSetting applies one setting change and resews the object's stroke or fill inside
 * PES_EditLayerWithinBudget. A PickerFill, when present, carries the layer as last sewn and the
 * fill type to reapply.
 */
#include "app/dialogs/PES_PatternPicker.h"

#include <memory>

#include "app/bars/ToolBox.h"
#include "app/bars/TopBar.h"
#include "app/commands/LayerCommands.h"
#include "app/shell/AppGlobals.h"
#include "engine/design/PESDocument.h"
#include "engine/design/PESDocumentHooks.h"
#include "engine/geometry/GUI_Path.h"
#include "engine/stitch/EMBPatternFile.h"
#include "toolkit/widgets/GUI_Button.h"
#include "toolkit/widgets/GUI_List.h"
#include "toolkit/widgets/GUI_MainLoop.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"
#include "toolkit/widgets/gui_Digit.h"
#include "toolkit/widgets/gui_Group.h"

namespace {
constexpr int kListWidth = 180;       // logical units
constexpr int kGroupMargin = 5;       // logical, above and below the body
constexpr int kPreviewMargin = 5;     // logical, under the preview
constexpr int kStepperGap = 1;        // logical, above and below each stepper
constexpr float kPreviewScale = 0.25f;  // the 1024-unit tile into 256 units
}  // namespace

void PES_PlacePatternPicker(gui::Panel* panel) {
    // Fixed sizes are used when the tool box or top bar does not exist yet.
    const int toolBoxWidth = toolBox != nullptr ? toolBox->getViewWidth() : kToolBoxWidth;
    const int top = topBar != nullptr ? topBar->getViewHeight() : kTopBarHeight;
    // The panel's right edge meets the tool box, and its top sits under the top bar.
    panel->setPosition(GUI_windowWidth - kPickerWidth - toolBoxWidth, top);
    panel->draggable = true;
    GUI_SetModal(panel, false);
}

PatternPickerViews PES_BuildPatternPicker(gui::Panel* panel, const char** rows, int count, int selected) {
    PatternPickerViews views;
    gui::Group* body = panel->addHorizontalGroup(0, 0, -1, -1);
    body->setMargin(kGroupMargin, 0, kGroupMargin, 0);
    // The controls column is as wide as the preview, so the steppers line up under it.
    views.controls = body->addVerticalGroup(0, 0, kPickerPreviewSize, -1);

    views.preview = GUI_View::createView(views.controls, "", 0, 0, kPickerPreviewSize, kPickerPreviewSize);
    views.preview->setBackgroundColor(cWhite);
    views.preview->setBorder(0);
    views.preview->draggable = false;
    views.preview->setMargin(0, 0, kPreviewMargin, 0);

    views.list = new GUI_List(body, rows, count, 0, 0, kListWidth, -1, 0, false);
    views.list->setBackgroundColor(cWhite);
    views.list->setBorder(1);
    views.list->borderColor = cBlack;
    views.list->setAlignment(GUI_AlignRight);
    // A stored index outside the rows selects nothing. Example: index 75 with 70 rows gives -1,
    // which the preview callbacks draw as empty.
    views.list->setSelectedIndex(selected >= 0 && selected < count ? selected : -1);
    return views;
}

gui::Digit* PES_AddPickerStepper(gui::Group* controls, const std::string& caption, float value, float min,
                                 float max, float step) {
    // "%g" shows 0.5 as 0.5 and 12 as 12, with no trailing zeros.
    gui::Digit* digit = controls->addDigit(value, min, max, step, caption, "%g");
    digit->setAlignment(GUI_AlignRight);
    // Three steppers under the 256-unit preview fill the 440-unit panel:
    // the group's usual spacing would push the last one out of it.
    digit->setMargin(kStepperGap, 0, kStepperGap, 0);
    return digit;
}

void PES_AddPickerOK(gui::Panel* panel) {
    GUI_Button* ok = GUI_Button::create(panel, "     OK     ", 0, 0, 0, 0, [panel](GUI_Button*) { panel->close(); });
    // Added last, it takes the bottom-right corner below the body.
    ok->setAlignment(GUI_AlignRight | GUI_AlignBottom);
}

void PES_DrawPickerOutline(const GUI_Path& outline, SDL_Color colour) {
    outline.draw(GUI_renderer, 0, 0, colour);
}

GUI_Path PES_LoadPreviewOutline(const std::string& path) {
    GUI_Path outline = LoadPattern(path);
    // The scale includes the UI scale. Example: at GUI_scale 2, a 1024-unit tile becomes 1024 ×
    // 0.5 = 512 pixels, the 256 logical units of the preview.
    outline.scale(GUI_scale * kPreviewScale, GUI_scale * kPreviewScale);
    outline.setUseShapeColor(false);  // the preview draws in its own colour
    return outline;
}

// Kept per dialog and shared by its handlers. After each accepted sew, sewn becomes the layer's
// new snapshot.
struct PickerFill {
    PESData sewn;  // the layer as last sewn
    PESDataTypes::FillType type;
    int typeIndex;  // the fill list's row
};

std::shared_ptr<PickerFill> PES_PickerFill(const PESData* unnamed, const PESData& object) {
    // With no `unnamed` layer there is no PickerFill, so sews neither reapply a fill type nor pass
    // a snapshot.
    if (unnamed == nullptr) return nullptr;
    return std::make_shared<PickerFill>(
        PickerFill{PES_DesignSnapshot(*unnamed), object.parameter.fillType, object.parameter.fillTypeIndex});
}

bool PES_SewPickerSetting(PESData* object, const std::function<void()>& change, bool stroke, PickerFill* fill) {
    int layer = -1;
    // layer is the object's index in pesdataList, or -1 if the object is not in the list.
    for (size_t k = 0; k < pesdataList.size(); ++k) {
        if (&pesdataList[k] == object) layer = static_cast<int>(k);
    }
    PESData::Parameter& p = object->parameter;
    // A refusal may have put back the fill the layer had before the row.
    const bool named = fill == nullptr || (p.fillType == fill->type && p.fillTypeIndex == fill->typeIndex);
    const auto sew = [object, &change, stroke, fill, &p] {
        // The recorded fill type is set before the change, so a layer put back by an earlier
        // refusal gets this dialog's fill again.
        if (fill != nullptr) {
            p.fillType = fill->type;
            p.fillTypeIndex = fill->typeIndex;
        }
        change();
        if (stroke) {
            object->applyStroke(true);
        } else {
            object->applyFill(true);
        }
    };
    // On refusal the caller puts its control back. The PickerFill snapshot is the state the edit
    // is measured against.
    if (!PES_EditLayerWithinBudget(layer, sew, fill != nullptr ? &fill->sewn : nullptr)) return false;
    // The snapshot follows each accepted sew, so a later refusal returns to this state, not to the
    // dialog's opening state.
    if (fill != nullptr) fill->sewn = PES_DesignSnapshot(*object);
    // If the fill type was unchanged, or the object is in no layer, only the selected layer is
    // redrawn.
    if (named || layer < 0) {
        PES_HookRenderLayer(PES_HookSelectedLayer());
    } else {
        PES_HookSelectLayer(layer);  // the fill list shows the fill again
        PES_HookRenderLayer(layer);
    }
    return true;
}
