#pragma once
// One undoable edit: a name (a localisation key shown after "Undo " and
// "Redo ") and two closures, one performing the edit and one reversing it.
// Derived commands fill them in their constructors and add no data: what a
// command keeps between execute and undo lives in what its closures captured.
#include <functional>
#include <string>
#include <utility>

class Command {
public:
    Command() = default;
    explicit Command(std::string name) : name(std::move(name)) {}
    Command(const Command& other) = default;
    Command& operator=(const Command& other) = default;
    virtual ~Command() = default;

    std::function<void()> execute;
    std::function<void()> undo;
    std::string name;
};
