// Item pools: pointer-sized minimum items, bucket growth one item early,
// free-list order.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <vector>

#include "engine/tess/bucketalloc.h"
#include "engine/tess/tess.h"

using namespace tess2;

namespace {

// Counts calls through the allocator hooks, so a test can compare what a pool requested with what
// it gave back.
struct AllocationCounter {
    int allocations = 0;
    int releases = 0;
};

// Builds an allocator whose allocate and release hooks count into the counter reached through
// userData; reallocate goes to realloc without counting. The counter must outlive every pool made
// with the returned allocator.
TessAllocator countingAllocator(AllocationCounter* counter) {
    TessAllocator a{};
    a.allocate = [](void* user, unsigned int size) {
        ++static_cast<AllocationCounter*>(user)->allocations;
        return std::malloc(size);
    };
    a.reallocate = [](void*, void* p, unsigned int size) { return std::realloc(p, size); };
    a.release = [](void* user, void* p) {
        ++static_cast<AllocationCounter*>(user)->releases;
        std::free(p);
    };
    a.userData = counter;
    return a;
}

// Asks for 4-byte items. The test expects the pool to raise itemSize to sizeof(void*), and
// creation to make exactly two allocations that deletion then releases.
TEST(BucketAllocTest, SmallItemsArePointerSized) {
    AllocationCounter counter;
    TessAllocator a = countingAllocator(&counter);
    BucketPool* pool = createBucketAlloc(&a, "Regions", 4, 512);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->itemSize, sizeof(void*));
    EXPECT_EQ(counter.allocations, 2);  // record + first bucket
    deleteBucketAlloc(pool);
    EXPECT_EQ(counter.releases, 2);
}

TEST(BucketAllocTest, SecondBucketComesWhileOneItemIsStillFree) {
    AllocationCounter counter;
    TessAllocator a = countingAllocator(&counter);
    BucketPool* pool = createBucketAlloc(&a, "Mesh Edges", 4, 512);
    ASSERT_NE(pool, nullptr);
    // The test treats the first bucket's items as starting right after the bucket header, so
    // pool->buckets + 1 is the address of item 0.
    unsigned char* firstBucketItems = reinterpret_cast<unsigned char*>(pool->buckets + 1);
    // Slot 511 is the 512th and last item of a 512-item bucket.
    void* lastOfFirstBucket = firstBucketItems + 511 * pool->itemSize;

    std::vector<void*> taken;
    for (int i = 0; i < 511; ++i) taken.push_back(bucketAlloc(pool));
    EXPECT_EQ(counter.allocations, 2);
    // Items come in address order from the first bucket.
    for (int i = 0; i < 511; ++i) EXPECT_EQ(taken[i], firstBucketItems + i * pool->itemSize);

    // The 512th take already adds a bucket and serves from it.
    void* item = bucketAlloc(pool);
    // The 512th take makes the third allocation, so the last slot of the first bucket has not been
    // handed out at this point.
    EXPECT_EQ(counter.allocations, 3);
    EXPECT_NE(item, lastOfFirstBucket);
    taken.push_back(item);

    // The first bucket's last item waits behind the new bucket's items.
    for (int i = 0; i < 511; ++i) {
        taken.push_back(bucketAlloc(pool));
        EXPECT_NE(taken.back(), lastOfFirstBucket);
    }
    // Across all 1023 takes, no address may be handed out twice.
    std::set<void*> distinct(taken.begin(), taken.end());
    EXPECT_EQ(distinct.size(), taken.size());

    // Freed items come back first, most recent first.
    bucketFree(pool, taken[10]);
    bucketFree(pool, taken[20]);
    EXPECT_EQ(bucketAlloc(pool), taken[20]);
    EXPECT_EQ(bucketAlloc(pool), taken[10]);

    deleteBucketAlloc(pool);
    // Every bucket and the record come back through the release hook.
    EXPECT_EQ(counter.releases, counter.allocations);
}

// The budget allows two allocations, the record and the first bucket. Of the 16 slots, 15 are
// served; the 16th take needs a new bucket, the allocation is refused, and bucketAlloc returns
// nullptr.
TEST(BucketAllocTest, FailedBucketAllocationReturnsNone) {
    struct Budget {
        int left;
    } budget{2};
    TessAllocator a{};
    // Each call uses up one unit of budget, even a refused one. The hook refuses once the budget
    // is at or below zero.
    a.allocate = [](void* user, unsigned int size) -> void* {
        Budget* b = static_cast<Budget*>(user);
        if (b->left-- <= 0) return nullptr;
        return std::malloc(size);
    };
    a.release = [](void*, void* p) { std::free(p); };
    a.userData = &budget;
    // No reallocate hook is set here; the test does not need one.
    BucketPool* pool = createBucketAlloc(&a, "Dict", 24, 16);
    ASSERT_NE(pool, nullptr);
    for (int i = 0; i < 15; ++i) EXPECT_NE(bucketAlloc(pool), nullptr);
    EXPECT_EQ(bucketAlloc(pool), nullptr);
    deleteBucketAlloc(pool);

    // With a budget of one, the record is allocated but the first bucket is refused, and
    // createBucketAlloc must then return nullptr.
    budget.left = 1;  // the record only: the first bucket fails
    EXPECT_EQ(createBucketAlloc(&a, "Dict", 24, 16), nullptr);
}

}  // namespace
