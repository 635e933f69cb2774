/*
 * Manages one folder path and a cached listing of its entries. open keeps the path as given,
 * formatted as a directory, in originalPath, and stores its data-folder resolution in dirPath,
 * which every file-system query uses. listDir fills files from the folder and then filters out
 * hidden entries and unwanted extensions; getFiles, begin, rbegin and sort run listDir themselves
 * when the cache is empty. Copying, moving and removing go through the wkFileSystem helpers and
 * work on absolute paths. The static functions work on a path passed in, not on an open folder.
 * Comparisons use getAbsolutePath.
 */
#include "engine/core/wkDirectory.h"

#include <cctype>
#include <cstdint>
#include <limits>

#include <boost/filesystem/operations.hpp>
#include <boost/filesystem/path.hpp>

#include "engine/core/GUI_Log.h"
#include "engine/core/GUI_Utils.h"
#include "engine/core/wkFilePath.h"
#include "engine/core/wkFileSystem.h"

namespace fs = boost::filesystem;

namespace {

// A base name that is exactly the decimal text of a 32-bit int ("12", "-3";
// not "007", "+5", "3a" or ""), with its value.
bool readIntegerName(const std::string& name, int& value) {
    // One leading minus is allowed; a plus sign is treated as a non-digit and rejected.
    size_t digitsStart = (!name.empty() && name[0] == '-') ? 1 : 0;
    // Rejects "" and "-"; capping the digits at ten keeps the int64 accumulator from overflowing.
    if (digitsStart == name.size() || name.size() - digitsStart > 10) {
        return false;
    }
    int64_t magnitude = 0;
    for (size_t i = digitsStart; i < name.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) {
            return false;
        }
        magnitude = magnitude * 10 + (name[i] - '0');
    }
    const int64_t signedValue = digitsStart == 1 ? -magnitude : magnitude;
    // Ten digits can still exceed 32 bits, as "9999999999" does, so the range is checked after the
    // loop.
    if (signedValue < std::numeric_limits<int32_t>::min() ||
        signedValue > std::numeric_limits<int32_t>::max()) {
        return false;
    }
    value = static_cast<int>(signedValue);
    // The value's text from wkToString must equal the name exactly, which turns away forms such as
    // leading zeros.
    return wkToString(value) == name;
}

}  // namespace

void wkNaturalSort(std::vector<wkFile>& files) {
    struct Key {
        std::string absolutePath;
        bool isInteger;
        int value;
        size_t index;
    };
    std::vector<Key> keys;
    keys.reserve(files.size());
    for (size_t i = 0; i < files.size(); ++i) {
        // The original index is kept so that each wkFile can be moved to its new place once the
        // keys are sorted.
        Key key{files[i].getAbsolutePath(), false, 0, i};
        key.isInteger = readIntegerName(files[i].getBaseName(), key.value);
        keys.push_back(std::move(key));
    }
    // Path order for all, then the integer names take their group's places in value order.
    std::sort(keys.begin(), keys.end(),
              [](const Key& a, const Key& b) { return a.absolutePath < b.absolutePath; });
    // Records which places in path order hold integer names, so only those slots are refilled.
    std::vector<size_t> integerPlaces;
    std::vector<Key> integerKeys;
    for (size_t place = 0; place < keys.size(); ++place) {
        if (keys[place].isInteger) {
            integerPlaces.push_back(place);
            integerKeys.push_back(keys[place]);
        }
    }
    // stable_sort keeps equal values, such as a/5 and b/5, in path order. For a/10, a/2, a/x the
    // integer slots 0 and 1 receive 2 and 10, giving a/2, a/10, a/x.
    std::stable_sort(integerKeys.begin(), integerKeys.end(),
                     [](const Key& a, const Key& b) { return a.value < b.value; });
    for (size_t i = 0; i < integerPlaces.size(); ++i) {
        keys[integerPlaces[i]] = integerKeys[i];
    }
    std::vector<wkFile> sorted;
    sorted.reserve(files.size());
    for (const Key& key : keys) {
        // Each index occurs exactly once among the keys, so every file is moved out exactly once.
        sorted.push_back(std::move(files[key.index]));
    }
    files = std::move(sorted);
}

// ---- the folder ---------------------------------------------------------------

wkDirectory::wkDirectory() : showHidden(false) {}

wkDirectory::wkDirectory(const std::string& path) : wkDirectory() { open(path); }

wkDirectory::wkDirectory(const char* path) : wkDirectory() { open(std::string(path)); }

