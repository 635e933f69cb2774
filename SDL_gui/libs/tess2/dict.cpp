/*
 * A sorted, circular, doubly linked list with a sentinel head whose key is null. It is ordered by
 * the leq callback, called with the stored frame, and entries come from a bucket pool. Insertion
 * walks backward from a given entry, and search walks forward from the head.
 */
#include "dict.h"

#include "bucketalloc.h"
#include "tess.h"

namespace tess2 {

Dict* dictNewDict(TessAllocator* allocator, TessContext* frame, DictOrder leq) {
    Dict* dict = static_cast<Dict*>(allocator->allocate(allocator->userData, sizeof(Dict)));
    if (!dict) return nullptr;
    DictEntry* head = &dict->head;
    head->key = nullptr;
    // An empty dict is the head linked to itself.
    head->next = head;
    head->prev = head;
    dict->frame = frame;
    dict->leq = leq;

    // The clamped count is written back into the allocator before the pool is made.
    allocator->dictEntriesPerBucket = clampItemsPerBucket(allocator->dictEntriesPerBucket);
    dict->entryPool = createBucketAlloc(allocator, "Dict", sizeof(DictEntry),
                                        static_cast<unsigned int>(allocator->dictEntriesPerBucket));
    if (!dict->entryPool) {
        // If the pool cannot be made, the dict itself is released and null is returned.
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
    // The walk goes backward until an entry whose key is leq the new key, or the head, and the new
    // entry goes right after it. Equal keys therefore land after existing ones.
    do {
        entry = entry->prev;
    } while (entry->key != nullptr && !dict->leq(dict->frame, entry->key, key));

    // Allocation comes after the search, so a failure leaves the list unchanged.
    DictEntry* newEntry = static_cast<DictEntry*>(bucketAlloc(dict->entryPool));
    if (!newEntry) return nullptr;
    newEntry->next = entry->next;
    entry->next->prev = newEntry;
    newEntry->prev = entry;
    entry->next = newEntry;
    newEntry->key = key;
    return newEntry;
}

DictEntry* dictSearch(Dict* dict, Region* key) {
    DictEntry* entry = &dict->head;
    do {
        entry = entry->next;
    } while (entry->key != nullptr && !dict->leq(dict->frame, key, entry->key));
    return entry;
}

void dictDelete(Dict* dict, DictEntry* entry) {
    entry->next->prev = entry->prev;
    entry->prev->next = entry->next;
    // The entry goes back to the pool, so the pointer is invalid afterwards.
    bucketFree(dict->entryPool, entry);
}

}  // namespace tess2
