/*
 * Holds the process-wide path settings and turns names into paths against them: whether names go
 * through the data folder, the data root (worked out on first use from the executable's folder
 * unless wkSetDataPathRoot replaced it), and the working folder recorded by wkInitFileUtils.
 * wkToDataPath is the hub: wkFile, getEnclosingDirectory and getAbsolutePath all pass names
 * through it, so a relative name lands under the data root and an absolute one is canonicalized.
 * The wkFilePath helpers are string work on '/' separators, with makeRelative and safeJoin walking
 * path components. The process queries read the working folder, /proc/self/exe and the user
 * database.
 */
#include "engine/core/wkFilePath.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <vector>

#include <boost/filesystem/operations.hpp>
#include <boost/filesystem/path.hpp>

#include "engine/core/GUI_Log.h"
#include "engine/core/GUI_Utils.h"
#include "engine/core/wkDirectory.h"
#include "engine/core/wkFile.h"
#include "engine/core/wkFileSystem.h"

namespace fs = boost::filesystem;

namespace {

constexpr size_t kExePathBufferSize = 1024;  // bytes, as the platform query is first tried

// Names go through the data folder until wkDisableDataPath is called; the root stays unset until
// first needed, and the default working folder stays empty until wkInitFileUtils runs.
bool enableDataPath = true;
std::optional<std::string> dataPathRoot;
std::string defaultWorkingDirectory;

// Computed once on first use rather than during static initialization, then kept.
const std::string& getDataPathRoot() {
    if (!dataPathRoot) {
        dataPathRoot = defaultDataPath();
    }
    return *dataPathRoot;
}

// An empty prefix always matches.
bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// The canonical form, with the "/" the caller wrote kept on an existing folder.
std::string canonicalKeepingFolderSlash(const std::string& absolute, bool namesFolder,
                                        const std::string& fallback) {
    std::string canonical;
    if (!wkFileSystem::canonicalForm(absolute, "/", canonical)) {
        return fallback;
    }
    boost::system::error_code error;
    // Example: "/opt/app/data/fonts/" keeps its slash when that folder exists. When no canonical
    // form can be made, the fallback comes back untouched, slash included.
    if (namesFolder && fs::is_directory(canonical, error)) {
        canonical = wkFilePath::addTrailingSlash(canonical);
    }
    return canonical;
}

}  // namespace

// ---- data path --------------------------------------------------------------

std::string defaultDataPath() {
    // The executable's own folder, ending in '/': what SDL_GetBasePath reports
    // here, read without SDL so that a program of file work alone loads none.
    return wkFilePath::getCurrentExeDir() + GUI_GetResourcePath("");
}

void wkEnableDataPath() { enableDataPath = true; }

void wkDisableDataPath() { enableDataPath = false; }

bool wkIsEnableDataPath() { return enableDataPath; }

void wkSetDataPathRoot(const std::string& root) {
    getDataPathRoot();
    dataPathRoot = root;
}

std::string wkToDataPath(const std::string& path, bool makeAbsolute) {
    // When disabled, every name is used exactly as given, and relative ones resolve against the
    // working folder.
    if (!enableDataPath) {
        return path;
    }
    // Only a trailing '/' marks a folder; the mark is put back after canonicalization if the
    // folder exists.
    const bool namesFolder = !path.empty() && path.back() == '/';
    if (fs::path(path).is_absolute()) {
        // An absolute name ignores the data root and is only canonicalized, or returned as given
        // when that fails.
        return canonicalKeepingFolderSlash(path, namesFolder, path);
    }
    const std::string& root = getDataPathRoot();
    const std::string absolutePrefix = wkFilePath::addTrailingSlash(root);
    const std::string workingFolder = wkFilePath::getCurrentWorkingDirectory();
    // Example: root /opt/app/data/ with working folder /opt/app gives the prefix "data/". When the
    // working folder is the root itself, makeRelative gives "", and since an empty prefix matches
    // every name, relative names stay as they are.
    const std::string relativePrefix =
        wkFilePath::addTrailingSlash(wkFilePath::makeRelative(workingFolder, root));

    std::string resolved;
    // A name already carrying either prefix is kept, so "data/fonts" does not become
    // "data/data/fonts".
    if (startsWith(path, absolutePrefix) || startsWith(path, relativePrefix)) {
        resolved = path;
    } else {
        // "fonts/a.ttf" becomes "data/fonts/a.ttf", or "/opt/app/data/fonts/a.ttf" when made
        // absolute.
        resolved = wkFilePath::join(makeAbsolute ? absolutePrefix : relativePrefix, path);
    }
    // The relative result is not canonicalized, so ".." segments and links stay in it.
    if (!makeAbsolute) {
        return resolved;
    }
    const std::string absolute = wkFileSystem::absoluteForm(resolved, workingFolder);
    return canonicalKeepingFolderSlash(absolute, namesFolder, absolute);
}

