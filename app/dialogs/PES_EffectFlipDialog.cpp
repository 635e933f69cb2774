/*
 * Builds the single floating panel that mirrors a plain-stitch layer and applies the choice.
 * PES_OpenEffectFlipDialog checks the object, sets EffectFlipDialogIsOpen and creates the panel.
 * The constructor turns main-window input off, and its destroyCallback clears the flag and turns
 * input back on. Picking a row enables apply, which runs applyFlip on the stored layer index and
 * closes the panel.
 */
#include "app/dialogs/PES_EffectFlipDialog.h"

#include <memory>

#include "app/shell/EnableRules.h"
#include "toolkit/widgets/GUI_Dropdown.h"
#include "toolkit/widgets/GUI_List.h"
#include "toolkit/widgets/GUI_ListCell.h"
#include "toolkit/widgets/GUI_Theme.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"
#include "app/commands/LayerCommands.h"
#include "app/panels/LayerList.h"
#include "engine/design/PESDocument.h"
#include "toolkit/widgets/gui_ThemedButton.h"
#include "engine/core/LocalizedString.h"

bool EffectFlipDialogIsOpen = false;
const char* flipname[2] = {"ฟลิปตามแนวนอน(Mirror)", "ฟลิปตามแนวตั้ง"};

namespace {

constexpr int kPanelWidth = 240;     // logical units
constexpr int kChoiceWidth = 220;    // logical units
constexpr int kChoiceHeight = 32;    // logical units
constexpr int kSpaceAboveApply = 32;  // logical units
constexpr int kMirrorLeftToRight = 0;
constexpr int kFlipTopToBottom = 1;

// The object's position in the document; -1 when it is not a layer.
int layerIndexOf(const PESData& object) {
    // Compares addresses, so only an object stored in pesdataList matches; a copy of a layer gives
    // -1.
    for (size_t i = 0; i < pesdataList.size(); ++i) {
        if (&pesdataList[i] == &object) return static_cast<int>(i);
    }
    return -1;
}

// Mirrors layer i as chosen, as one undoable command, and refreshes its row.
void applyFlip(int i, int choice) {
    // Also catches the -1 from layerIndexOf and an index past the current end of the document.
    if (i < 0 || i >= static_cast<int>(pesdataList.size())) return;
    // The mirror works inside the bounds, which must be those of the stitches now.
    pesdataList[i].recalculate();
    if (choice == kMirrorLeftToRight) {
        PES_RunCommand(std::make_shared<VertitalFlipCommand>(i));
    } else if (choice == kFlipTopToBottom) {
        PES_RunCommand(std::make_shared<HorizontalFlipCommand>(i));
    } else {
        // Any other choice, such as -1 when no row is selected, changes nothing and leaves the row
        // as it was.
        return;
    }
    const PESData& object = pesdataList[i];
    // The row refreshed is the layer list's selected row, not one looked up by i.
    GUI_ListCell* row = layerList != nullptr ? layerList->getCellAtIndex(layerList->selectedIndex) : nullptr;
    // A layer with no blocks has no colour for the border, so its row is left undecorated.
    if (object.blocks.empty() || row == nullptr) return;
    row->setBorder(1);
    row->borderColor = object.blocks[0].color;
    row->showCheckMark = true;
    pesdataList[i].renderToTexture(row);
}

}  // namespace

PES_EffectFlipDialog::PES_EffectFlipDialog(PESData& object)
    : gui::Panel(GUI_TopView, GUI_LayoutVertical, 0, 0, kPanelWidth, 0) {
    createTitle(LSTR("Flip Dialog"), true);
    draggable = true;
    // An index, not the reference: the document's vector may move its objects.
    const int layer = layerIndexOf(object);

    auto* choice = new GUI_Dropdown(this, "เลือกรูปแบบ", flipname, 2, 0, 0, kChoiceWidth, kChoiceHeight, nullptr,
                                    gui::defaultTheme.color.text, GUI_AlignCenterVertical, 0);
    addLabel("", 0, 0, 0, 0, GUI_AlignCenterVertical, 0);
    addVerticalSpace(kSpaceAboveApply);
    gui::Button* apply = addButton("  " + LSTR("OK(Apply)") + "   ", 0, 0, 0, 0, GUI_AlignCenterHorizontal | GUI_AlignCenterVertical, 0);
    apply->setAlignment(GUI_AlignRight | GUI_AlignBottom);
    // Stays inactive until onSelect reports a row of 0 or more.
    apply->setActive(false);

    choice->onSelect = [apply](GUI_Dropdown*, GUI_List*, int row, const char*) {
        if (row >= 0) apply->setActive(true);
    };
    apply->onClick = [this, choice, layer](gui::Button*) {
        applyFlip(layer, choice->getSelectedIndex());
        close();
    };
    // The flag and input are restored here, so this runs whenever the panel is destroyed, not only
    // after apply.
    destroyCallback = [](GUI_View*) {
        EffectFlipDialogIsOpen = false;
        PES_EnableInputEvent(true);
    };
    updateLayout();
    centerToParent();
    PES_EnableInputEvent(false);
}

PES_EffectFlipDialog::~PES_EffectFlipDialog() = default;

void PES_OpenEffectFlipDialog(PESData& object) {
    // The flag is checked first, so a second call while a panel exists returns before anything
    // else.
    if (EffectFlipDialogIsOpen || object.parameter.type != PESData::ObjectStitch) return;
    if (layerIndexOf(object) < 0 || GUI_TopView == nullptr) return;
    EffectFlipDialogIsOpen = true;
    // The pointer is not kept; the flag and destroyCallback follow the panel's life.
    new PES_EffectFlipDialog(object);
}
