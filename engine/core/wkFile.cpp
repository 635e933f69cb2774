/*
 * Implements wkFile, an std::fstream that remembers the entry it names twice: as resolved by
 * wkToDataPath (filePath) and as the caller wrote it (requestedPath). Every open and mode change
 * runs close(), which clears both paths, then openStream(), which records the mode, makes missing
 * folders for output modes and opens the stream with matching flags, so callers that need the
 * paths afterwards save them first. Entry queries use Boost.Filesystem with error codes, turning a
 * missing or unreachable entry into false or zero, and permission queries use stat() against the
 * effective user and group. Copies reopen their own stream, and the functions at the end move
 * whole files through a wkBuffer.
 */
#include "engine/core/wkFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <boost/filesystem/operations.hpp>
#include <boost/filesystem/path.hpp>

#include "engine/core/GUI_Log.h"
#include "engine/core/wkDirectory.h"
#include "engine/core/wkFilePath.h"
#include "engine/core/wkFileSystem.h"

namespace fs = boost::filesystem;

namespace {

constexpr size_t kReadChunkSize = 1024;  // bytes per stream read

// Octal mode bits with the same values as POSIX S_IRUSR through S_IXOTH, tested directly against
// st_mode.
constexpr mode_t kOwnerRead = 0400, kOwnerWrite = 0200, kOwnerExecute = 0100;
constexpr mode_t kGroupRead = 040, kGroupWrite = 020, kGroupExecute = 010;
constexpr mode_t kOthersRead = 04, kOthersWrite = 02, kOthersExecute = 01;

// ForReadWrite counts as output too, so copies of it open read only and openStream makes its
// missing folders.
bool opensForWriting(wkFile::Mode mode) {
    return mode == wkFile::ForWriting || mode == wkFile::ForReadWrite || mode == wkFile::ForAppend;
}

// The one permission bit that applies to this process: owner, else group, else others.
bool hasPermission(const std::string& path, mode_t ownerBit, mode_t groupBit, mode_t othersBit) {
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0) {
        return false;
    }
    // Only the first matching class decides: a file owned by this process with mode 0044 gives
    // false for reading although group and others may read. stat() follows links, so a link
    // reports its target's bits, and a missing entry reports false.
    if (geteuid() == info.st_uid) {
        return (info.st_mode & ownerBit) != 0;
    }
    if (getegid() == info.st_gid) {
        return (info.st_mode & groupBit) != 0;
    }
    return (info.st_mode & othersBit) != 0;
}

// fs::exists follows links, so a link whose target is gone counts as missing; errors count as
// missing too.
bool existsFollowingLinks(const std::string& path) {
    boost::system::error_code error;
    return !path.empty() && fs::exists(path, error);
}

}  // namespace

// ---- construction -------------------------------------------------------------

wkFile::wkFile() : mode(PathOnly), binary(true) {}

// Delegating first sets mode to PathOnly, which the close() inside open() reads to decide whether
// a stream needs closing.
wkFile::wkFile(const std::string& path, Mode mode, bool binary) : wkFile() { open(path, mode, binary); }

wkFile::wkFile(const char* path, Mode mode, bool binary) : wkFile() { open(std::string(path), mode, binary); }

wkFile::wkFile(const fs::path& path, Mode mode, bool binary) : wkFile() { open(path.string(), mode, binary); }

// The mode starts as PathOnly for the same reason, so the close() in copyFrom finds no stream to
// close.
wkFile::wkFile(const wkFile& other) : std::basic_ios<char>(), std::fstream(), mode(PathOnly), binary(true) {
    copyFrom(other);
}

wkFile& wkFile::operator=(const wkFile& other) {
    // Without this check, assigning an object to itself would close and reopen its stream, losing
    // the position and turning a writing stream into a reading one.
    if (this != &other) {
        copyFrom(other);
    }
    return *this;
}

wkFile::wkFile(wkFile&& other) noexcept
    : std::fstream(std::move(other)),
      filePath(std::move(other.filePath)),
      mode(other.mode),
      binary(other.binary),
      requestedPath(std::move(other.requestedPath)) {}

wkFile& wkFile::operator=(wkFile&& other) noexcept {
    std::fstream::operator=(std::move(other));
    filePath = std::move(other.filePath);
    mode = other.mode;
    binary = other.binary;
    requestedPath = std::move(other.requestedPath);
    return *this;
}

wkFile::~wkFile() = default;