wkDirectory::wkDirectory(const fs::path& path) : wkDirectory() { open(path.string()); }

void wkDirectory::open(const std::string& path) {
    // Opening drops any earlier listing; nothing is read from disk until listDir runs.
    originalPath = wkFilePath::getPathForDirectory(path);
    files.clear();
    dirPath = wkToDataPath(originalPath, false);
}

void wkDirectory::open(const char* path) { open(std::string(path)); }

void wkDirectory::open(const fs::path& path) { open(path.string()); }

// Only dirPath is cleared; the listing and originalPath stay, though later queries see an empty
// path.
void wkDirectory::close() { dirPath.clear(); }

void wkDirectory::reset() { close(); }

std::string wkDirectory::path() const { return dirPath; }

std::string wkDirectory::getOriginalDirectory() const { return originalPath; }

std::string wkDirectory::getAbsolutePath() const {
    // A relative dirPath is anchored at the current working directory, and the canonical form is
    // used when it can be built.
    const std::string absolute =
        wkFileSystem::absoluteForm(dirPath, wkFilePath::getCurrentWorkingDirectory());
    std::string canonical;
    return wkFileSystem::canonicalForm(absolute, "/", canonical) ? canonical : absolute;
}

bool wkDirectory::exists() const {
    boost::system::error_code error;
    // The error_code overload does not throw, so a missing path or a failed query both give false.
    return !dirPath.empty() && fs::exists(dirPath, error);
}

bool wkDirectory::isDirectory() const {
    boost::system::error_code error;
    return !dirPath.empty() && fs::is_directory(dirPath, error);
}

bool wkDirectory::create(bool recursive) {
    if (dirPath.empty()) {
        // An empty path counts as success and nothing is created.
        return true;
    }
    boost::system::error_code error;
    if (fs::is_directory(dirPath, error)) {
        return true;
    }
    // Trailing slashes are stripped before the folder is created.
    const fs::path folder(wkFileSystem::withoutTrailingSlashes(dirPath));
    if (recursive) {
        fs::create_directories(folder, error);
    } else {
        fs::create_directory(folder, error);
    }
    // True only if the folder is a directory afterwards and the create call reported no error.
    return !error && fs::is_directory(folder, error);
}

// The permission queries and setters act on dirPath through a path-only wkFile.
bool wkDirectory::canRead() const { return wkFile(dirPath, wkFile::PathOnly, true).canRead(); }

bool wkDirectory::canWrite() const { return wkFile(dirPath, wkFile::PathOnly, true).canWrite(); }

bool wkDirectory::canExecute() const { return wkFile(dirPath, wkFile::PathOnly, true).canExecute(); }

void wkDirectory::setWriteable(bool writeable) {
    wkFile(dirPath, wkFile::PathOnly, true).setWriteable(writeable);
}

void wkDirectory::setReadOnly(bool readOnly) {
    wkFile(dirPath, wkFile::PathOnly, true).setReadOnly(readOnly);
}

void wkDirectory::setExecutable(bool executable) {
    wkFile(dirPath, wkFile::PathOnly, true).setExecutable(executable);
}

bool wkDirectory::isHidden() const {
    const std::string name = fs::path(wkFileSystem::withoutTrailingSlashes(dirPath)).filename().string();
    // A dot-leading name counts as hidden, except the "." and ".." entries.
    return !name.empty() && name != "." && name != ".." && name[0] == '.';
}

// ---- listing ------------------------------------------------------------------

void wkDirectory::allowExt(const std::string& extension) { extensions.push_back(guiToLower(extension, "")); }

void wkDirectory::setShowHidden(bool show) { showHidden = show; }

bool wkDirectory::getShowHidden() const { return showHidden; }

