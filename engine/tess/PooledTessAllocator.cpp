/*
 * Serves the tessellator's allocation callbacks from free lists kept per size class, so that run
 * after run reuses blocks instead of going back to malloc. Every block carries a 16-byte header
 * just before the pointer handed out. take picks a class for the block, or uses plain malloc above
 * kLargestPooledBlock. giveBack keeps a block on its class's list unless that would push the kept
 * total past kMaxKeptBytes. Reallocating a non-null block takes a new block, copies into it and
 * gives the old one back. Kept blocks are poisoned under AddressSanitizer, and the destructor
 * frees them.
 */
#include "engine/tess/PooledTessAllocator.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define MARUVEL_POISON(address, size) ASAN_POISON_MEMORY_REGION(address, size)
#define MARUVEL_UNPOISON(address, size) ASAN_UNPOISON_MEMORY_REGION(address, size)
#else
#define MARUVEL_POISON(address, size) ((void)(address), (void)(size))
#define MARUVEL_UNPOISON(address, size) ((void)(address), (void)(size))
#endif

namespace {

// In front of every block: its size class (or kUnpooled), the size asked
// for (what a reallocation copies), and the free-list link while kept.
// Sixteen bytes, so the caller's part keeps malloc's alignment.
struct BlockHeader {
    uint32_t sizeClass;
    uint32_t requested;
    BlockHeader* nextFree;
};
static_assert(sizeof(BlockHeader) == 16, "the header keeps malloc's 16-byte alignment");

// Marks blocks from plain malloc, which giveBack frees directly instead of keeping.
constexpr uint32_t kUnpooled = UINT32_MAX;
constexpr size_t kSmallestClass = 64;  // bytes, header included

// Classes run 64, 80, 96, 112, 128, 160, ...: four steps per doubling, so a
// block wastes at most a fifth of itself.
size_t classBytes(int sizeClass) {
    // For example, class 5 has octave 1 and base 128, which gives 128 + 32 = 160 bytes.
    const int octave = sizeClass / 4;
    const size_t base = kSmallestClass << octave;
    return base + (base / 4) * static_cast<size_t>(sizeClass % 4);
}

// The smallest class holding bytes (header included).
int classFor(size_t bytes) {
    // For 100 bytes the octave stays 0 with base 64 and step 16, giving steps = (36 + 15) / 16 =
    // 3. That is class 3, which holds 112 bytes. Any size up to 64 gives class 0.
    int octave = 0;
    while ((kSmallestClass << (octave + 1)) < bytes) ++octave;
    const size_t base = kSmallestClass << octave;
    if (bytes <= base) return 4 * octave;
    const size_t step = base / 4;
    const int steps = static_cast<int>((bytes - base + step - 1) / step);  // 1..4
    return 4 * octave + steps;
}

BlockHeader* headerOf(void* block) { return static_cast<BlockHeader*>(block) - 1; }

}  // namespace

PooledTessAllocator::PooledTessAllocator() : freeBlocks(), callbacks() {
    callbacks.allocate = allocate;
    callbacks.reallocate = reallocate;
    callbacks.release = release;
    // The static trampolines receive this object through userData.
    callbacks.userData = this;
}

// Only kept blocks are freed here, since blocks still handed out are not listed anywhere.
PooledTessAllocator::~PooledTessAllocator() {
    for (void*& head : freeBlocks) {
        BlockHeader* header = static_cast<BlockHeader*>(head);
        while (header) {
            BlockHeader* next = header->nextFree;
            std::free(header);
            header = next;
        }
        head = nullptr;
    }
    kept = 0;
}

void* PooledTessAllocator::take(unsigned int size) {
    // The header counts toward the class, so a request for 48 bytes takes exactly one 64-byte
    // class-0 block.
    const size_t bytes = sizeof(BlockHeader) + size;
    if (bytes > kLargestPooledBlock) {
        BlockHeader* header = static_cast<BlockHeader*>(std::malloc(bytes));
        if (!header) return nullptr;
        header->sizeClass = kUnpooled;
        header->requested = size;
        header->nextFree = nullptr;
        return header + 1;
    }
    const int sizeClass = classFor(bytes);
    BlockHeader* header = static_cast<BlockHeader*>(freeBlocks[sizeClass]);
    if (header) {
        freeBlocks[sizeClass] = header->nextFree;
        kept -= classBytes(sizeClass);
        // Only the requested bytes are unpoisoned, so the slack up to the class size stays off
        // limits.
        MARUVEL_UNPOISON(header + 1, size);
    } else {
        header = static_cast<BlockHeader*>(std::malloc(classBytes(sizeClass)));
        if (!header) return nullptr;
    }
    header->sizeClass = static_cast<uint32_t>(sizeClass);
    // The requested size is recorded because a later reallocation copies exactly this many bytes.
    header->requested = size;
    header->nextFree = nullptr;
    return header + 1;
}

void PooledTessAllocator::giveBack(void* block) {
    BlockHeader* header = headerOf(block);
    if (header->sizeClass == kUnpooled) {
        std::free(header);
        return;
    }
    const int sizeClass = static_cast<int>(header->sizeClass);
    const size_t bytes = classBytes(sizeClass);
    // Once the cap would be passed, blocks go back to malloc's heap, so the memory kept between
    // runs stays bounded.
    if (kept + bytes > kMaxKeptBytes) {
        std::free(header);
        return;
    }
    // A kept block is off limits until it is handed out again.
    MARUVEL_POISON(header + 1, bytes - sizeof(BlockHeader));
    header->nextFree = static_cast<BlockHeader*>(freeBlocks[sizeClass]);
    freeBlocks[sizeClass] = header;
    kept += bytes;
}

void* PooledTessAllocator::allocate(void* self, unsigned int size) {
    return static_cast<PooledTessAllocator*>(self)->take(size);
}

void* PooledTessAllocator::reallocate(void* self, void* block, unsigned int size) {
    PooledTessAllocator* pool = static_cast<PooledTessAllocator*>(self);
    if (!block) return pool->take(size);
    // The old size is read before giveBack, which may free the header. A null block makes this
    // call act like allocate.
    const uint32_t oldSize = headerOf(block)->requested;
    void* moved = pool->take(size);
    if (!moved) return nullptr;  // the old block stays valid, as with realloc
    std::memcpy(moved, block, oldSize < size ? oldSize : size);
    pool->giveBack(block);
    return moved;
}

void PooledTessAllocator::release(void* self, void* block) {
    // A null block is ignored, as free ignores one.
    if (block) static_cast<PooledTessAllocator*>(self)->giveBack(block);
}
