#pragma once

#include <cstddef>

#include "engine/tess/tess.h"

// Memory callbacks for a tessellation context that keep what a run releases
// and hand it to the next run: every run makes its mesh, sweep dictionary,
// event queue and outputs afresh, so a context tessellating shape after
// shape would otherwise allocate and fault in the same blocks again for
// every shape.
//
// Blocks up to kLargestPooledBlock bytes are kept by size class (four
// classes per doubling) on free lists; larger ones, and any beyond
// kMaxKeptBytes kept in all, go straight back to the heap. Not thread-safe:
// one allocator serves the contexts of one thread.
class PooledTessAllocator {
public:
    static constexpr size_t kLargestPooledBlock = size_t(4) << 20;  // bytes, header included
    static constexpr size_t kMaxKeptBytes = size_t(16) << 20;

    PooledTessAllocator();
    // Releases the kept blocks; every block handed out must be back.
    ~PooledTessAllocator();
    PooledTessAllocator(const PooledTessAllocator&) = delete;
    PooledTessAllocator& operator=(const PooledTessAllocator&) = delete;

    // The record for tessNewTess (bucket sizes left at the defaults).
    const tess2::TessAllocator& record() const { return callbacks; }
    // Bytes held on the free lists.
    size_t keptBytes() const { return kept; }

private:
    static constexpr int kClassCount = 4 * 17;  // 64 bytes .. 4 MiB

    static void* allocate(void* self, unsigned int size);
    static void* reallocate(void* self, void* block, unsigned int size);
    static void release(void* self, void* block);

    void* take(unsigned int size);
    void giveBack(void* block);

    void* freeBlocks[kClassCount];  // per class, linked through the block headers
    size_t kept = 0;
    tess2::TessAllocator callbacks;
};
