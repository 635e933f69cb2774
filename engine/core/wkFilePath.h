#pragma once
// The data folder and path strings.
//
// Every relative path handed to the file layer means a place inside the
// data folder ("data/" beside the executable): wkToDataPath resolves it.
// wkFilePath holds static functions on POSIX path strings ("/" is the only
// separator; folder paths returned end in "/").
#include <sstream>
#include <string>

// Resolves `path` against the data folder. Relative paths get the data
// folder as seen from the working folder (or its absolute form with
// `makeAbsolute`); absolute paths come back canonical when they exist.
std::string wkToDataPath(const std::string& path, bool makeAbsolute);
void wkEnableDataPath();
// While off, wkToDataPath returns every path unchanged.
void wkDisableDataPath();
bool wkIsEnableDataPath();
// Replaces the data folder (tests point it at a folder of their own).
void wkSetDataPathRoot(const std::string& root);
// The application's base folder followed by "data/".
std::string defaultDataPath();

// Remembers the working folder at start-up, to return to it later.
void wkInitFileUtils();
bool wkRestoreWorkingDirectoryToDefault();

// The environment variable's value; "" when it is not set.
std::string wkGetEnv(const std::string& name);

template <class T>
std::string wkToString(const T& value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

class wkFilePath {
public:
    static std::string addTrailingSlash(const std::string& path);
    static std::string getPathForDirectory(const std::string& path);
    // Drops one trailing "/" or backslash.
    static std::string removeTrailingSlash(const std::string& path);
    static std::string addLeadingSlash(const std::string& path);
    // Appends `b` to `a` with one "/" between; `b` never replaces `a`.
    static std::string join(const std::string& a, const std::string& b);
    static bool isAbsolute(const std::string& path);

    // The parent folder with a trailing "/".
    static std::string getEnclosingDirectory(const std::string& path, bool relativeToData);
    // The last component; "." for a path ending in "/".
    static std::string getFileName(const std::string& path, bool relativeToData);
    // Extension without its dot, stem, and the path without its extension.
    static std::string getFileExt(const std::string& path);
    static std::string getBaseName(const std::string& path);
    static std::string removeExt(const std::string& path);

    // The path leading from folder `from` to `to` (no trailing "/").
    static std::string makeRelative(const std::string& from, const std::string& to);
    static std::string getAbsolutePath(const std::string& path, bool relativeToData);

    static std::string getCurrentWorkingDirectory();
    static std::string getCurrentExePath();
    static std::string getCurrentExeDir();
    // From the user database, not from HOME.
    static std::string getUserHomeDir();

    // Makes sure the parent folder of `path` exists.
    static bool createEnclosingDirectory(const std::string& path, bool relativeToData, bool recursive);

    // Joins a name that came from outside (an archive entry, a server reply,
    // a file's content) under `root`. Refuses empty and absolute names, ".."
    // components, backslashes and NUL bytes, names that would give `root`
    // itself, and results that symbolic links would lead out of `root`.
    // On success `joined` is root + "/" + name; on refusal it is left alone.
    static bool safeJoin(const std::string& root, const std::string& name, std::string& joined);
};
