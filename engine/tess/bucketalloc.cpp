/*
 * Fixed-size item pools built on the TessAllocator callbacks: a pool record owns a chain of
 * buckets, each one allocation holding a PoolBucket link followed by itemsPerBucket items. Free
 * items form one singly linked list through their first word, which is read and written with
 * memcpy. CreateBucket threads a new bucket's items in front of whatever is still free, and the
 * inline bucketAlloc calls it when one item is left. Buckets are released only all at once, by
 * deleteBucketAlloc, or handed over whole by bucketAdoptPool.
 */
#include "engine/tess/bucketalloc.h"

#include <cstring>
#include <cstdint>

#include "engine/tess/tess.h"

namespace tess2 {

static void* readLink(void* item) {
    void* next;
    std::memcpy(&next, item, sizeof next);
    return next;
}

static void writeLink(void* item, void* next) { std::memcpy(item, &next, sizeof next); }

BucketPool* createBucketAlloc(TessAllocator* allocator, const char* name, unsigned int itemSize,
                              unsigned int itemsPerBucket) {
    BucketPool* pool = static_cast<BucketPool*>(allocator->allocate(allocator->userData, sizeof(BucketPool)));
    if (!pool) return nullptr;
    // A free item stores the link to the next one in its first word.
    if (itemSize < sizeof(void*)) itemSize = sizeof(void*);
    pool->freeList = nullptr;
    pool->buckets = nullptr;
    pool->itemSize = itemSize;
    pool->itemsPerBucket = itemsPerBucket < 1 ? 1 : itemsPerBucket;
    pool->name = name;
    pool->allocator = allocator;
    if (!CreateBucket(pool)) {
        allocator->release(allocator->userData, pool);
        return nullptr;
    }
    return pool;
}

bool CreateBucket(BucketPool* pool) {
    // Computed in 64 bits and refused above UINT32_MAX, because the callback takes an unsigned int
    // size; the items start right after the header.
    const uint64_t size = sizeof(PoolBucket) + static_cast<uint64_t>(pool->itemSize) * pool->itemsPerBucket;
    if (size > UINT32_MAX) return false;
    TessAllocator* allocator = pool->allocator;
    PoolBucket* bucket =
        static_cast<PoolBucket*>(allocator->allocate(allocator->userData, static_cast<unsigned int>(size)));
    if (!bucket) return false;
    bucket->next = pool->buckets;
    pool->buckets = bucket;

    // Thread from the last item to the first so that the first item becomes
    // the head and the last one links to the previous free list.
    unsigned char* first = reinterpret_cast<unsigned char*>(bucket + 1);
    void* head = pool->freeList;
    // Example with 3 items and free list L: item 2 links to L, item 1 to item 2, item 0 to item 1,
    // and item 0 becomes the head.
    for (unsigned int i = pool->itemsPerBucket; i-- > 0;) {
        unsigned char* item = first + static_cast<size_t>(i) * pool->itemSize;
        writeLink(item, head);
        head = item;
    }
    pool->freeList = head;
    return true;
}

unsigned long long bucketPoolCapacity(const BucketPool* pool) {
    unsigned long long buckets = 0;
    for (const PoolBucket* bucket = pool->buckets; bucket; bucket = bucket->next) ++buckets;
    // Walks the whole chain, so the cost grows with the bucket count.
    return buckets * pool->itemsPerBucket;
}

void deleteBucketAlloc(BucketPool* pool) {
    TessAllocator* allocator = pool->allocator;
    PoolBucket* bucket = pool->buckets;
    while (bucket) {
        PoolBucket* next = bucket->next;
        allocator->release(allocator->userData, bucket);
        bucket = next;
    }
    allocator->release(allocator->userData, pool);
}

void bucketAdoptPool(BucketPool* target, BucketPool* source) {
    if (source->buckets) {
        // Source's buckets and free items go in front of target's. Each walk finds the last
        // element of a source chain so that target's chain can be hooked onto it.
        PoolBucket* last = source->buckets;
        while (last->next) last = last->next;
        last->next = target->buckets;
        target->buckets = source->buckets;
    }
    if (source->freeList) {
        void* lastFree = source->freeList;
        while (readLink(lastFree)) lastFree = readLink(lastFree);
        writeLink(lastFree, target->freeList);
        target->freeList = source->freeList;
    }
    TessAllocator* allocator = source->allocator;
    allocator->release(allocator->userData, source);
}

}  // namespace tess2
