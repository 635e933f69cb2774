#pragma once
// The undoable commands on whole layers and their order, and the
// user-level operations that run and record them on the current layer (the
// selected row). Every command keeps design data only: the snapshots it
// takes leave out the canvas state and the textures (PES_DesignSnapshot).
// The closures reach the rows through the document's hooks, so the history
// works, and is tested, without widgets.
#include <functional>
#include <memory>
#include <string>

#include "engine/design/Command.h"

class PESData;

// Runs a command's execute once, records it and flags the change; a command
// without actions (an import that could not read its input) is dropped, and
// so is one a step of whose sewing would cost more than one layer may
// (undone at once, the user told).
void PES_RunCommand(std::shared_ptr<Command> command);
// Runs an edit of layer i that sews it again within the design budget; when
// a step of sewing it would cost more than one layer may, the
// layer is put back as it was (or as `before`, when given: the layer before
// a drag), settings and stitches, and the user told: false. Any other i
// runs the edit as it is.
bool PES_EditLayerWithinBudget(int i, const std::function<void()>& edit, const PESData* before = nullptr);
// Runs an edit that may sew every layer (a preset applied to all, a name
// list's row) within the design budget; when it is refused every layer is
// put back as it was and the user told (unless tellRefusal is false: a
// caller that tells once for many refusals): false.
bool PES_EditLayersWithinBudget(const std::function<void()>& edit, bool tellRefusal = true);
// Sews a layer the document does not hold yet (one about to be added, or
// to take the place of row `replacing`) within the design budget: false,
// the user told, when it was refused; the caller then adds or replaces
// nothing. The user's box names the layer replaced, or the new one.
bool PES_SewNewLayerWithinBudget(const std::function<void()>& sew, int replacing = -1);
// Tells the user that stitches were not built, the design kept as it was:
// the box names the layer whose step of sewing spent the budget and what
// it would take too much of (SewingRefusal.h).
void PES_ShowStitchesRefused();
// Records an edit already made to layer i in place (the text tab's update,
// its colour choice and Return in its text field, a turn or a stretch with
// the canvas handles) with the layer as it was before: undo puts that back,
// redo the layer as it is now. An edit that changed neither the stitches,
// the frame, the turn, the text nor the colours is not recorded.
void PES_RecordLayerEdit(int i, const PESData& before, const std::string& name);
// Logs "data and layer size not equal!!!" when the list's row count and the
// document's layer count differ.
void PES_CheckLayerRows();
// Merge Down is offered for a layer with a layer above it that is not locked.
bool PES_CanMergeDown(int i);

class DuplicateCommand : public Command {
public:
    explicit DuplicateCommand(int i);
};

class DeleteCommand : public Command {
public:
    explicit DeleteCommand(int i);
};

class CutCommand : public Command {
public:
    explicit CutCommand(int i);
};

// Pastes the clipboard as it was when the command was made, so a redo
// pastes the same layer whatever was copied since.
class PasteCommand : public Command {
public:
    PasteCommand();
};

class SendBackwardCommand : public Command {
public:
    explicit SendBackwardCommand(int i);
};

class BringForwardCommand : public Command {
public:
    explicit BringForwardCommand(int i);
};

// Refuses (changes nothing) when the upper layer is locked. mergeDownLayer
// also refuses a merge whose colour block would pass what a file keeps.
class MergeDownCommand : public Command {
public:
    explicit MergeDownCommand(int i);
};

class ColorCommand : public Command {
public:
    ColorCommand(int i, int colorIndex);
};

class RotateCommand : public Command {
public:
    explicit RotateCommand(int i);
};

class VertitalFlipCommand : public Command {
public:
    explicit VertitalFlipCommand(int i);
};

class HorizontalFlipCommand : public Command {
public:
    explicit HorizontalFlipCommand(int i);
};

// User-level operations on the current layer.
void copyLayer();
void cutLayer();
void pasteLayer();
void deleteLayer();
void duplicateLayer();
void sendBackward();
void bringForward();
void mergeDownLayer();