unsigned int wkDirectory::listDir() {
    // The listing is cleared first, so every failure below returns 0 with an empty list.
    files.clear();
    if (dirPath.empty()) {
        GUI_LogError("ofDirectory") << "listDir(): directory path is empty";
        return 0;
    }
    if (!isDirectory()) {
        GUI_LogError("ofDirectory") << "listDir:() source directory does not exist: \"" << dirPath << "\"";
        return 0;
    }
    boost::system::error_code error;
    fs::directory_iterator entry(dirPath, error);
    // increment(error) stops the loop on an error without throwing; the entries already collected
    // stay in the list.
    for (; !error && entry != fs::directory_iterator(); entry.increment(error)) {
        files.emplace_back(wkFilePath::join(dirPath, entry->path().filename().string()), wkFile::PathOnly,
                           true);
    }
    if (error) {
        GUI_Log("Catched error\n");
    }
    if (!showHidden) {
        wkRemove(files, [](const wkFile& file) { return file.isHidden(); });
    }
    // Having "*" among the extensions turns filtering off. Directories always stay, and extensions
    // are compared in lower case.
    if (!extensions.empty() && !wkContains(extensions, std::string("*"))) {
        wkRemove(files, [this](const wkFile& file) {
            return !file.isDirectory() && !wkContains(extensions, guiToLower(file.getExtension(), ""));
        });
    }
    // The loop over the files runs only at verbose level.
    if (GUI_GetLogLevel() == GUI_LOGLEVEL_VERBOSE) {
        for (const wkFile& file : files) {
            GUI_LogVerbose("") << "\t" << file.getFileName();
        }
        GUI_LogVerbose("") << "listed " << static_cast<unsigned long>(files.size()) << " files in \""
                           << originalPath << "\"";
    }
    return static_cast<unsigned int>(files.size());
}

unsigned int wkDirectory::listDir(const std::string& path) {
    open(path);
    return listDir();
}

size_t wkDirectory::size() const { return files.size(); }

const std::vector<wkFile>& wkDirectory::getFiles() {
    // The folder is listed on demand, so an empty folder is listed again on every call.
    if (files.empty() && !dirPath.empty()) {
        listDir();
    }
    return files;
}

std::vector<wkFile>::const_iterator wkDirectory::begin() { return getFiles().begin(); }

// end() never lists, so begin() must run first, as it does in a range-for, or end() may refer to a
// list that is empty at that moment.
std::vector<wkFile>::const_iterator wkDirectory::end() const { return files.end(); }

std::vector<wkFile>::const_reverse_iterator wkDirectory::rbegin() { return getFiles().rbegin(); }

std::vector<wkFile>::const_reverse_iterator wkDirectory::rend() const { return files.rend(); }

// at() throws std::out_of_range for an index past the listing.
std::string wkDirectory::getName(size_t index) const { return files.at(index).getFileName(); }

// The name is joined to originalPath as is, with no separator added here.
std::string wkDirectory::getPath(size_t index) const { return originalPath + getName(index); }

wkFile wkDirectory::getFile(size_t index, wkFile::Mode mode, bool binary) const {
    wkFile file(files.at(index));
    // A copy of the listed entry gets the requested mode; the entry in the listing is unchanged.
    file.changeMode(mode, binary);
    return file;
}

wkFile wkDirectory::operator[](size_t index) const { return getFile(index, wkFile::PathOnly, false); }

void wkDirectory::sort() {
    // Lists first when nothing is cached, so sort() on a fresh object has entries to order.
    if (files.empty() && !dirPath.empty()) {
        listDir();
    }
    wkNaturalSort(files);
}

wkDirectory wkDirectory::getSorted() const {
    wkDirectory sorted(*this);
    // The copy is listed again, so its entries reflect the folder now, not the cached list.
    sorted.listDir();
    sorted.sort();
    return sorted;
}

// ---- copying, moving, removing --------------------------------------------------

// The destination is resolved to its absolute form whatever `relativeToData`
// says: the checks, the copy and the replacement must all mean one place.
bool wkDirectory::copyTo(const std::string& destination, bool /*relativeToData*/, bool overwrite) {
    // Only an existing directory can be copied.
    if (!isDirectory()) {
        return false;
    }
    // The true argument asks wkToDataPath for the absolute form, and trailing slashes are
    // stripped.
    const std::string target = wkFileSystem::withoutTrailingSlashes(wkToDataPath(destination, true));
    if (destination.empty() || target.empty()) {
        return false;
    }
    const fs::path source(dirPath);
    const fs::path targetPath(target);
    // Refuses a target that is the source itself, lies inside it, or contains it.
    if (wkFileSystem::isSameOrInside(targetPath, source) ||
        wkFileSystem::isSameOrInside(source, targetPath)) {
        return false;
    }
    boost::system::error_code error;
    // symlink_status does not follow links, so a link at the target counts as existing even when
    // it is dangling.
    const bool targetExists = fs::exists(fs::symlink_status(targetPath, error));
    // An existing target is accepted only when overwrite is set and the target is a directory.
    if (targetExists && !(overwrite && doesDirectoryExist(target, false))) {
        return false;
    }
    // Over an existing folder, the copy is made beside it and swapped in only when complete.
    const fs::path copyFolder = targetExists ? wkFileSystem::uniqueSibling(targetPath) : targetPath;
    fs::create_directories(copyFolder, error);
    if (error) {
        return false;
    }
    if (!wkFileSystem::copyTree(source, copyFolder, targetPath)) {
        // No half copy stays behind: a failed move must leave only its source.
        wkFileSystem::removeTree(fs::absolute(copyFolder));
        return false;
    }
    // When the target existed, the finished copy is swapped in; if the swap fails, the staged copy
    // is removed and false is returned.
    if (targetExists && !wkFileSystem::replaceWithStaged(copyFolder, targetPath, true)) {
        wkFileSystem::removeTree(fs::absolute(copyFolder));
        return false;
    }
    return true;
}

