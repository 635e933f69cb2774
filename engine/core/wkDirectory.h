#pragma once
// wkDirectory: a folder (resolved through the data folder) and the list of
// its entries as path-only wkFile objects, filtered by extension and by
// hidden names, in the file system's order until sort() puts it in natural
// order.
//
//   wkDirectory dir("Preset");
//   dir.allowExt("csv");
//   dir.listDir();
//   dir.sort();
//   for (const wkFile& entry : dir) { ... }
#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/wkFile.h"

class wkDirectory {
public:
    wkDirectory();
    explicit wkDirectory(const std::string& path);
    explicit wkDirectory(const char* path);
    explicit wkDirectory(const boost::filesystem::path& path);

    void open(const std::string& path);
    void open(const char* path);
    void open(const boost::filesystem::path& path);
    // Forgets the folder; the last listing stays.
    void close();
    void reset();

    std::string path() const;
    std::string getOriginalDirectory() const;
    std::string getAbsolutePath() const;
    bool exists() const;
    bool isDirectory() const;
    bool create(bool recursive);

    bool canRead() const;
    bool canWrite() const;
    bool canExecute() const;
    void setWriteable(bool writeable);
    void setReadOnly(bool readOnly);
    void setExecutable(bool executable);
    bool isHidden() const;

    // Allows an extension (without its dot; "*" allows all) in the next listing.
    void allowExt(const std::string& extension);
    void setShowHidden(bool show);
    bool getShowHidden() const;

    unsigned int listDir();
    unsigned int listDir(const std::string& path);
    size_t size() const;
    // These list the folder first when the list is empty.
    const std::vector<wkFile>& getFiles();
    std::vector<wkFile>::const_iterator begin();
    std::vector<wkFile>::const_iterator end() const;
    std::vector<wkFile>::const_reverse_iterator rbegin();
    std::vector<wkFile>::const_reverse_iterator rend() const;

    // `index` must be below size().
    std::string getName(size_t index) const;
    // The folder as opened (not resolved) followed by the entry's name.
    std::string getPath(size_t index) const;
    wkFile getFile(size_t index, wkFile::Mode mode, bool binary) const;
    wkFile operator[](size_t index) const;

    // Natural order: integer names by value, other names by path.
    void sort();
    wkDirectory getSorted() const;

    // The copy is complete before an existing destination is replaced; a
    // folder is never copied onto or into itself.
    bool copyTo(const std::string& destination, bool relativeToData, bool overwrite);
    // Removes the source only after everything was copied.
    bool moveTo(const std::string& destination, bool relativeToData, bool overwrite);
    bool renameTo(const std::string& destination, bool relativeToData, bool overwrite);
    // A folder reached through a link is removed as a link; a recursive
    // removal never follows links and refuses relative paths.
    bool remove(bool recursive);

    static bool removeDirectory(const std::string& path, bool recursive, bool relativeToData);
    static bool isDirectoryEmpty(const std::string& path, bool relativeToData);
    static bool doesDirectoryExist(const std::string& path, bool relativeToData);
    static bool createDirectory(const std::string& path, bool relativeToData, bool recursive);

    // Compare the absolute paths as byte strings.
    bool operator==(const wkDirectory& other) const;
    bool operator!=(const wkDirectory& other) const;
    bool operator<(const wkDirectory& other) const;
    bool operator<=(const wkDirectory& other) const;
    bool operator>(const wkDirectory& other) const;
    bool operator>=(const wkDirectory& other) const;

private:
    std::string dirPath;
    std::string originalPath;
    std::vector<std::string> extensions;
    std::vector<wkFile> files;
    bool showHidden;
};

// Sorts entries in natural order: entries with integer base names ("12",
// "-3"; not "007" or "+5") by value, all others by absolute path. The
// integer entries keep the places that path order gives them as a group,
// so the order is the one the pairwise rule gives wherever that rule is
// consistent, and a fixed, total order where it is not.
void wkNaturalSort(std::vector<wkFile>& files);

template <class T>
size_t wkFind(const std::vector<T>& list, const T& item) {
    return static_cast<size_t>(std::find(list.begin(), list.end(), item) - list.begin());
}

template <class T>
bool wkContains(const std::vector<T>& list, const T& item) {
    return wkFind(list, item) != list.size();
}

template <class T, class Predicate>
void wkRemove(std::vector<T>& list, Predicate predicate) {
    list.erase(std::remove_if(list.begin(), list.end(), predicate), list.end());
}

// `comparator` must be a strict weak ordering.
template <class T, class Comparator>
void wkSort(std::vector<T>& list, Comparator comparator) {
    std::sort(list.begin(), list.end(), comparator);
}
