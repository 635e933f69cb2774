#include "engine/tess/dict.h"

#include "engine/tess/bucketalloc.h"
#include "engine/tess/tess.h"

namespace tess2 {

static DictEntry*& nextAt(DictEntry* entry, int level) {
    return level == 0 ? entry->next : entry->skipNext[level - 1];
}
static DictEntry*& prevAt(DictEntry* entry, int level) {
    return level == 0 ? entry->prev : entry->skipPrev[level - 1];
}

// 1 plus one level for every two zero bits in a row of a xorshift draw.
static int drawLevels(Dict* dict) {
    unsigned int x = dict->levelSeed;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    dict->levelSeed = x;
    int levels = 1;
    while (levels < kDictLevels && (x & 3u) == 0) {
        ++levels;
        x >>= 2;
    }
    return levels;
}

// Links entry directly above after on the given level.
static void linkAbove(DictEntry* after, DictEntry* entry, int level) {
    DictEntry* above = nextAt(after, level);
    nextAt(entry, level) = above;
    prevAt(entry, level) = after;
    prevAt(above, level) = entry;
    nextAt(after, level) = entry;
}

Dict* dictNewDict(TessAllocator* allocator, TessContext* frame, DictOrder leq) {
    Dict* dict = static_cast<Dict*>(allocator->allocate(allocator->userData, sizeof(Dict)));
    if (!dict) return nullptr;
    DictEntry* head = &dict->head;
    head->key = nullptr;
    head->levels = kDictLevels;
    for (int level = 0; level < kDictLevels; ++level) nextAt(head, level) = prevAt(head, level) = head;
    dict->frame = frame;
    dict->leq = leq;
    dict->levelSeed = 2463534242u;

    allocator->dictEntriesPerBucket = clampItemsPerBucket(allocator->dictEntriesPerBucket);
    dict->entryPool = createBucketAlloc(allocator, "Dict", sizeof(DictEntry),
                                        static_cast<unsigned int>(allocator->dictEntriesPerBucket));
    if (!dict->entryPool) {
        allocator->release(allocator->userData, dict);
        return nullptr;
    }
    return dict;
}

void dictDeleteDict(TessAllocator* allocator, Dict* dict) {
    deleteBucketAlloc(dict->entryPool);
    allocator->release(allocator->userData, dict);
}

DictEntry* dictInsertBefore(Dict* dict, DictEntry* entry, Region* key) {
    do {
        entry = entry->prev;
    } while (entry->key != nullptr && !dict->leq(dict->frame, entry->key, key));

    DictEntry* newEntry = static_cast<DictEntry*>(bucketAlloc(dict->entryPool));
    if (!newEntry) return nullptr;
    newEntry->key = key;
    newEntry->levels = drawLevels(dict);
    linkAbove(entry, newEntry, 0);
    // On each higher level the entry goes above the nearest entry below it
    // that is linked there, found by walking down the level beneath.
    for (int level = 1; level < newEntry->levels; ++level) {
        while (entry != &dict->head && entry->levels <= level) entry = prevAt(entry, level - 1);
        linkAbove(entry, newEntry, level);
    }
    return newEntry;
}

DictEntry* dictSearch(Dict* dict, Region* key) {
    // The entries below the answer are exactly those with key not at or
    // below their key; skip over them from the top level down.
    DictEntry* below = &dict->head;
    for (int level = kDictLevels - 1; level >= 0; --level) {
        for (DictEntry* e = nextAt(below, level); e != &dict->head && !dict->leq(dict->frame, key, e->key);
             e = nextAt(below, level))
            below = e;
    }
    return below->next;
}

void dictDelete(Dict* dict, DictEntry* entry) {
    for (int level = 0; level < entry->levels; ++level) {
        nextAt(prevAt(entry, level), level) = nextAt(entry, level);
        prevAt(nextAt(entry, level), level) = prevAt(entry, level);
    }
    bucketFree(dict->entryPool, entry);
}

}  // namespace tess2