bool wkDirectory::moveTo(const std::string& destination, bool relativeToData, bool overwrite) {
    // The source is removed only after a successful copy; if removal fails, the copy stays in
    // place and false is still returned.
    if (!copyTo(destination, relativeToData, overwrite)) {
        return false;
    }
    return remove(true);
}

bool wkDirectory::renameTo(const std::string& destination, bool relativeToData, bool overwrite) {
    // Renaming is the same copy-then-remove as moveTo.
    return moveTo(destination, relativeToData, overwrite);
}

bool wkDirectory::remove(bool recursive) {
    // Nothing to remove gives false.
    if (!exists()) {
        return false;
    }
    // An absolute folder path was resolved, links included; the link itself is in the path as opened.
    const std::string entry = wkFilePath::isAbsolute(originalPath) ? originalPath : dirPath;
    return wkFileSystem::removeEntry(entry, dirPath, recursive);
}

// ---- statics ------------------------------------------------------------------

bool wkDirectory::removeDirectory(const std::string& path, bool recursive, bool relativeToData) {
    // An empty path would name the data folder itself.
    if (path.empty()) {
        return false;
    }
    // With relativeToData off, the path goes to wkFile as given.
    const std::string text = relativeToData ? wkToDataPath(path, false) : path;
    return wkFile(text, wkFile::PathOnly, true).remove(recursive);
}

bool wkDirectory::isDirectoryEmpty(const std::string& path, bool relativeToData) {
    const std::string text = relativeToData ? wkToDataPath(path, false) : path;
    // An empty path counts as not empty.
    if (text.empty()) {
        return false;
    }
    const std::string folder = wkToDataPath(text, false);
    boost::system::error_code error;
    if (!fs::is_directory(folder, error)) {
        return false;
    }
    // A read error counts as not empty.
    const bool empty = fs::is_empty(folder, error);
    return !error && empty;
}

bool wkDirectory::doesDirectoryExist(const std::string& path, bool relativeToData) {
    const std::string text = relativeToData ? wkToDataPath(path, false) : path;
    boost::system::error_code error;
    // An empty path gives false without querying the file system.
    return !text.empty() && fs::is_directory(text, error);
}

bool wkDirectory::createDirectory(const std::string& path, bool relativeToData, bool recursive) {
    const std::string text = relativeToData ? wkToDataPath(path, false) : path;
    // An existing folder counts as success, and nothing is created.
    if (doesDirectoryExist(text, true)) {
        return true;
    }
    // Created where the existence test looked: in the data folder for relative paths.
    const std::string folder = wkFileSystem::withoutTrailingSlashes(wkToDataPath(text, false));
    if (folder.empty()) {
        return false;
    }
    boost::system::error_code error;
    const bool created =
        recursive ? fs::create_directories(folder, error) : fs::create_directory(folder, error);
    // True only when a folder was actually created in this call, without error.
    return !error && created;
}

// ---- comparison ---------------------------------------------------------------

bool wkDirectory::operator==(const wkDirectory& other) const {
    // Both absolute paths are computed again on every comparison, so folders opened under
    // different spellings compare equal when they resolve to the same text.
    return getAbsolutePath() == other.getAbsolutePath();
}

bool wkDirectory::operator!=(const wkDirectory& other) const {
    return getAbsolutePath() != other.getAbsolutePath();
}

bool wkDirectory::operator<(const wkDirectory& other) const {
    return getAbsolutePath() < other.getAbsolutePath();
}

bool wkDirectory::operator<=(const wkDirectory& other) const {
    return getAbsolutePath() <= other.getAbsolutePath();
}

bool wkDirectory::operator>(const wkDirectory& other) const {
    return getAbsolutePath() > other.getAbsolutePath();
}

bool wkDirectory::operator>=(const wkDirectory& other) const {
    return getAbsolutePath() >= other.getAbsolutePath();
}
