#pragma once
// The undo history: executed commands on the undo stack, undone ones on the
// redo stack. Together they hold at most kMaxUndo commands.
#include <memory>
#include <string>
#include <vector>

#include "engine/design/Command.h"

class UndoRedo {
public:
    UndoRedo() = default;
    ~UndoRedo() { clear(); }

    // Records a command that has been executed: drops the oldest entries
    // beyond kMaxUndo - 1 (with three notice lines), appends the command and
    // empties the redo stack.
    void pushCommand(std::shared_ptr<Command> command);
    // Records an independent copy; the caller keeps its own command.
    void pushCommand(Command* command);
    // Reverses the last command; false when there is none.
    bool undo();
    // Performs the last undone command again; false when there is none.
    bool redo();
    bool canUndo() const { return !undoStack.empty(); }
    bool canRedo() const { return !redoStack.empty(); }
    // The name of the command on top of the stack; "" when it is empty.
    std::string getUndoName() const;
    std::string getRedoName() const;
    void clear();

    size_t undoCount() const { return undoStack.size(); }
    size_t redoCount() const { return redoStack.size(); }
    // The recorded commands, oldest first (tests and the benchmark).
    const std::vector<std::shared_ptr<Command>>& undoCommands() const { return undoStack; }
    const std::vector<std::shared_ptr<Command>>& redoCommands() const { return redoStack; }

    static constexpr size_t kMaxUndo = 50;  // entries

private:
    std::vector<std::shared_ptr<Command>> undoStack;
    std::vector<std::shared_ptr<Command>> redoStack;
};
