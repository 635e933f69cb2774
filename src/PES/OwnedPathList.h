#pragma once

// A list of outline paths that owns them: copying the list copies every
// path, and the list deletes its paths when it goes. It is a vector of
// GUI_Path pointers in every other respect, so the path-list helpers
// (vPathClear, vPathCopy) and the generators use it as one.

#include <vector>

class GUI_Path;

class OwnedPathList : public std::vector<GUI_Path*> {
public:
    OwnedPathList() = default;
    OwnedPathList(const OwnedPathList& other);
    OwnedPathList(OwnedPathList&& other) noexcept;
    OwnedPathList& operator=(const OwnedPathList& other);
    OwnedPathList& operator=(OwnedPathList&& other) noexcept;
    ~OwnedPathList();

    // Deletes every path and empties the list.
    void deleteAll();
    // Appends new copies of the given paths (null entries are skipped).
    void appendCopies(const std::vector<GUI_Path*>& source);
};
