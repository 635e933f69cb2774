/*
 * Implements the owning path list: a copy deep-copies each path through appendCopies, a move hands
 * over the pointer vector and empties the source, and erase, clear, the destructor and both
 * assignments delete the paths they drop.
 */
#include "engine/design/OwnedPathList.h"

#include <utility>

#include "engine/geometry/GUI_Path.h"

OwnedPathList::OwnedPathList(const OwnedPathList& other) { appendCopies(other); }

OwnedPathList::OwnedPathList(OwnedPathList&& other) noexcept : paths(std::move(other.paths)) {
    // A moved-from vector need not be empty, so clearing it keeps the old list's destructor from
    // deleting paths this list now owns.
    other.paths.clear();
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
        // The current paths are deleted before other's are adopted; otherwise they would leak.
        clear();
        paths = std::move(other.paths);
        other.paths.clear();
    }
    return *this;
}

OwnedPathList::~OwnedPathList() { clear(); }

void OwnedPathList::push_back(GUI_Path* path) { paths.push_back(path); }

OwnedPathList::const_iterator OwnedPathList::erase(const_iterator position) {
    delete *position;
    return paths.erase(position);
}

void OwnedPathList::clear() {
    for (GUI_Path* path : paths) {
        delete path;
    }
    paths.clear();
}

void OwnedPathList::appendCopies(const std::vector<GUI_Path*>& source) {
    // By index over the original count: source may be this very list.
    const size_t count = source.size();
    // Reserving first means the pushes never reallocate, even when source is this list.
    paths.reserve(paths.size() + count);
    for (size_t i = 0; i < count; ++i) {
        if (source[i] != nullptr) {
            paths.push_back(new GUI_Path(*source[i]));
        }
    }
}