void wkInitFileUtils() {
    // Recorded once so that wkRestoreWorkingDirectoryToDefault can return to it; until this runs,
    // that function returns false.
    defaultWorkingDirectory = wkFileSystem::absoluteForm(wkFilePath::getCurrentWorkingDirectory(), "/");
}

bool wkRestoreWorkingDirectoryToDefault() {
    if (defaultWorkingDirectory.empty()) {
        return false;
    }
    boost::system::error_code error;
    // If changing folder fails, the working folder stays where it was and false is returned.
    fs::current_path(defaultWorkingDirectory, error);
    return !error;
}

std::string wkGetEnv(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    // An unset variable and an empty one both give "".
    return value != nullptr ? value : "";
}

// ---- path strings -------------------------------------------------------------

std::string wkFilePath::addTrailingSlash(const std::string& path) {
    // An empty path stays empty rather than becoming the root "/".
    if (path.empty() || path.back() == '/') {
        return path;
    }
    return path + "/";
}

std::string wkFilePath::getPathForDirectory(const std::string& path) { return addTrailingSlash(path); }

std::string wkFilePath::removeTrailingSlash(const std::string& path) {
    // Only one separator goes, either '/' or '\\': "a//" becomes "a/".
    if (!path.empty() && (path.back() == '/' || path.back() == '\\')) {
        return path.substr(0, path.size() - 1);
    }
    return path;
}

std::string wkFilePath::addLeadingSlash(const std::string& path) {
    if (path.empty() || path[0] == '/') {
        return path;
    }
    return "/" + path;
}

std::string wkFilePath::join(const std::string& a, const std::string& b) {
    // Examples: join("a","b") and join("a/","b") give "a/b", join("", "b") gives "b", and
    // join("a","") gives "a"; a leading '/' on b is kept, so join("a/","/b") gives "a//b".
    if (b.empty()) {
        return a;
    }
    if (b[0] == '/' || a.empty() || a.back() == '/') {
        return a + b;
    }
    return a + "/" + b;
}

// Only a leading '/' counts, so "~/x" is relative.
bool wkFilePath::isAbsolute(const std::string& path) { return !path.empty() && path[0] == '/'; }

std::string wkFilePath::getEnclosingDirectory(const std::string& path, bool relativeToData) {
    const std::string resolved = relativeToData ? wkToDataPath(path, false) : path;
    // Example: "/x/y.txt" gives "/x/"; a bare "y.txt" with relativeToData false has no parent and
    // gives "", which addTrailingSlash leaves empty.
    return addTrailingSlash(fs::path(resolved).parent_path().string());
}

std::string wkFilePath::getFileName(const std::string& path, bool relativeToData) {
    const std::string resolved = relativeToData ? wkToDataPath(path, false) : path;
    return fs::path(resolved).filename().string();
}

std::string wkFilePath::getFileExt(const std::string& path) {
    // The temporary PathOnly object resolves the name through the data folder; only its last
    // component matters here.
    return wkFile(path, wkFile::PathOnly, true).getExtension();
}

std::string wkFilePath::getBaseName(const std::string& path) {
    return wkFile(path, wkFile::PathOnly, true).getBaseName();
}

std::string wkFilePath::removeExt(const std::string& path) {
    // Example: "/x/a.tar.gz" gives "/x/a.tar", since only the last extension goes; "a.txt" gives
    // "a".
    return join(getEnclosingDirectory(path, false), getBaseName(path));
}

