#include "engine/core/wkFileReplace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/core/GUI_Log.h"
#include "engine/core/wkFileSystem.h"

namespace {

namespace fs = std::filesystem;

constexpr char kModule[] = "wkReplaceFiles";
constexpr char kTemporaryMark[] = ".tmp";
// Beside a file that is replaced while later files of the same group may
// still fail: the old content, to put back.
constexpr char kKeptMark[] = ".kept";

// A file as it is placed: its temporary, and where its old content waits.
struct Placement {
    std::string path;
    std::string temporary;
    std::string kept;  // empty: nothing to put back (no old file, or the last file)
    bool ownsTemporary = false;  // the name was free for it (anything else there stays)
    bool existed = false;
    bool placed = false;
};

bool existsAsEntry(const std::string& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

void removeQuietly(const std::string& path) {
    if (path.empty()) return;
    std::error_code error;
    fs::remove(path, error);
}

// A temporary left by a run cut short is removed; anything else under its
// name (a folder) stops the write.
bool clearTemporary(const std::string& temporary) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(temporary, error);
    if (!fs::exists(status)) return true;
    if (!fs::is_regular_file(status) && !fs::is_symlink(status)) return false;
    return fs::remove(temporary, error) && !error;
}

// The written bytes reach the disk before the rename makes them the file:
// otherwise a crash right after could leave an empty file under the name.
bool syncToDisk(const std::string& path) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return false;
    // A file system that cannot sync (EINVAL) has nothing more to do.
    const bool synced = ::fsync(descriptor) == 0 || errno == EINVAL;
    return ::close(descriptor) == 0 && synced;
}

// A new file, or an existing regular one (through its links): never a
// folder, a device or a pipe that a rename would take away.
bool replaceable(const std::string& path) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    return !fs::exists(status) || fs::is_regular_file(status);
}

bool writeTemporary(const wkFileReplacement& file, Placement& placement) {
    errno = 0;
    if (!replaceable(file.path) || !clearTemporary(placement.temporary)) return false;
    placement.ownsTemporary = true;
    // What the writer's own calls leave here says why it failed; looking
    // for the file before may have left a harmless ENOENT.
    errno = 0;
    const bool written = file.write && file.write(placement.temporary);
    std::error_code error;
    return written && fs::is_regular_file(fs::symlink_status(placement.temporary, error)) &&
           syncToDisk(placement.temporary);
}

// The old content of placement's file, linked (or copied) beside it.
bool keepOldContent(Placement& placement) {
    placement.kept = placement.temporary + kKeptMark;
    removeQuietly(placement.kept);
    if (::link(placement.path.c_str(), placement.kept.c_str()) == 0) return true;
    if (wkFileSystem::copyFile(placement.path, placement.kept)) return true;
    placement.kept.clear();
    return false;
}

// Puts back what was there before the placed files took their names.
void restore(std::vector<Placement>& placements) {
    for (Placement& placement : placements) {
        if (!placement.placed) continue;
        if (placement.existed) {
            if (std::rename(placement.kept.c_str(), placement.path.c_str()) != 0) {
                GUI_LogError(kModule) << "cannot put back " << placement.path << ": it is kept as " << placement.kept;
                placement.kept.clear();
            }
        } else {
            removeQuietly(placement.path);
        }
        placement.placed = false;
    }
}

}  // namespace

std::string wkTemporaryPathFor(const std::string& path) {
    const std::string ending = fs::path(path).filename().extension().string();
    std::string lower;
    if (ending.size() > 1) {
        for (const char c : ending) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return path + kTemporaryMark + lower;
}

bool wkReplaceFiles(const std::vector<wkFileReplacement>& files, std::string* failedPath, int* failedError) {
    std::vector<Placement> placements;
    for (const wkFileReplacement& file : files) {
        Placement placement;
        placement.path = file.path;
        placement.temporary = wkTemporaryPathFor(file.path);
        placements.push_back(placement);
    }
    auto fail = [&](const std::string& path) {
        // Taken before the clean-up's own calls can change it.
        const int error = errno;
        if (failedError != nullptr) *failedError = error;
        restore(placements);
        for (const Placement& placement : placements) {
            if (placement.ownsTemporary) removeQuietly(placement.temporary);
            removeQuietly(placement.kept);
        }
        if (failedPath != nullptr) *failedPath = path;
        GUI_LogError(kModule) << "cannot write " << path;
        return false;
    };
    for (size_t i = 0; i < files.size(); ++i) {
        if (!writeTemporary(files[i], placements[i])) return fail(files[i].path);
    }
    for (size_t i = 0; i < placements.size(); ++i) {
        Placement& placement = placements[i];
        placement.existed = existsAsEntry(placement.path);
        // The last file needs no way back: nothing can fail after it.
        const bool last = i + 1 == placements.size();
        if (placement.existed && !last && !keepOldContent(placement)) return fail(placement.path);
        if (std::rename(placement.temporary.c_str(), placement.path.c_str()) != 0) return fail(placement.path);
        placement.placed = true;
    }
    for (const Placement& placement : placements) removeQuietly(placement.kept);
    return true;
}

bool wkReplaceFile(const std::string& path, const wkFileWriter& write, int* failedError) {
    return wkReplaceFiles({{path, write}}, nullptr, failedError);
}

bool wkReplaceFileContent(const std::string& path, const std::string& bytes) {
    return wkReplaceFile(path, [&bytes](const std::string& temporary) {
        std::FILE* file = std::fopen(temporary.c_str(), "wb");
        if (file == nullptr) return false;
        const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
        return std::fclose(file) == 0 && written;
    });
}

bool wkSameFile(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty()) return false;
    std::error_code error;
    if (fs::exists(a, error) && fs::exists(b, error)) return fs::equivalent(a, b, error) && !error;
    const fs::path first = fs::weakly_canonical(fs::absolute(a, error), error);
    if (error) return false;
    const fs::path second = fs::weakly_canonical(fs::absolute(b, error), error);
    return !error && first == second;
}

wkWriteObstacle wkWhyNotWritten(const std::string& path) {
    std::error_code error;
    if (fs::is_directory(path, error)) return wkWriteObstacle::NameIsFolder;
    fs::path folder = fs::path(path).parent_path();
    if (folder.empty()) folder = ".";
    if (!fs::is_directory(folder, error)) return wkWriteObstacle::FolderMissing;
    // The temporary is made in the folder, whatever the file's own mode.
    if (::access(folder.c_str(), W_OK | X_OK) != 0) return wkWriteObstacle::NotWritable;
    return wkWriteObstacle::Unknown;
}
