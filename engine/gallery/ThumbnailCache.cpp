/*
 * Keeps an on-disk picture cache in the "cache" folder under the resource path, within a size
 * limit and a file-count limit. A shared instance maps server paths to cache files and scans the
 * folder lazily, once per root, to learn each file's size and modification time. touch refreshes a
 * file's last use, while added records a newly written file and then evicts the least recently
 * used files until both limits hold.
 */
#include "engine/gallery/ThumbnailCache.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>

#include <boost/filesystem.hpp>

#include "engine/core/GUI_Log.h"
#include "engine/core/wkFilePath.h"
#include "engine/net/PESResource.h"

namespace {

constexpr char kModule[] = "ThumbnailCache";

int64_t fileTime(const struct stat& status) {
    // Gives nanoseconds since the epoch, on the same scale as now(), so scanned times and fresh
    // times compare directly.
    return static_cast<int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
}

int64_t now() {
    timespec time{};
    clock_gettime(CLOCK_REALTIME, &time);
    return static_cast<int64_t>(time.tv_sec) * 1000000000 + time.tv_nsec;
}

}  // namespace

ThumbnailCache& ThumbnailCache::shared() {
    static ThumbnailCache cache;
    return cache;
}

std::string ThumbnailCache::root() const {
    const std::string resources = getPESResourcePath();
    return resources.empty() ? std::string() : resources + "cache";
}

bool ThumbnailCache::fileFor(const std::string& serverPath, std::string& cacheFile) const {
    const std::string base = root();
    if (base.empty()) return false;
    // One leading slash is removed so the server path joins as a relative path; safeJoin decides
    // whether the result stays under the cache root.
    const std::string relative =
        serverPath.empty() || serverPath[0] != '/' ? serverPath : serverPath.substr(1);
    return wkFilePath::safeJoin(base, relative, cacheFile);
}

void ThumbnailCache::reset() {
    scannedRoot.clear();
    entries.clear();
    bytes = 0;
}

void ThumbnailCache::scan() {
    const std::string base = root();
    // Rescans only when the resource path has changed, so each root's folder is walked once.
    if (base == scannedRoot) return;
    reset();
    scannedRoot = base;
    boost::system::error_code error;
    namespace fs = boost::filesystem;
    if (base.empty() || !fs::is_directory(base, error)) return;
    for (fs::recursive_directory_iterator it(base, error), end; !error && it != end; it.increment(error)) {
        struct stat status {};
        // lstat is used so that symbolic links are left out of the accounting.
        if (lstat(it->path().c_str(), &status) != 0 || !S_ISREG(status.st_mode)) continue;
        entries[it->path().string()] = {static_cast<uint64_t>(status.st_size), fileTime(status)};
        bytes += static_cast<uint64_t>(status.st_size);
    }
}

void ThumbnailCache::touch(const std::string& cacheFile) {
    scan();
    const auto found = entries.find(cacheFile);
    const int64_t time = now();
    if (found != entries.end()) found->second.lastUse = time;
    const timespec times[2] = {{0, UTIME_NOW}, {0, UTIME_NOW}};
    // The file's modification time is updated too, so a later scan still ranks it as recently
    // used.
    utimensat(AT_FDCWD, cacheFile.c_str(), times, 0);
}

void ThumbnailCache::added(const std::string& cacheFile) {
    scan();
    struct stat status {};
    if (stat(cacheFile.c_str(), &status) != 0) return;
    auto& entry = entries[cacheFile];
    // A new entry starts at size 0, so nothing is subtracted for it, while a rewritten file has
    // its old size replaced.
    bytes -= entry.size;
    entry = {static_cast<uint64_t>(status.st_size), now()};
    bytes += entry.size;
    evict();
}

void ThumbnailCache::evict() {
    while (!entries.empty() && (bytes > limits.maxBytes || entries.size() > limits.maxFiles)) {
        auto oldest = entries.begin();
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            // A linear search for the smallest last-use time, run once for each evicted file.
            if (it->second.lastUse < oldest->second.lastUse) oldest = it;
        }
        GUI_LogVerbose(kModule, "evicting %s", oldest->first.c_str());
        std::remove(oldest->first.c_str());
        bytes -= oldest->second.size;
        entries.erase(oldest);
    }
}