// Both ends are made absolute against the working folder, then their shared leading components are
// dropped. Each remaining component of from adds "..", each remaining component of to is appended,
// and "." components are skipped. Example: from "/opt/app/bin" to "/opt/app/data/x" gives
// "../data/x"; equal paths give "".
std::string wkFilePath::makeRelative(const std::string& from, const std::string& to) {
    const std::string workingFolder = getCurrentWorkingDirectory();
    const fs::path fromPath(wkFileSystem::absoluteForm(from, workingFolder));
    const fs::path toPath(wkFileSystem::absoluteForm(to, workingFolder));
    auto fromPart = fromPath.begin();
    auto toPart = toPath.begin();
    while (fromPart != fromPath.end() && toPart != toPath.end() && *fromPart == *toPart) {
        ++fromPart;
        ++toPart;
    }
    std::string relative;
    for (; fromPart != fromPath.end(); ++fromPart) {
        if (*fromPart != ".") {
            relative = join(relative, "..");
        }
    }
    for (; toPart != toPath.end(); ++toPart) {
        if (*toPart != ".") {
            relative = join(relative, toPart->string());
        }
    }
    return relative;
}

std::string wkFilePath::getAbsolutePath(const std::string& path, bool relativeToData) {
    // With relativeToData the data-folder rules apply and the result is absolute; otherwise the
    // name is made absolute against the working folder and canonicalized when possible.
    if (relativeToData) {
        return wkToDataPath(path, true);
    }
    const std::string absolute = wkFileSystem::absoluteForm(path, getCurrentWorkingDirectory());
    std::string canonical;
    return wkFileSystem::canonicalForm(absolute, "/", canonical) ? canonical : absolute;
}

std::string wkFilePath::getCurrentWorkingDirectory() {
    // A deleted working folder gives "": relative paths then resolve against the absolute data folder.
    boost::system::error_code error;
    const fs::path current = fs::current_path(error);
    return error ? std::string() : current.string();
}

std::string wkFilePath::getCurrentExePath() {
    std::vector<char> buffer(kExePathBufferSize);
    // readlink() writes no terminating NUL and returns the byte count, so the length alone bounds
    // the string.
    ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0) {
        return "";
    }
    // A length equal to the buffer size may mean the path was cut short.
    if (static_cast<size_t>(length) < buffer.size()) {
        return std::string(buffer.data(), static_cast<size_t>(length));
    }
    // readlink() truncates silently; grow until the whole path fits to learn the size needed.
    while (length >= 0 && static_cast<size_t>(length) == buffer.size()) {
        buffer.resize(buffer.size() * 2);
        length = readlink("/proc/self/exe", buffer.data(), buffer.size());
    }
    GUI_LogError("ofFilePath") << "getCurrentExePath(): path buffer too small, need size "
                               << static_cast<unsigned long>(length + 1);
    return "";
}

std::string wkFilePath::getCurrentExeDir() { return getEnclosingDirectory(getCurrentExePath(), false); }

std::string wkFilePath::getUserHomeDir() {
    // getpwuid is asked about the real user id, not the effective one.
    const passwd* user = getpwuid(getuid());
    if (user != nullptr && user->pw_dir != nullptr) {
        return user->pw_dir;
    }
    // Without a user record the environment is the only hint left.
    return wkGetEnv("HOME");
}

bool wkFilePath::createEnclosingDirectory(const std::string& path, bool relativeToData, bool recursive) {
    return wkDirectory::createDirectory(getEnclosingDirectory(path, true), relativeToData, recursive);
}

bool wkFilePath::safeJoin(const std::string& root, const std::string& name, std::string& joined) {
    // Rejected at once: an empty root or name, an absolute name, and names containing '\\' or NUL.
    if (root.empty() || name.empty() || name[0] == '/' || name.find('\\') != std::string::npos ||
        name.find('\0') != std::string::npos) {
        return false;
    }
    bool namesSomething = false;
    size_t start = 0;
    // Splits on '/', including the empty part after a final '/': "a/./b" passes, "a/../b" fails on
    // "..", and "./" fails because no part names anything.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) {
            end = name.size();
        }
        const std::string component = name.substr(start, end - start);
        if (component == "..") {
            return false;
        }
        if (!component.empty() && component != ".") {
            namesSomething = true;
        }
        start = end + 1;
    }
    if (!namesSomething) {
        return false;
    }
    // Example: root "/srv/files" and name "a/b.txt" give "/srv/files/a/b.txt".
    const std::string candidate = join(addTrailingSlash(root), name);
    // Links already on disk must not lead the name out of the root either.
    if (!wkFileSystem::isSameOrInside(fs::path(candidate), fs::path(root)) ||
        wkFileSystem::isSameOrInside(fs::path(root), fs::path(candidate))) {
        return false;
    }
    // joined is written only on success, so a failed call leaves it unchanged.
    joined = candidate;
    return true;
}
