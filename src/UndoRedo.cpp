/*
 * Keeps commands as shared pointers. undo and redo move a command from one stack to the other and
 * call its undo or execute function; an empty function is skipped.
 */
#include "UndoRedo.h"

void UndoRedo::pushCommand(std::shared_ptr<Command> command) {
    if (!command) return;
    undoStack.push_back(std::move(command));
    redoStack.clear();
    while (undoStack.size() > kMaxUndo) undoStack.pop_front();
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

void UndoRedo::clear() {
    undoStack.clear();
    redoStack.clear();
}
