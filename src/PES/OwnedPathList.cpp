/*
 * Copy and move operations for a vector of owned GUI_Path pointers. A copy makes new paths, a move
 * hands over the pointers and empties the source so only one list ever deletes them, and
 * assignment and destruction free the paths held before.
 */
#include "PES/OwnedPathList.h"

#include "GUI_Path.h"

// The base starts empty and is filled with deep copies, so the two lists never share a path.
OwnedPathList::OwnedPathList(const OwnedPathList& other) : std::vector<GUI_Path*>() { appendCopies(other); }

OwnedPathList::OwnedPathList(OwnedPathList&& other) noexcept
    : std::vector<GUI_Path*>(std::move(static_cast<std::vector<GUI_Path*>&>(other))) {
    // Leaves other empty, so its destructor does not delete the paths this list now holds.
    other.clear();
}

OwnedPathList& OwnedPathList::operator=(const OwnedPathList& other) {
    if (this != &other) {
        // Copy first: other may hold paths that this list deletes.
        OwnedPathList copy(other);
        *this = std::move(copy);
    }
    return *this;
}

OwnedPathList& OwnedPathList::operator=(OwnedPathList&& other) noexcept {
    if (this != &other) {
        // The paths held before are freed first; overwriting the pointers without this would lose
        // them.
        deleteAll();
        std::vector<GUI_Path*>::operator=(std::move(static_cast<std::vector<GUI_Path*>&>(other)));
        other.clear();
    }
    return *this;
}

OwnedPathList::~OwnedPathList() { deleteAll(); }

void OwnedPathList::deleteAll() {
    for (GUI_Path* path : *this) {
        delete path;
    }
    clear();
}

void OwnedPathList::appendCopies(const std::vector<GUI_Path*>& source) {
    // By index over the original count: source may be this very list.
    const size_t count = source.size();
    reserve(size() + count);
    for (size_t i = 0; i < count; ++i) {
        if (source[i] != nullptr) {
            // Each copy is a new GUI_Path this list owns and deleteAll later frees.
            push_back(new GUI_Path(*source[i]));
        }
    }
}
