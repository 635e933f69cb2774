/*
 * Keeps executed and undone commands on two stacks: pushing records a new command and empties the
 * redo stack, while undo and redo move the top command to the other stack and call its undo or
 * execute function.
 */
#include "engine/design/UndoRedo.h"

#include "engine/core/GUI_Log.h"

void UndoRedo::pushCommand(std::shared_ptr<Command> command) {
    if (!command) return;
    // Signed arithmetic, so a short stack gives a negative excess instead of a wrapped size; with
    // 50 entries the excess is 1 and the stack holds 50 after the push.
    const long excess = static_cast<long>(undoStack.size()) - static_cast<long>(kMaxUndo - 1);
    if (excess > 0) {
        GUI_LogNotice("Undo oversize") << excess;
        GUI_LogNotice("b4size") << undoStack.size();
        undoStack.erase(undoStack.begin(), undoStack.begin() + excess);
        GUI_LogNotice("affer erase size") << undoStack.size();
    }
    undoStack.push_back(std::move(command));
    redoStack.clear();
}

void UndoRedo::pushCommand(Command* command) {
    if (command) pushCommand(std::make_shared<Command>(*command));
}

bool UndoRedo::undo() {
    if (undoStack.empty()) return false;
    std::shared_ptr<Command> command = undoStack.back();
    undoStack.pop_back();
    if (command->undo) command->undo();
    redoStack.push_back(std::move(command));
    return true;
}

bool UndoRedo::redo() {
    if (redoStack.empty()) return false;
    std::shared_ptr<Command> command = redoStack.back();
    redoStack.pop_back();
    if (command->execute) command->execute();
    undoStack.push_back(std::move(command));
    return true;
}

std::string UndoRedo::getUndoName() const {
    return undoStack.empty() ? std::string() : undoStack.back()->name;
}

std::string UndoRedo::getRedoName() const {
    return redoStack.empty() ? std::string() : redoStack.back()->name;
}

void UndoRedo::clear() {
    undoStack.clear();
    redoStack.clear();
}
