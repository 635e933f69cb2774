#pragma once

// Fixed-size item pools: every mesh element, sweep region and dictionary
// entry comes from one, so a run costs one allocation per bucket and
// elements are never released one by one.

#include <cstring>

namespace tess2 {

struct TessAllocator;

// One allocated block: a link word followed by the items.
struct PoolBucket {
    PoolBucket* next;
};

struct BucketPool {
    void* freeList;         // singly linked through each free item's first word
    PoolBucket* buckets;    // newest first
    unsigned int itemSize;  // bytes per item, at least a pointer
    unsigned int itemsPerBucket;
    const char* name;
    TessAllocator* allocator;
};

// Bucket sizes of the allocator record are limited to this range.
constexpr int kMinItemsPerBucket = 16;
constexpr int kMaxItemsPerBucket = 4096;
inline int clampItemsPerBucket(int count) {
    return count < kMinItemsPerBucket   ? kMinItemsPerBucket
           : count > kMaxItemsPerBucket ? kMaxItemsPerBucket
                                        : count;
}

// A pool with its first bucket, or null when an allocation fails.
BucketPool* createBucketAlloc(TessAllocator* allocator, const char* name, unsigned int itemSize,
                              unsigned int itemsPerBucket);
// Adds one bucket at the front of the chain; false when the allocation fails.
bool CreateBucket(BucketPool* pool);
// The item linked from the head of the free list.
inline void* NextFreeItem(BucketPool* pool) {
    void* next;
    std::memcpy(&next, pool->freeList, sizeof next);
    return next;
}
// Takes an item; null when a needed bucket cannot be allocated. Inline:
// the mesh and the sweep take items by the thousand per run.
inline void* bucketAlloc(BucketPool* pool) {
    // A bucket is added while one item is still free, so the free list is
    // never walked off its end.
    if (!pool->freeList || !NextFreeItem(pool)) {
        if (!CreateBucket(pool)) return nullptr;
    }
    void* item = pool->freeList;
    pool->freeList = NextFreeItem(pool);
    return item;
}
// Returns an item to the front of the free list.
inline void bucketFree(BucketPool* pool, void* item) {
    std::memcpy(item, &pool->freeList, sizeof pool->freeList);
    pool->freeList = item;
}
// Items the buckets of the pool hold in all, free or taken.
unsigned long long bucketPoolCapacity(const BucketPool* pool);
// Releases every bucket and the pool record.
void deleteBucketAlloc(BucketPool* pool);
// Moves every bucket and free item of source into target and releases the
// source record; both pools must hold items of the same size.
void bucketAdoptPool(BucketPool* target, BucketPool* source);

}  // namespace tess2
