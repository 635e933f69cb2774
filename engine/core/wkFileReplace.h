#pragma once
// Replacing files whole. New content goes to a temporary file beside its
// file and takes the file's place only once it is complete, so a failed
// write never leaves a file cut short; files written together take their
// places together or not at all. And the two questions a replacement asks:
// are two names one file, and why could a file not be written.
//
// Paths are used as the file system takes them (a relative one from the
// working folder): resolve a data-folder path with wkToDataPath first.
//
//   wkReplaceFile(path, [&](const std::string& temporary) {
//       return wkBufferToFile(temporary, bytes, true);
//   });
#include <functional>
#include <string>
#include <vector>

// Fills the temporary file it is given; false when it could not.
using wkFileWriter = std::function<bool(const std::string& temporary)>;

struct wkFileReplacement {
    std::string path;    // the file to replace, or to make
    wkFileWriter write;  // its new content
};

// The temporary file beside path: path + ".tmp" + the ending of its name in
// lower case ("out.PNG" gives "out.PNG.tmp.png"), so that a writer that
// picks the format by the ending sees the file's own.
std::string wkTemporaryPathFor(const std::string& path);

// Writes every file to its temporary, then puts them all in place. A file
// that is not a regular one (a folder holding the name) is never replaced.
// On any failure every file is as it was, no temporary remains, failedPath
// (when given) names the file that could not be written and failedError
// (when given) holds the errno of the step that failed: 0 when a writer
// gave up without a system error.
bool wkReplaceFiles(const std::vector<wkFileReplacement>& files, std::string* failedPath = nullptr,
                    int* failedError = nullptr);
bool wkReplaceFile(const std::string& path, const wkFileWriter& write, int* failedError = nullptr);
bool wkReplaceFileContent(const std::string& path, const std::string& bytes);

// One file, however the two names spell it ("./a", "a//b", links): the
// same file when both exist, else the same absolute path once ".", ".."
// and the links of the folders that exist are resolved.
bool wkSameFile(const std::string& a, const std::string& b);

// What stands in the way of writing path, asked once a write has failed.
enum class wkWriteObstacle {
    NameIsFolder,   // a folder holds the file's name
    FolderMissing,  // its folder does not exist (or is a file)
    NotWritable,    // its folder may not be written to
    Unknown,        // nothing visible: the write itself failed (a full disk)
};
wkWriteObstacle wkWhyNotWritten(const std::string& path);
