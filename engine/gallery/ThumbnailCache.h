#pragma once
// The gallery's picture cache: "cache" in the resource folder mirrors the
// server paths of the pictures. It is bounded (200 MB and 20,000 files by
// default); when a new picture goes over a bound, the least recently used
// pictures go first. Serving a picture counts as a use (its file time is
// touched, so the order survives a restart).
#include <cstdint>
#include <map>
#include <string>

struct ThumbnailCacheLimits {
    uint64_t maxBytes = 200ull * 1024 * 1024;
    size_t maxFiles = 20000;
};

class ThumbnailCache {
public:
    // The cache of the current resource folder.
    static ThumbnailCache& shared();

    // The cache file of a server path ("/_pro/Flowers/Rose.jpg"), through the
    // safe join; false for a path that would leave the cache.
    bool fileFor(const std::string& serverPath, std::string& cacheFile) const;
    // Records a use of a cached picture.
    void touch(const std::string& cacheFile);
    // Records a new picture and evicts the oldest beyond the limits.
    void added(const std::string& cacheFile);
    // Forgets what it knew (the folder was wiped or moved).
    void reset();

    ThumbnailCacheLimits limits;
    uint64_t totalBytes() const { return bytes; }
    size_t fileCount() const { return entries.size(); }

private:
    struct Entry {
        uint64_t size = 0;
        int64_t lastUse = 0;  // nanoseconds of the file time
    };

    std::string root() const;
    void scan();
    void evict();

    std::string scannedRoot;
    std::map<std::string, Entry> entries;
    uint64_t bytes = 0;
};
