#pragma once
// The fill cache: row-fill engines (EMBFill) kept across regenerations, so
// that a change of colour, preset, pattern or pattern size re-runs only the
// needle-point stage and not the grating and sectioning.
//
// An engine is keyed on everything its sections depend on: the fill type,
// the row density and direction, and every vertex of every contour of the
// fill region (so editing a hole regenerates). The key keeps those values
// next to their hash, so two regions that happen to share a hash never share
// an engine. The cache is bounded by entry count and by an estimate of the
// engines' memory; the least recently used engines go first.
#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>
#include <vector>

#include "engine/stitch/EMBFill.h"

class GUI_Path;

struct EMBFillKey {
    uint64_t hash = 0;
    std::vector<uint32_t> words;  // the values hashed, compared on a hit

    bool operator==(const EMBFillKey& other) const { return hash == other.hash && words == other.words; }
};

// The key of fill region `region` (its outline contours as the engine sees
// them) for a fill type, rows per mm and row direction in degrees.
EMBFillKey EMBMakeFillKey(const GUI_Path& region, int fillType, float density, float direction);

class EMBFillCache {
public:
    static constexpr size_t kDefaultMaxEntries = 512;
    static constexpr size_t kDefaultMaxBytes = size_t(256) << 20;  // 256 MB

    explicit EMBFillCache(size_t maxEntries = kDefaultMaxEntries, size_t maxBytes = kDefaultMaxBytes);

    // The engine stored under key, now the most recently used; null when
    // there is none. Valid until the next insert.
    const EMBFill* find(const EMBFillKey& key);
    // Stores a copy of engine unless key is present (an existing entry is
    // left as it is), then drops least recently used engines beyond the
    // bounds. An engine larger than the whole budget is not stored.
    void insert(const EMBFillKey& key, const EMBFill& engine);

    size_t size() const { return entries.size(); }
    size_t bytes() const { return totalBytes; }
    size_t hits() const { return hitCount; }
    size_t misses() const { return missCount; }
    void clear();

private:
    struct Entry {
        EMBFillKey key;
        EMBFill engine;
        size_t bytes;
    };
    void evict();

    size_t maxEntries;
    size_t maxBytes;
    size_t totalBytes = 0;
    size_t hitCount = 0;
    size_t missCount = 0;
    std::list<Entry> entries;  // most recently used first
    std::unordered_multimap<uint64_t, std::list<Entry>::iterator> index;
};

// The cache of the fill dispatch: one for the whole run.
EMBFillCache& EMBGetFillCache();