void wkFile::copyFrom(const wkFile& other) {
    Mode newMode = other.mode;
    // Example: copying a ForAppend object gives a ForReading copy with the same binary flag; if
    // the file is missing, the copy ends up in a failed state, since ForReading needs an existing
    // regular file.
    if (opensForWriting(newMode)) {
        newMode = ForReading;
        GUI_Log("sfFile::copyFrom(): copying a writable file, opening new copy as read only\n");
    }
    if (other.filePath.empty()) {
        // A copy of an object without a path has no path either (not the data folder).
        close();
        mode = newMode;
        binary = other.binary;
        return;
    }
    // open() stores the resolved path it is handed as the requested one, so the caller's original
    // name is put back afterwards. wkToDataPath keeps a path that already begins with the
    // data-folder prefix, so resolving filePath again returns it unchanged while the working
    // folder stays the same.
    const std::string requested = other.requestedPath;
    open(other.filePath, newMode, other.binary);
    requestedPath = requested;
}

bool wkFile::open(const std::string& path, Mode mode, bool binary) {
    // `path` may be this object's own path, which close() clears.
    const std::string requested = path;
    close();
    requestedPath = requested;
    // Resolved without making it absolute: with data root /opt/app/data and working folder
    // /opt/app, "fonts/list.txt" becomes "data/fonts/list.txt", while an absolute name is
    // canonicalized.
    filePath = wkToDataPath(requested, false);
    return openStream(mode, binary);
}

bool wkFile::open(const char* path, Mode mode, bool binary) { return open(std::string(path), mode, binary); }

bool wkFile::open(const fs::path& path, Mode mode, bool binary) { return open(path.string(), mode, binary); }

bool wkFile::wkFileOpen(const std::string& path, Mode mode, bool binary) { return open(path, mode, binary); }

// Callers close the stream first; this only opens. The mode is stored even when opening fails.
bool wkFile::openStream(Mode mode, bool binary) {
    this->mode = mode;
    this->binary = binary;
    if (opensForWriting(mode)) {
        // A failed folder creation is not reported here; the open below then fails and good() says
        // so.
        const std::string folder = wkFilePath::getEnclosingDirectory(path(), true);
        if (!existsFollowingLinks(folder)) {
            wkFilePath::createEnclosingDirectory(path(), true, true);
        }
    }
    // An empty openmode requests text mode.
    const std::ios::openmode binaryFlag = binary ? std::ios::binary : std::ios::openmode();
    switch (mode) {
        case PathOnly:
            return true;
        case ForReading:
            // A directory or a missing file sets failbit without trying to open, so it reports
            // failure like any other failed open.
            if (!(exists() && isFile())) {
                setstate(std::ios::failbit);
                return false;
            }
            std::fstream::open(filePath, std::ios::in | binaryFlag);
            break;
        case ForWriting:
            std::fstream::open(filePath, std::ios::out | std::ios::trunc | binaryFlag);
            break;
        case ForReadWrite:
            // Without trunc or app, in|out never creates the file, so this mode needs an existing
            // file even though its folder was made above.
            std::fstream::open(filePath, std::ios::in | std::ios::out | binaryFlag);
            break;
        case ForAppend:
            std::fstream::open(filePath, std::ios::out | std::ios::app | binaryFlag);
            break;
    }
    // A successful std::fstream::open clears earlier error flags, so a failure from a previous
    // open does not carry over into this result.
    return good();
}

bool wkFile::changeMode(Mode mode, bool binary) {
    if (mode == this->mode) {
        return true;
    }
    // close() clears both paths, so they are saved and put back before reopening; switching to
    // ForWriting truncates the file.
    const std::string remembered = filePath;
    const std::string requested = requestedPath;
    close();
    filePath = remembered;
    requestedPath = requested;
    return openStream(mode, binary);
}

void wkFile::close() {
    // The paths are cleared in every mode, but the stream is closed only outside PathOnly; the
    // mode itself stays as it was.
    filePath.clear();
    requestedPath.clear();
    if (mode != PathOnly && is_open()) {
        std::fstream::close();
    }
}

bool wkFile::create() {
    if (filePath.empty()) {
        return false;
    }
    // Trace: an existing file with content, held ForReading, is opened ForWriting, which truncates
    // it to zero bytes, then reopened ForReading on the now empty file. The return value only
    // reports whether the truncating open succeeded.
    const Mode previousMode = mode;
    const std::string remembered = filePath;
    const std::string requested = requestedPath;
    const bool created = open(remembered, ForWriting, binary);
    close();
    open(remembered, previousMode, binary);
    // open() stored the resolved path as the requested one, so the caller's name is restored for
    // entryPath().
    requestedPath = requested;
    return created;
}

