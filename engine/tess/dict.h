#pragma once

// Edge dictionary of the sweep: the regions the sweep line crosses, in a
// circular list ordered bottom to top. Insertions start from a nearby entry,
// so the usual insertion walks only a few entries. Searches from the bottom
// go through a skip list laid over the list: a jagged outline keeps
// thousands of regions open, and a plain walk for every vertex whose edges
// both go right made its sweep quadratic.

namespace tess2 {

struct TessAllocator;
struct TessContext;
struct BucketPool;
struct Region;

typedef bool (*DictOrder)(TessContext* frame, Region* key1, Region* key2);

// Skip-list levels: each entry is on level k with probability 4^-k, so 12
// levels serve up to about 4^12 regions at O(log n) per search.
constexpr int kDictLevels = 12;

struct DictEntry {
    Region* key;                           // none for the head
    DictEntry* next;                       // the entry above (level 0)
    DictEntry* prev;                       // the entry below
    int levels;                            // the levels this entry is linked on, 1..kDictLevels
    DictEntry* skipNext[kDictLevels - 1];  // the next entry above on levels 1..
    DictEntry* skipPrev[kDictLevels - 1];
};

struct Dict {
    DictEntry head;      // next: lowest entry, prev: highest entry; on every level
    TessContext* frame;  // handed to the order function
    BucketPool* entryPool;
    DictOrder leq;
    unsigned int levelSeed;  // drawing entry levels; fixed so runs repeat exactly
};

Dict* dictNewDict(TessAllocator* allocator, TessContext* frame, DictOrder leq);
void dictDeleteDict(TessAllocator* allocator, Dict* dict);
// Walks down from entry (at least once) to the head or the first entry whose
// key orders at or below key, and inserts directly above it; null when the
// pool is exhausted.
DictEntry* dictInsertBefore(Dict* dict, DictEntry* entry, Region* key);
// The lowest entry not ordered below key (the head when there is none).
DictEntry* dictSearch(Dict* dict, Region* key);
void dictDelete(Dict* dict, DictEntry* entry);

inline DictEntry* dictInsert(Dict* dict, Region* key) { return dictInsertBefore(dict, &dict->head, key); }
inline Region* dictKey(DictEntry* entry) { return entry->key; }
inline DictEntry* dictSucc(DictEntry* entry) { return entry->next; }
inline DictEntry* dictPred(DictEntry* entry) { return entry->prev; }
inline DictEntry* dictMin(Dict* dict) { return dict->head.next; }
inline DictEntry* dictMax(Dict* dict) { return dict->head.prev; }

}  // namespace tess2
