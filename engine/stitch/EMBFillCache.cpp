/*
 * Builds fill-cache keys and keeps copied engines in a list ordered most recently used first, with
 * a hash multimap from key hash to list iterators. A key flattens the fill type, density,
 * direction and every contour vertex into 32-bit words and hashes them with FNV-1a. find moves a
 * hit to the front of the list. insert pushes a new entry to the front and calls evict, which pops
 * from the back until both bounds hold. Each entry's byte size is estimated once, when it is
 * inserted.
 */
#include "engine/stitch/EMBFillCache.h"

#include <cstring>

#include "engine/geometry/GUI_Path.h"

namespace {

// FNV-1a over 32-bit words.
constexpr uint64_t kHashOffset = 14695981039346656037ull;
constexpr uint64_t kHashPrime = 1099511628211ull;

// Floats enter the key as raw bit patterns, so two keys match only when their values are
// bit-identical; -0 compares equal to 0 and is replaced by +0 first.
uint32_t bitsOf(float value) {
    if (value == 0) {
        value = 0;  // -0 and +0 give the same rows
    }
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// A rough size of an engine in memory: its region and perimeter with their
// measurement caches, its runs and its tiles.
size_t estimateBytes(const EMBFill& engine) {
    // The weights are rough estimates, not measured sizes. Example: a 1,000-vertex perimeter, a
    // 1,000-vertex outline and no tiles give 4096 + 2000 × 128 = 260,096 bytes, plus the runs.
    constexpr size_t kPerVertex = 128;
    constexpr size_t kPerTile = 1024;
    constexpr size_t kFixed = 4096;
    size_t vertices = engine.getPerimeter().size();
    for (const GUI_Polyline& contour : engine.getRegion().getOutline()) {
        vertices += contour.size();
    }
    size_t runs = 0;
    for (const EMBFill::Section& section : engine.getSections()) {
        runs += section.size();
    }
    return kFixed + vertices * kPerVertex + runs * sizeof(EMBFill::Line) +
           engine.getTiles().size() * kPerTile;
}

}  // namespace

EMBFillKey EMBMakeFillKey(const GUI_Path& region, int fillType, float density, float direction) {
    EMBFillKey key;
    const std::vector<GUI_Polyline>& outline = region.getOutline();
    // Four header words, then per contour its size, its closed flag and two words per vertex; one
    // closed 100-vertex contour gives 4 + 2 + 200 = 206 words.
    size_t count = 4;
    for (const GUI_Polyline& contour : outline) {
        count += 2 + 2 * contour.size();
    }
    key.words.reserve(count);
    key.words.push_back(static_cast<uint32_t>(fillType));
    key.words.push_back(bitsOf(density));
    key.words.push_back(bitsOf(direction));
    key.words.push_back(static_cast<uint32_t>(outline.size()));
    for (const GUI_Polyline& contour : outline) {
        // The contour length and closed flag are hashed too, so the same vertices split
        // differently into contours, or closed differently, give a different key.
        key.words.push_back(static_cast<uint32_t>(contour.size()));
        key.words.push_back(contour.isClosed() ? 1u : 0u);
        for (const guiVec2f& v : contour) {
            key.words.push_back(bitsOf(v.x));
            key.words.push_back(bitsOf(v.y));
        }
    }
    uint64_t hash = kHashOffset;
    for (uint32_t word : key.words) {
        hash = (hash ^ word) * kHashPrime;
    }
    key.hash = hash;
    return key;
}

EMBFillCache::EMBFillCache(size_t maxEntries, size_t maxBytes) : maxEntries(maxEntries), maxBytes(maxBytes) {}

const EMBFill* EMBFillCache::find(const EMBFillKey& key) {
    // equal_range yields every entry with this hash; the full word comparison in operator== picks
    // the true match.
    auto range = index.equal_range(key.hash);
    for (auto it = range.first; it != range.second; ++it) {
        if (it->second->key == key) {
            // splice relinks the node to the front without copying the engine, so the iterator
            // stored in the index stays valid.
            entries.splice(entries.begin(), entries, it->second);
            ++hitCount;
            return &entries.front().engine;
        }
    }
    ++missCount;
    return nullptr;
}

void EMBFillCache::insert(const EMBFillKey& key, const EMBFill& engine) {
    auto range = index.equal_range(key.hash);
    for (auto it = range.first; it != range.second; ++it) {
        if (it->second->key == key) {
            return;
        }
    }
    const size_t bytes = estimateBytes(engine);
    // With maxEntries of 0, or an engine over the whole budget, evict would drop the new entry at
    // once, so it is never stored.
    if (bytes > maxBytes || maxEntries == 0) {
        return;
    }
    entries.push_front(Entry{key, engine, bytes});
    index.emplace(key.hash, entries.begin());
    totalBytes += bytes;
    evict();
}

void EMBFillCache::evict() {
    while (entries.size() > maxEntries || totalBytes > maxBytes) {
        auto last = std::prev(entries.end());
        // Several keys can share a hash, so only the index element pointing at this exact list
        // node is erased.
        auto range = index.equal_range(last->key.hash);
        for (auto it = range.first; it != range.second; ++it) {
            if (it->second == last) {
                index.erase(it);
                break;
            }
        }
        totalBytes -= last->bytes;
        entries.pop_back();
    }
}

void EMBFillCache::clear() {
    entries.clear();
    index.clear();
    totalBytes = 0;
    hitCount = 0;
    missCount = 0;
}

EMBFillCache& EMBGetFillCache() {
    // Built on first use with the default bounds and shared by every caller.
    static EMBFillCache cache;
    return cache;
}