bool wkFile::isWriteMode() const { return mode != ForReading; }

// ---- content ------------------------------------------------------------------

wkBuffer wkFile::readToBuffer() {
    // Without a path or an existing entry, no read is tried and the buffer is empty.
    if (filePath.empty() || !exists()) {
        return wkBuffer();
    }
    return wkBuffer(*this, kReadChunkSize);
}

bool wkFile::writeFromBuffer(const wkBuffer& buffer) {
    if (filePath.empty()) {
        return false;
    }
    // Writing is still attempted after the log line; a stream opened for input only cannot take
    // output, so the result comes from writeTo.
    if (mode == ForReading) {
        GUI_Log("wkFile::writeFromBuffer() : trying to write to read only file %s\n", path().c_str());
    }
    return buffer.writeTo(*this);
}

std::filebuf* wkFile::getFileBuffer() const { return rdbuf(); }

// ---- queries ------------------------------------------------------------------

std::string wkFile::path() const { return filePath; }

std::string wkFile::entryPath() const {
    // An absolute requested name is kept so links in it stay visible; a relative one is used in
    // its resolved form, since it was relative to the data folder and not to the working folder.
    return wkFilePath::isAbsolute(requestedPath) ? requestedPath : filePath;
}

bool wkFile::exists() const { return existsFollowingLinks(filePath); }

bool wkFile::isFile() const {
    boost::system::error_code error;
    return !filePath.empty() && fs::is_regular_file(filePath, error);
}

bool wkFile::isDirectory() const {
    boost::system::error_code error;
    return !filePath.empty() && fs::is_directory(filePath, error);
}

bool wkFile::isLink() const {
    // The resolved path of an absolute name has its links replaced; ask the name itself.
    boost::system::error_code error;
    // A trailing slash would make the system resolve the link to its target, so it is stripped
    // before asking whether the entry itself is a link.
    const std::string entry = wkFileSystem::withoutTrailingSlashes(entryPath());
    return !entry.empty() && fs::is_symlink(fs::symlink_status(entry, error));
}

bool wkFile::isDevice() const {
    boost::system::error_code error;
    // Only block devices count; character devices give false.
    return !filePath.empty() && fs::status(filePath, error).type() == fs::block_file;
}

bool wkFile::isHidden() const {
    const std::string name = getFileName();
    // "." and ".." never count as hidden; ".profile" does.
    return !name.empty() && name != "." && name != ".." && name[0] == '.';
}

bool wkFile::canRead() const { return hasPermission(filePath, kOwnerRead, kGroupRead, kOthersRead); }

bool wkFile::canWrite() const { return hasPermission(filePath, kOwnerWrite, kGroupWrite, kOthersWrite); }

bool wkFile::canExecute() const {
    return hasPermission(filePath, kOwnerExecute, kGroupExecute, kOthersExecute);
}

uint64_t wkFile::getSize() const {
    if (filePath.empty()) {
        return 0;
    }
    boost::system::error_code error;
    const boost::uintmax_t size = fs::file_size(filePath, error);
    // Errors give 0, so a missing entry, a folder and an empty file all report 0.
    return error ? 0 : static_cast<uint64_t>(size);
}

std::string wkFile::getFileName() const { return fs::path(filePath).filename().string(); }

std::string wkFile::getBaseName() const { return fs::path(filePath).stem().string(); }

std::string wkFile::getExtension() const {
    // Only the last dot counts: "archive.tar.gz" gives "gz" here and "archive.tar" from
    // getBaseName.
    const std::string extension = fs::path(filePath).extension().string();
    return extension.empty() ? extension : extension.substr(1);
}

std::string wkFile::getEnclosingDirectory() const { return wkFilePath::getEnclosingDirectory(path(), true); }

std::string wkFile::getAbsolutePath() const { return wkFilePath::getAbsolutePath(path(), true); }

// ---- permissions --------------------------------------------------------------

