// Kept blocks of the tessellation allocator: reuse by size class, the
// contents a reallocation carries, the blocks it never keeps, and whole
// runs on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "TessTestSupport.h"
#include "engine/tess/PooledTessAllocator.h"
#include "engine/tess/tess.h"

using namespace tess2;
using namespace tess_test;

namespace {

void* allocate(PooledTessAllocator& pool, unsigned int size) {
    return pool.record().allocate(pool.record().userData, size);
}
void* reallocate(PooledTessAllocator& pool, void* block, unsigned int size) {
    return pool.record().reallocate(pool.record().userData, block, size);
}
void release(PooledTessAllocator& pool, void* block) { pool.record().release(pool.record().userData, block); }

TEST(PooledTessAllocatorTest, ReleasedBlocksServeRequestsOfTheirClass) {
    PooledTessAllocator pool;
    struct Case {
        unsigned int first, second;
        bool sameBlock;
    } cases[] = {
        {1, 48, true},           // both in the smallest class
        {100, 110, true},        // sizes of one class share blocks
        {65544, 70000, true},    // a mesh bucket and a slightly larger block
        {65544, 100000, false},  // a larger class gets a block of its own
        {4000, 40, false},       // a small request does not take a large block
    };
    for (const Case& c : cases) {
        void* block = allocate(pool, c.first);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 16, 0u) << c.first;
        std::memset(block, 0xab, c.first);  // the whole size asked for is usable
        release(pool, block);
        EXPECT_GT(pool.keptBytes(), 0u);
        void* again = allocate(pool, c.second);
        EXPECT_EQ(again == block, c.sameBlock) << c.first << " then " << c.second;
        std::memset(again, 0xcd, c.second);
        release(pool, again);
    }
    release(pool, nullptr);  // like free, a null block is nothing to do
}

TEST(PooledTessAllocatorTest, ReallocationCarriesTheContents) {
    PooledTessAllocator pool;
    std::vector<unsigned char> expected;
    unsigned char* block = static_cast<unsigned char*>(reallocate(pool, nullptr, 10));
    ASSERT_NE(block, nullptr);
    for (unsigned int size : {10u, 300u, 70000u, 5u << 20, 64u}) {
        block = static_cast<unsigned char*>(reallocate(pool, block, size));
        ASSERT_NE(block, nullptr) << size;
        const size_t carried = std::min<size_t>(expected.size(), size);
        if (carried > 0) {
            EXPECT_EQ(std::memcmp(block, expected.data(), carried), 0) << size;
        }
        expected.resize(size);
        for (size_t i = 0; i < size; ++i) expected[i] = static_cast<unsigned char>(i * 7 + size);
        std::memcpy(block, expected.data(), size);
    }
    release(pool, block);
}

TEST(PooledTessAllocatorTest, LargeBlocksAndBlocksBeyondTheLimitGoBackToTheHeap) {
    PooledTessAllocator pool;
    void* large = allocate(pool, static_cast<unsigned int>(PooledTessAllocator::kLargestPooledBlock));
    ASSERT_NE(large, nullptr);
    release(pool, large);
    EXPECT_EQ(pool.keptBytes(), 0u);

    // Many blocks released at once: no more than the limit stays.
    std::vector<void*> blocks;
    const unsigned int size = 1u << 20;
    for (size_t held = 0; held < 2 * PooledTessAllocator::kMaxKeptBytes; held += size) {
        blocks.push_back(allocate(pool, size));
    }
    for (void* block : blocks) release(pool, block);
    EXPECT_LE(pool.keptBytes(), PooledTessAllocator::kMaxKeptBytes);
    EXPECT_GE(pool.keptBytes(), PooledTessAllocator::kMaxKeptBytes - 2 * size);
}

TEST(PooledTessAllocatorTest, RunsOnKeptBlocksGiveTheHeapsResults) {
    const Contour ring = {0, 0, 10, 0, 10, 10, 0, 10};
    const Contour hole = {3, 3, 3, 7, 7, 7, 7, 3};
    const Contour eight = {0, 0, 10, 10, 10, 0, 0, 10};
    PooledTessAllocator pool;
    TessContext* tess = tessNewTess(&pool.record());
    ASSERT_NE(tess, nullptr);
    for (int round = 0; round < 3; ++round) {
        for (int elementType : {ElementPolygons, ElementBoundaryContours}) {
            for (const auto& contours : {std::vector<Contour>{ring, hole}, std::vector<Contour>{eight}}) {
                EXPECT_TRUE(run(tess, contours, 1, elementType) == run(contours, 1, elementType));
            }
        }
    }
    tessDeleteTess(tess);
    EXPECT_GT(pool.keptBytes(), 0u);
}

}  // namespace
