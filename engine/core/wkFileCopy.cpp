// Copying and moving a wkFile. Neither ever loses data: an existing
// destination is replaced only once the new content is complete, a path is
// never copied or moved onto itself (or a folder into itself), and a move
// across file systems copies first and removes the source last.
#include <boost/filesystem/operations.hpp>
#include <boost/filesystem/path.hpp>

#include "engine/core/GUI_Log.h"
#include "engine/core/wkDirectory.h"
#include "engine/core/wkFile.h"
#include "engine/core/wkFilePath.h"
#include "engine/core/wkFileReplace.h"
#include "engine/core/wkFileSystem.h"

namespace fs = boost::filesystem;

namespace {

bool existsAsEntry(const std::string& path) {
    boost::system::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

bool isFilledFolder(const std::string& path) {
    boost::system::error_code error;
    if (!fs::is_directory(fs::symlink_status(path, error))) {
        return false;
    }
    const bool empty = fs::is_empty(path, error);
    return error || !empty;
}

bool makeEnclosingFolder(const std::string& destination) {
    const std::string folder = wkFilePath::getEnclosingDirectory(destination, true);
    boost::system::error_code error;
    if (folder.empty() || fs::exists(folder, error)) {
        return true;
    }
    return wkFilePath::createEnclosingDirectory(destination, true, true);
}

// Copies the file `source` beside `destination`, then puts it in place.
bool copyFileReplacing(const std::string& source, const std::string& destination) {
    return wkReplaceFile(wkFileSystem::withoutTrailingSlashes(destination),
                         [&source](const std::string& temporary) { return wkFileSystem::copyFile(source, temporary); });
}

// Moves the entry `source` to `target`. An existing target is replaced
// only once the moved entry is complete beside it; between file systems the
// entry is copied and the source removed last.
bool moveEntry(const fs::path& source, const fs::path& target) {
    const bool replacing = existsAsEntry(target.string());
    const fs::path landing = replacing ? wkFileSystem::uniqueSibling(target) : target;
    boost::system::error_code error;
    fs::rename(source, landing, error);
    if (!error) {
        if (replacing && !wkFileSystem::replaceWithStaged(landing, target, false)) {
            fs::rename(landing, source, error);
            return false;
        }
        return true;
    }
    if (error != boost::system::errc::cross_device_link) {
        return false;
    }
    bool copied = false;
    if (fs::is_directory(source, error)) {
        copied = fs::create_directory(landing, error) && !error &&
                 wkFileSystem::copyTree(source, landing, landing);
    } else {
        copied = wkFileSystem::copyFile(source, landing);
    }
    if (!copied || (replacing && !wkFileSystem::replaceWithStaged(landing, target, false))) {
        wkFileSystem::removeTree(fs::absolute(landing));
        return false;
    }
    wkFileSystem::removeTree(fs::absolute(source));
    return true;
}

}  // namespace

// Destinations are always resolved through the data folder, so that the
// existence checks and the copy itself mean the same place.
bool wkFile::copyTo(const std::string& destination, bool relativeToData, bool overwrite) const {
    if (isDirectory()) {
        return wkDirectory(filePath).copyTo(destination, relativeToData, overwrite);
    }
    if (destination.empty()) {
        GUI_Log("wkFile::copyTo(): destination path %s is empty\n", destination.c_str());
        return false;
    }
    if (!exists()) {
        GUI_Log("wkFile::copyTo(): source path %s is does not exist\n", path().c_str());
        return false;
    }
    std::string target = wkToDataPath(destination, false);
    if (doesFileExist(target, false) && isFile() && wkFile(target, PathOnly, true).isDirectory()) {
        target = wkFilePath::join(target, getFileName());
    }
    if (existsAsEntry(target)) {
        // Overwriting a file with itself would first delete it.
        if (!overwrite || wkSameFile(filePath, target) || isFilledFolder(target)) {
            return false;
        }
        return copyFileReplacing(filePath, target);
    }
    if (!makeEnclosingFolder(target)) {
        return false;
    }
    return wkFileSystem::copyFile(filePath, target);
}

bool wkFile::moveTo(const std::string& destination, bool /*relativeToData*/, bool overwrite) {
    if (destination.empty() || !exists()) {
        return false;
    }
    std::string target = wkFilePath::removeTrailingSlash(wkToDataPath(destination, false));
    if (doesFileExist(target, false) && isFile() && wkFile(target, PathOnly, true).isDirectory()) {
        target = wkFilePath::join(target, getFileName());
    }
    // The entry itself: a link is moved as a link.
    const std::string source = wkFileSystem::withoutTrailingSlashes(entryPath());
    if (existsAsEntry(target) && (!overwrite || wkSameFile(source, target) || isFilledFolder(target))) {
        return false;
    }
    if (wkFileSystem::isSameOrInside(fs::path(target), fs::path(source)) && isDirectory()) {
        return false;
    }

    const Mode rememberedMode = mode;
    const bool rememberedBinary = binary;
    if (rememberedMode != PathOnly) {
        // Closing puts everything written so far into the file before it moves.
        changeMode(PathOnly, binary);
    }
    if (!makeEnclosingFolder(target)) {
        return false;
    }

    if (!moveEntry(fs::path(source), fs::path(target))) {
        return false;
    }

    filePath = target;
    requestedPath = target;
    if (rememberedMode != PathOnly) {
        // Reopening must not empty the moved file: a writing stream continues at its end.
        const Mode reopenMode = rememberedMode == ForWriting ? ForAppend : rememberedMode;
        openStream(reopenMode, rememberedBinary);
        mode = rememberedMode;
    }
    return true;
}

bool wkFile::renameTo(const std::string& destination, bool relativeToData, bool overwrite) {
    return moveTo(destination, relativeToData, overwrite);
}