void wkFile::setReadOnly(bool readOnly) {
    boost::system::error_code error;
    // Only the owner's write bit changes: mode 0664 becomes 0464 when made read only and 0664
    // again when made writeable. A failure is only logged.
    fs::permissions(filePath, (readOnly ? fs::remove_perms : fs::add_perms) | fs::owner_write, error);
    if (error) {
        GUI_Log("Couldn't set write permission on %s:%s\n", path().c_str(), error.message().c_str());
    }
}

void wkFile::setWriteable(bool writeable) { setReadOnly(!writeable); }

void wkFile::setExecutable(bool executable) {
    boost::system::error_code error;
    // Only the owner's execute bit changes, for example 0644 to 0744; group and others keep
    // theirs.
    fs::permissions(filePath, (executable ? fs::add_perms : fs::remove_perms) | fs::owner_exe, error);
    if (error) {
        GUI_Log("Couldn't set executable permission on %s:%s\n", path().c_str(), error.message().c_str());
    }
}

// ---- entry operations ---------------------------------------------------------

bool wkFile::remove(bool recursive) {
    // exists() follows links, so a link whose target is gone is not removed here.
    if (filePath.empty() || !exists()) {
        return false;
    }
    // An open stream is closed first by reopening in PathOnly. requestedPath is restored
    // afterwards because entryPath() needs the caller's absolute name to remove a link as a link.
    if (mode != PathOnly) {
        const std::string requested = requestedPath;
        if (!open(filePath, PathOnly, binary)) {
            return false;
        }
        requestedPath = requested;
    }
    return wkFileSystem::removeEntry(entryPath(), filePath, recursive);
}

bool wkFile::doesFileExist(const std::string& path, bool relativeToData) {
    const std::string text = relativeToData ? wkToDataPath(path, false) : path;
    // An empty resolved path answers false instead of testing the data folder.
    return !text.empty() && wkFile(text, PathOnly, true).exists();
}

bool wkFile::removeFile(const std::string& path, bool relativeToData) {
    // An empty path would name the data folder itself.
    if (path.empty()) {
        return false;
    }
    const std::string text = relativeToData ? wkToDataPath(path, false) : path;
    return wkFile(text, PathOnly, true).remove(false);
}

bool wkFile::copyFromTo(const std::string& from, const std::string& to, bool relativeToData, bool overwrite) {
    // A temporary PathOnly object names the source; copyTo itself handles folders and resolves the
    // destination.
    return wkFile(from, PathOnly, true).copyTo(to, relativeToData, overwrite);
}

bool wkFile::moveFromTo(const std::string& from, const std::string& to, bool relativeToData, bool overwrite) {
    return wkFile(from, PathOnly, true).moveTo(to, relativeToData, overwrite);
}

// ---- comparison ---------------------------------------------------------------

bool wkFile::operator==(const wkFile& other) const { return getAbsolutePath() == other.getAbsolutePath(); }

// Ordering is bytewise, so "a.b" sorts before "a/b" because '.' is 0x2E and '/' is 0x2F; each
// comparison resolves both paths through the file system again.
bool wkFile::operator!=(const wkFile& other) const { return getAbsolutePath() != other.getAbsolutePath(); }

bool wkFile::operator<(const wkFile& other) const { return getAbsolutePath() < other.getAbsolutePath(); }

bool wkFile::operator<=(const wkFile& other) const { return getAbsolutePath() <= other.getAbsolutePath(); }

bool wkFile::operator>(const wkFile& other) const { return getAbsolutePath() > other.getAbsolutePath(); }

bool wkFile::operator>=(const wkFile& other) const { return getAbsolutePath() >= other.getAbsolutePath(); }

// ---- whole files --------------------------------------------------------------

wkBuffer wkBufferFromFile(const std::string& path, bool binary) {
    // The ForReading open needs an existing regular file, so any other entry leaves the stream
    // failed before anything is read.
    wkFile file(path, wkFile::ForReading, binary);
    wkBuffer buffer;
    buffer.set(file, kReadChunkSize);
    return buffer;
}

bool wkBufferToFile(const std::string& path, wkBuffer& buffer, bool binary) {
    // ForWriting truncates any existing file and makes missing folders before opening.
    wkFile file(path, wkFile::ForWriting, binary);
    if (!file.is_open()) {
        return false;
    }
    bool written = buffer.writeTo(file);
    // A full disk often shows only when the last bytes are flushed at closing.
    file.flush();
    written = written && file.good();
    // The base class close is called directly: it sets failbit when the final flush or the closing
    // fails, which the return value reads.
    file.std::fstream::close();
    return written && !file.fail();
}
