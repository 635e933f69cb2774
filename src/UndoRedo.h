#pragma once
// The undo history: executed commands on the undo stack, undone ones on the
// redo stack.
#include <deque>
#include <memory>
#include <vector>

#include "Command.h"

class UndoRedo {
public:
    // Records a command that has been executed; empties the redo stack and
    // drops the oldest entry beyond kMaxUndo.
    void pushCommand(std::shared_ptr<Command> command);
    // Reverses the last command; false when there is none.
    bool undo();
    // Performs the last undone command again; false when there is none.
    bool redo();
    void clear();

    size_t undoCount() const { return undoStack.size(); }
    size_t redoCount() const { return redoStack.size(); }

    static constexpr size_t kMaxUndo = 50;  // entries

private:
    std::deque<std::shared_ptr<Command>> undoStack;
    std::vector<std::shared_ptr<Command>> redoStack;
};
