#pragma once
// One undoable edit: a name (a localisation key shown after "Undo " and
// "Redo ") and two closures, one performing the edit and one reversing it.
// Derived commands fill them in their constructors and add no data.
#include <functional>
#include <string>

class Command {
public:
    virtual ~Command() = default;

    std::function<void()> execute;
    std::function<void()> undo;
    std::string name;
};
