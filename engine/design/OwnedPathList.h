#pragma once

// A list of outline paths that owns them: a path added to the list belongs
// to it, copying the list copies every path, and a path leaves the list only
// by being deleted (clear, erase, deleteAll, or the list's own end). The
// pointers can be read as a std::vector<GUI_Path*> for the generators, but
// never replaced through it, so no path is lost or deleted twice.

#include <cstddef>
#include <vector>

class GUI_Path;

class OwnedPathList {
public:
    using const_iterator = std::vector<GUI_Path*>::const_iterator;

    OwnedPathList() = default;
    OwnedPathList(const OwnedPathList& other);
    OwnedPathList(OwnedPathList&& other) noexcept;
    OwnedPathList& operator=(const OwnedPathList& other);
    OwnedPathList& operator=(OwnedPathList&& other) noexcept;
    ~OwnedPathList();

    // Adopts the path: the list deletes it.
    void push_back(GUI_Path* path);
    // Adopts every path of [first, last), inserted before `position`.
    template <class Iterator>
    void insert(const_iterator position, Iterator first, Iterator last) {
        paths.insert(position, first, last);
    }
    // Deletes the path at `position` and removes it; the iterator after it.
    const_iterator erase(const_iterator position);
    // Deletes every path and empties the list.
    void clear();
    void deleteAll() { clear(); }
    // Appends new copies of the given paths (null entries are skipped).
    void appendCopies(const std::vector<GUI_Path*>& source);

    size_t size() const { return paths.size(); }
    bool empty() const { return paths.empty(); }
    GUI_Path* operator[](size_t index) const { return paths[index]; }
    GUI_Path* front() const { return paths.front(); }
    GUI_Path* back() const { return paths.back(); }
    const_iterator begin() const { return paths.begin(); }
    const_iterator end() const { return paths.end(); }
    // The pointers, still owned by the list.
    operator const std::vector<GUI_Path*>&() const { return paths; }

private:
    std::vector<GUI_Path*> paths;
};
