/*
 * Copies files and folder trees, removes trees, and swaps a staged file or folder into a
 * destination's place, all on POSIX paths. Copying runs from copyTree through copyTreeBelow into
 * copyFile, while removal runs from removeEntry or removeResolvedTree through removeTree into
 * removeBelow. isSameOrInside keeps a copy from looping into its own source or destination, and
 * keeps a removal off the data folder. replaceWithStaged moves an occupied destination aside under
 * a uniqueSibling name and removes it with removeTree once the staged entry is in place.
 */
#include "engine/core/wkFileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include <boost/filesystem/operations.hpp>

#include "engine/core/GUI_Log.h"
#include "engine/core/wkFilePath.h"

namespace fs = boost::filesystem;

namespace wkFileSystem {

namespace {

constexpr size_t kCopyChunkSize = 64 * 1024;  // bytes per read and write

// Closes a descriptor when the copy leaves its scope, on every path.
class Descriptor {
public:
    // Owns fd from here on; a negative fd means there is nothing to close.
    explicit Descriptor(int fd) : fd(fd) {}
    ~Descriptor() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    // Closes now; false when the system reports that data may not have been written.
    bool closeNow() {
        // fd is set to -1 before closing so the destructor does not close the same number a second
        // time.
        const int closing = fd;
        fd = -1;
        return ::close(closing) == 0;
    }
    int fd;
};

// write may take fewer bytes than asked, so the loop moves on by what was written: with size 100
// and a write of 60, it goes on with the last 40 bytes. EINTR retries; any other error stops with
// errno left as write set it.
bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

bool copyContent(int from, int to) {
    std::vector<char> chunk(kCopyChunkSize);
    for (;;) {
        const ssize_t got = ::read(from, chunk.data(), chunk.size());
        // A read of 0 is the end of the source, so an empty source copies as an empty file.
        if (got == 0) {
            return true;
        }
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (!writeAll(to, chunk.data(), static_cast<size_t>(got))) {
            return false;
        }
    }
}

// The most canonical absolute form available: links resolved as far as the path exists.
fs::path resolvedAsFarAsPossible(const fs::path& path) {
    boost::system::error_code error;
    fs::path absolute = fs::absolute(path, fs::current_path(error));
    fs::path resolved = fs::weakly_canonical(absolute, error);
    // When the working folder or resolution fails, the lexically normalized absolute form stands
    // in, without resolving links.
    return error ? absolute.lexically_normal() : resolved;
}

// ancestors holds the canonical folders on the current descent. A failed folder stops the whole
// copy at once, while a failed file or link only marks it incomplete and the remaining entries are
// still copied.
bool copyTreeBelow(const fs::path& source, const fs::path& destination, const fs::path& destinationRoot,
                   std::vector<fs::path>& ancestors) {
    boost::system::error_code error;
    fs::directory_iterator entry(source, error);
    if (error) {
        return false;
    }
    bool complete = true;
    for (; entry != fs::directory_iterator(); entry.increment(error)) {
        if (error) {
            return false;
        }
        const fs::path& from = entry->path();
        const fs::path to = destination / from.filename();
        const fs::file_status linkStatus = fs::symlink_status(from, error);
        // status follows links, so a link to a folder is copied as a real folder holding the
        // target's content.
        const fs::file_status status = fs::status(from, error);
        if (fs::is_directory(status)) {
            const fs::path canonical = fs::canonical(from, error);
            if (error) {
                return false;
            }
            // A link back up the tree, or into the copy being made, would never end.
            for (const fs::path& ancestor : ancestors) {
                if (isSameOrInside(ancestor, canonical)) {
                    return false;
                }
            }
            if (isSameOrInside(canonical, destinationRoot)) {
                return false;
            }
            fs::create_directory(to, error);
            if (error) {
                return false;
            }
            ancestors.push_back(canonical);
            const bool copied = copyTreeBelow(from, to, destinationRoot, ancestors);
            ancestors.pop_back();
            if (!copied) {
                return false;
            }
        } else if (fs::is_symlink(linkStatus) && !fs::exists(status)) {
            // A dangling link has no content to copy: keep the link itself.
            fs::copy_symlink(from, to, error);
            complete = complete && !error;
        } else {
            // copyFile is called first so it still runs after an earlier failure has set complete
            // to false.
            complete = copyFile(from, to) && complete;
        }
    }
    return complete;
}

// symlink_status does not follow links, so a link to a folder is removed as a link and its target
// is left alone.
bool removeBelow(const fs::path& path) {
    boost::system::error_code error;
    const fs::file_status status = fs::symlink_status(path, error);
    if (error) {
        return false;
    }
    if (fs::is_directory(status)) {
        // Children are collected before any is removed, so removals do not disturb the running
        // iteration.
        std::vector<fs::path> children;
        for (fs::directory_iterator entry(path, error); !error && entry != fs::directory_iterator();
             entry.increment(error)) {
            children.push_back(entry->path());
        }
        if (error) {
            return false;
        }
        for (const fs::path& child : children) {
            if (!removeBelow(child)) {
                return false;
            }
        }
    }
    fs::remove(path, error);
    return !error;
}

}  // namespace

// Examples: ("a", "/x") gives "/x/a", ("a", "/x/") gives "/x/a", ("", "/x") gives "/x", and "/p"
// comes back unchanged. An empty base leaves a relative path relative.
std::string absoluteForm(const std::string& path, const std::string& base) {
    if (!path.empty() && path[0] == '/') {
        return path;
    }
    if (path.empty()) {
        return base;
    }
    if (base.empty() || base.back() == '/') {
        return base + path;
    }
    return base + "/" + path;
}

// canonical fails for a path that does not exist; on failure `canonical` is left untouched.
bool canonicalForm(const std::string& path, const std::string& base, std::string& canonical) {
    boost::system::error_code error;
    const fs::path resolved = fs::canonical(fs::path(absoluteForm(path, base)), error);
    if (error) {
        return false;
    }
    canonical = resolved.string();
    return true;
}

// A lone "/" is kept: "///" gives "/", and "a//" gives "a".
std::string withoutTrailingSlashes(const std::string& path) {
    size_t end = path.size();
    while (end > 1 && path[end - 1] == '/') {
        --end;
    }
    return path.substr(0, end);
}

bool isSameOrInside(const fs::path& inner, const fs::path& outer) {
    const std::string innerText = withoutTrailingSlashes(resolvedAsFarAsPossible(inner).string());
    const std::string outerText = withoutTrailingSlashes(resolvedAsFarAsPossible(outer).string());
    if (innerText == outerText) {
        return true;
    }
    // The outer path is compared with a "/" appended, so "/data2" is not inside "/data". Every
    // path is inside "/".
    const std::string outerFolder = outerText == "/" ? outerText : outerText + "/";
    return innerText.compare(0, outerFolder.size(), outerFolder) == 0;
}

bool removeTree(const fs::path& path) {
    const std::string text = withoutTrailingSlashes(path.string());
    // Only absolute paths other than the root are removed, so an empty or relative path never
    // reaches removeBelow.
    if (text.empty() || text[0] != '/' || text == "/") {
        return false;
    }
    return removeBelow(fs::path(text));
}

bool removeResolvedTree(const std::string& resolvedPath) {
    if (resolvedPath.empty()) {
        return false;
    }
    boost::system::error_code error;
    const fs::path workingFolder = fs::current_path(error);
    if (error) {
        return false;
    }
    // A relative path is taken from the working folder, as the file system would take it.
    const fs::path target(absoluteForm(resolvedPath, workingFolder.string()));
    // "", "." or ".." relative to the data folder must not take the program's
    // own files with them.
    if (wkIsEnableDataPath() && isSameOrInside(fs::path(wkToDataPath("", true)), target)) {
        GUI_LogError("wkFile") << "remove(): refusing to remove \"" << target.string()
                               << "\", which holds the data folder";
        return false;
    }
    return removeTree(target);
}

bool removeEntry(const std::string& entry, const std::string& resolvedPath, bool recursive) {
    // Trailing slashes are stripped first, since with them the status of a link would follow to
    // its target. A link is removed itself, never the tree it points at.
    const std::string link = withoutTrailingSlashes(entry);
    boost::system::error_code error;
    if (fs::is_symlink(fs::symlink_status(link, error))) {
        fs::remove(link, error);
        return !error;
    }
    if (recursive) {
        return removeResolvedTree(resolvedPath);
    }
    fs::remove(fs::path(withoutTrailingSlashes(resolvedPath)), error);
    return !error;
}

fs::path uniqueSibling(const fs::path& path) {
    const fs::path clean(withoutTrailingSlashes(path.string()));
    const fs::path folder = clean.parent_path();
    // unique_path replaces each "%" with a random hex digit. The leading "." hides the sibling
    // beside its original.
    const std::string pattern = "." + clean.filename().string() + ".wk-%%%%-%%%%-%%%%";
    boost::system::error_code error;
    fs::path candidate;
    do {
        candidate = folder / fs::unique_path(pattern, error);
    } while (!error && fs::exists(fs::symlink_status(candidate, error)));
    return candidate;
}

// There are three cases. A missing target is simply renamed onto. Two non-folders swap atomically.
// Otherwise the target is moved aside, the staged entry takes its name, and the old one is removed
// afterwards.
bool replaceWithStaged(const fs::path& staged, const fs::path& destination, bool replaceFilledFolder) {
    const fs::path target(withoutTrailingSlashes(destination.string()));
    boost::system::error_code error;
    const fs::file_status targetStatus = fs::symlink_status(target, error);
    if (!fs::exists(targetStatus)) {
        fs::rename(staged, target, error);
        return !error;
    }
    const bool stagedIsFolder = fs::is_directory(fs::symlink_status(staged, error));
    const bool targetIsFolder = fs::is_directory(targetStatus);
    if (!stagedIsFolder && !targetIsFolder) {
        // rename() swaps one file for another atomically.
        fs::rename(staged, target, error);
        return !error;
    }
    // A filled target folder is replaced only when replaceFilledFolder is set; an empty one always
    // is.
    if (targetIsFolder && !replaceFilledFolder && !fs::is_empty(target, error)) {
        return false;
    }
    const fs::path aside = uniqueSibling(target);
    fs::rename(target, aside, error);
    if (error) {
        return false;
    }
    fs::rename(staged, target, error);
    if (error) {
        boost::system::error_code ignored;
        // The old target is put back under its name if the staged entry could not take it.
        fs::rename(aside, target, ignored);
        return false;
    }
    // removeTree accepts only absolute paths, so the aside name is made absolute. A failure to
    // remove it does not change the result.
    removeTree(fs::absolute(aside));
    return true;
}

bool copyFile(const fs::path& source, const fs::path& destination) {
    // Boost's copy_file fails between file systems on some kernels; a plain read and write loop never does.
    // O_NONBLOCK: opening a FIFO must not wait for a writer; it is refused below as no regular file.
    Descriptor from(::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat info {};
    if (from.fd < 0 || ::fstat(from.fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        return false;
    }
    // O_EXCL refuses any existing destination, so nothing is ever overwritten. Because of this,
    // the unlink below only removes a file created by this call. The permission bits come from the
    // source, subject to the umask.
    Descriptor to(::open(destination.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, info.st_mode & 07777));
    if (to.fd < 0) {
        return false;
    }
    if (!copyContent(from.fd, to.fd) || !to.closeNow()) {
        ::unlink(destination.c_str());
        return false;
    }
    return true;
}

bool copyTree(const fs::path& source, const fs::path& destination, const fs::path& destinationRoot) {
    boost::system::error_code error;
    const fs::path canonical = fs::canonical(source, error);
    if (error) {
        return false;
    }
    // The source's own canonical form starts the ancestor list, so a link back to the source is
    // caught. The destination itself is not created here: entries are made directly inside it, so
    // it must already exist.
    std::vector<fs::path> ancestors{canonical};
    return copyTreeBelow(source, destination, destinationRoot, ancestors);
}

}  // namespace wkFileSystem
