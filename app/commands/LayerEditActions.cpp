/*
 * Turns the menu and key actions on the selected row into commands on pesdataList. Each action
 * finds the current layer and builds a translate, flip, effect or text command. It then either
 * runs that command through PES_RunCommand or executes it and pushes it on undoRedo itself. A held
 * arrow key grows the "Move" already on top of the history instead of adding another. breakLayer
 * goes through the clipboard: each colour block becomes a one-block stitch layer, set as
 * clipboardData and pasted, and then the original row is deleted.
 */
#include "app/commands/LayerEditActions.h"

#include <memory>

#include "engine/core/GUI_Log.h"
#include "app/commands/LayerCommands.h"
#include "app/panels/LayerList.h"
#include "engine/design/PESDataHooks.h"
#include "engine/design/PESDocument.h"
#include "engine/design/DesignUnits.h"
#include "engine/design/PESDocumentHooks.h"
#include "app/commands/TextShapeCommands.h"
#include "app/commands/TranslateCommand.h"
#include "engine/design/UndoRedo.h"

bool bCurvedText = true;

namespace {

// The selected row when it names a layer, else -1.
int currentLayer() {
    // The hook can give -1 or a row the list no longer holds; both become -1, so every action
    // below returns early.
    const int i = PES_HookSelectedLayer();
    return i >= 0 && static_cast<size_t>(i) < pesdataList.size() ? i : -1;
}

// The move a held key's repeat joins: the last one recorded, when it moves
// layer i (its press made it).
std::shared_ptr<TranslateCommand> moveToJoin(int i) {
    // Only the top of the history can be joined: any command recorded after the press starts a new
    // step on the next repeat.
    const std::vector<std::shared_ptr<Command>>& done = undoRedo.undoCommands();
    if (done.empty() || done.back()->name != "Move") return nullptr;
    std::shared_ptr<TranslateCommand> move = std::dynamic_pointer_cast<TranslateCommand>(done.back());
    // The match goes by the layer's serial, not its row, so the recorded move of that layer is
    // found even if its row index has changed.
    return move && move->moves(PES_LayerSerialAt(i)) ? move : nullptr;
}

}  // namespace

void move_pes(int dx, int dy, bool repeat) {
    const int i = currentLayer();
    if (i < 0) return;
    // A zero move only refreshes the status bar and flags the change; nothing is recorded.
    if (dx == 0 && dy == 0) {
        PES_HookUpdateStatusBar();
        flagChange();
        return;
    }
    // extend adds to the recorded move, so one undo takes back the whole hold; a first press, or a
    // repeat with nothing to join, records a new TranslateCommand.
    if (const std::shared_ptr<TranslateCommand> move = repeat ? moveToJoin(i) : nullptr) {
        move->extend(dx, dy);
        return;
    }
    PES_RunCommand(std::make_shared<TranslateCommand>(i, dx, dy));
}

void move_pes_tex(int dx, int dy) {
    const int i = currentLayer();
    if (i < 0) return;
    pesdataList[i].translate_tex(dx, dy);
    pesdataList[i].recalculate_tex();
    flagChange();
}

void align(ObjectAlignment where) {
    const int i = currentLayer();
    if (i < 0) return;
    static const char* const kNames[] = {"Align Left", "Align Center", "Align Right"};
    const PESData& object = pesdataList[i];
    // The hoop is centred on the origin, so its edges lie at -halfHoop and +halfHoop; for example
    // halfHoop 500 and object.left -120 give dx = -380 for AlignLeft, while AlignCenter moves
    // centerX to 0.
    const int halfHoop = static_cast<int>(kUnitsPerMm / 2 * PESData::getHoopSizeInMM().first);
    int dx = 0;
    switch (where) {
        case AlignLeft:
            dx = -halfHoop - object.left;
            break;
        case AlignCenter:
            dx = -object.centerX;
            break;
        case AlignRight:
            dx = halfHoop - object.right;
            break;
    }
    // Executed and pushed here directly, not through PES_RunCommand; kNames is indexed by the
    // enum's values 0 to 2.
    auto command = std::make_shared<TranslateCommand>(i, dx, 0);
    command->name = kNames[where];
    command->execute();
    undoRedo.pushCommand(command);
}

void PES_MirrorSelectedLayer(bool vertical) {
    const int i = currentLayer();
    if (i < 0) return;
    std::shared_ptr<Command> command;
    if (vertical) {
        command = std::make_shared<VertitalFlipCommand>(i);
        command->name = "Vertical Flip";
    } else {
        command = std::make_shared<HorizontalFlipCommand>(i);
        command->name = "Horizintal Flip";
    }
    command->execute();
    undoRedo.pushCommand(command);
    if (layerListCallbacks.updateGUIEnableState) layerListCallbacks.updateGUIEnableState();
}

void textEffect(const char* name) {
    const int i = currentLayer();
    if (i < 0) return;
    // No text is passed, so TextEffectCommand chooses it (the panel's text field or the layer's
    // own text).
    PES_RunCommand(std::make_shared<TextEffectCommand>(i, name, 0, 0, nullptr));
}

void shapeEffect(const char* name) {
    const int i = currentLayer();
    if (i < 0) return;
    auto command = std::make_shared<ShapeEffectCommand>(i);
    // A null name keeps the command's own "Base Line".
    if (name) command->name = name;
    PES_RunCommand(command);
}

// The raw selection is passed: -1 or a row that is gone makes the command append the new text
// instead of inserting it.
void addNewText() { PES_RunCommand(std::make_shared<AddTextCommand>(PES_HookSelectedLayer())); }

void breakLayer() {
    if (layerListCallbacks.closeMainMenu) layerListCallbacks.closeMainMenu();
    const int i = currentLayer();
    if (i < 0 || pesdataList[i].parameter.type != PESData::ObjectStitch) return;
    const size_t blocks = pesdataList[i].blocks.size();
    GUI_Log("Block Num: %i\n", static_cast<int>(blocks));
    // A single block leaves nothing to split.
    if (blocks < 2) return;
    // Every part must find room, or the original would go with parts missing.
    if (pesdataList.size() + blocks > kMaxLayers + 1) {
        GUI_LogWarning("breakLayer()") << blocks << " parts do not fit into " << kMaxLayers << " layers";
        return;
    }
    // Copies first: every paste shifts the rows after the original.
    const std::vector<StitchBlock> parts = pesdataList[i].blocks;
    for (const StitchBlock& block : parts) {
        PESData part;
        part.parameter.setType(PESData::ObjectStitch);
        part.addStitchBlock(block);
        part.recalculate();
        clipboardData = part;
        hasClipboard = true;
        ++clipboardGeneration;
        pasteLayer();
    }
    // Row i still holds the original, as the pastes only shift the rows after it.
    deleteLayer(i);
}

void setAllowCreateCurvedText(bool allow) { bCurvedText = allow; }
