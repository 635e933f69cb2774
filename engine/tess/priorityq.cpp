#include "engine/tess/priorityq.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#include "engine/tess/geom.h"
#include "engine/tess/tess.h"

namespace tess2 {

// Bytes for count items of itemSize, or 0 when that overflows the 32-bit
// size of the allocator callbacks.
static unsigned int arrayBytes(int64_t count, size_t itemSize) {
    if (count < 0) return 0;
    const uint64_t bytes = static_cast<uint64_t>(count) * itemSize;
    if (bytes == 0 || bytes > UINT32_MAX) return 0;
    return static_cast<unsigned int>(bytes);
}

static void* allocateArray(TessAllocator* allocator, int64_t count, size_t itemSize) {
    const unsigned int bytes = arrayBytes(count, itemSize);
    if (bytes == 0) return nullptr;
    return allocator->allocate(allocator->userData, bytes);
}

static void* reallocateArray(TessAllocator* allocator, void* block, int64_t count, size_t itemSize) {
    const unsigned int bytes = arrayBytes(count, itemSize);
    if (bytes == 0 || !allocator->reallocate) return nullptr;
    return allocator->reallocate(allocator->userData, block, bytes);
}

// ---- Heap ----

static void FloatDown(EventHeap* heap, int curr) {
    int* n = heap->nodes;
    EventHandleEntry* h = heap->handles;
    const int hCurr = n[curr];
    for (;;) {
        int child = curr << 1;
        // Ties go to the right child.
        if (child < heap->size && VertLeq(h[n[child + 1]].key, h[n[child]].key)) ++child;
        assert(child <= heap->max);
        if (child > heap->size || VertLeq(h[hCurr].key, h[n[child]].key)) {
            n[curr] = hCurr;
            h[hCurr].node = curr;
            break;
        }
        const int hChild = n[child];
        n[curr] = hChild;
        h[hChild].node = curr;
        curr = child;
    }
}

static void FloatUp(EventHeap* heap, int curr) {
    int* n = heap->nodes;
    EventHandleEntry* h = heap->handles;
    const int hCurr = n[curr];
    for (;;) {
        const int parent = curr >> 1;
        if (parent == 0 || VertLeq(h[n[parent]].key, h[hCurr].key)) {
            n[curr] = hCurr;
            h[hCurr].node = curr;
            break;
        }
        const int hParent = n[parent];
        n[curr] = hParent;
        h[hParent].node = curr;
        curr = parent;
    }
}

EventHeap* pqHeapNewPriorityQ(TessAllocator* allocator, int capacity, EventOrder order) {
    EventHeap* heap = static_cast<EventHeap*>(allocator->allocate(allocator->userData, sizeof(EventHeap)));
    if (!heap) return nullptr;
    if (capacity < 1) capacity = 1;
    heap->size = 0;
    heap->max = capacity;
    heap->nodes = static_cast<int*>(allocateArray(allocator, int64_t(capacity) + 1, sizeof(int)));
    if (!heap->nodes) {
        allocator->release(allocator->userData, heap);
        return nullptr;
    }
    heap->handles = static_cast<EventHandleEntry*>(
        allocateArray(allocator, int64_t(capacity) + 1, sizeof(EventHandleEntry)));
    if (!heap->handles) {
        allocator->release(allocator->userData, heap->nodes);
        allocator->release(allocator->userData, heap);
        return nullptr;
    }
    heap->initialised = false;
    heap->freeList = 0;
    heap->orderFunction = order;
    // So that the minimum of an empty heap is none.
    heap->nodes[0] = 0;
    heap->nodes[1] = 1;
    heap->handles[0].key = nullptr;
    heap->handles[0].node = 0;
    heap->handles[1].key = nullptr;
    heap->handles[1].node = 0;
    return heap;
}

void pqHeapDeletePriorityQ(TessAllocator* allocator, EventHeap* heap) {
    allocator->release(allocator->userData, heap->handles);
    allocator->release(allocator->userData, heap->nodes);
    allocator->release(allocator->userData, heap);
}

void pqHeapInit(EventHeap* heap) {
    for (int i = heap->size; i >= 1; --i) FloatDown(heap, i);
    heap->initialised = true;
}

int pqHeapInsert(TessAllocator* allocator, EventHeap* heap, MeshVertex* key) {
    const int curr = heap->size + 1;
    if (int64_t(curr) * 2 > heap->max) {
        // Double the storage; on failure the heap stays as it was.
        const int64_t newMax = int64_t(heap->max) * 2;
        if (newMax >= INV_HANDLE) return INV_HANDLE;
        int* nodes = static_cast<int*>(reallocateArray(allocator, heap->nodes, newMax + 1, sizeof(int)));
        if (!nodes) return INV_HANDLE;
        heap->nodes = nodes;
        EventHandleEntry* handles = static_cast<EventHandleEntry*>(
            reallocateArray(allocator, heap->handles, newMax + 1, sizeof(EventHandleEntry)));
        if (!handles) return INV_HANDLE;
        heap->handles = handles;
        heap->max = static_cast<int>(newMax);
    }
    heap->size = curr;

    int handle;
    if (heap->freeList == 0) {
        handle = curr;
    } else {
        handle = heap->freeList;
        heap->freeList = heap->handles[handle].node;
    }
    heap->nodes[curr] = handle;
    heap->handles[handle].node = curr;
    heap->handles[handle].key = key;
    if (heap->initialised) FloatUp(heap, curr);
    return handle;
}

MeshVertex* pqHeapExtractMin(EventHeap* heap) {
    int* n = heap->nodes;
    EventHandleEntry* h = heap->handles;
    const int hMin = n[1];
    MeshVertex* min = h[hMin].key;
    if (heap->size > 0) {
        n[1] = n[heap->size];
        h[n[1]].node = 1;
        h[hMin].key = nullptr;
        h[hMin].node = heap->freeList;
        heap->freeList = hMin;
        if (--heap->size > 0) FloatDown(heap, 1);
    }
    return min;
}

void pqHeapDelete(EventHeap* heap, int hCurr) {
    int* n = heap->nodes;
    EventHandleEntry* h = heap->handles;
    assert(hCurr >= 1 && hCurr <= heap->max && h[hCurr].key != nullptr);
    const int curr = h[hCurr].node;
    n[curr] = n[heap->size];
    h[n[curr]].node = curr;
    if (curr <= --heap->size) {
        if (curr <= 1 || VertLeq(h[n[curr >> 1]].key, h[n[curr]].key)) {
            FloatDown(heap, curr);
        } else {
            FloatUp(heap, curr);
        }
    }
    h[hCurr].key = nullptr;
    h[hCurr].node = heap->freeList;
    heap->freeList = hCurr;
}

// ---- Queue ----

EventQueue* pqNewPriorityQ(TessAllocator* allocator, int capacity, EventOrder order) {
    EventQueue* queue =
        static_cast<EventQueue*>(allocator->allocate(allocator->userData, sizeof(EventQueue)));
    if (!queue) return nullptr;
    if (capacity < 1) capacity = 1;
    queue->heap = pqHeapNewPriorityQ(allocator, capacity, order);
    if (!queue->heap) {
        allocator->release(allocator->userData, queue);
        return nullptr;
    }
    queue->keys = static_cast<MeshVertex**>(allocateArray(allocator, capacity, sizeof(MeshVertex*)));
    if (!queue->keys) {
        pqHeapDeletePriorityQ(allocator, queue->heap);
        allocator->release(allocator->userData, queue);
        return nullptr;
    }
    queue->order = nullptr;
    queue->size = 0;
    queue->max = capacity;
    queue->initialised = false;
    queue->orderFunction = order;
    return queue;
}

void pqDeletePriorityQ(TessAllocator* allocator, EventQueue* queue) {
    pqHeapDeletePriorityQ(allocator, queue->heap);
    if (queue->order) allocator->release(allocator->userData, queue->order);
    allocator->release(allocator->userData, queue->keys);
    allocator->release(allocator->userData, queue);
}

// A key as the sort sees it: s then t as one unsigned number that orders
// as VertLeq does, beside the slot it came from, so that a comparison reads
// no vertex and takes no branch.
struct SortEntry {
    unsigned __int128 key;
    MeshVertex** slot;
};

// The bits of value as an unsigned number of the same order. Zeros of
// either sign tie in VertLeq, so -0 is made +0 first; no NaN reaches the
// queue (contours refuse them).
static uint64_t orderedBits(double value) {
    value += 0.0;
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    constexpr uint64_t kSignBit = uint64_t(1) << 63;
    return (bits & kSignBit) ? ~bits : bits | kSignBit;
}

static SortEntry entryOf(MeshVertex** slot) {
    const MeshVertex* key = *slot;
    assert(key->s == key->s && key->t == key->t);
    return SortEntry{(static_cast<unsigned __int128>(orderedBits(key->s)) << 64) | orderedBits(key->t), slot};
}

// Descending order: the greater key first (strictly).
static bool keyGreater(const SortEntry& x, const SortEntry& y) { return x.key > y.key; }
static bool keyLess(const SortEntry& x, const SortEntry& y) { return x.key < y.key; }

// Sorts the entries into descending order. Every step depends on the
// comparisons alone, so keys that tie (same s and t) end up in one fixed
// order, which the sweep's output depends on: where keys tie, this sort
// decides where coinciding vertices go.
static void quicksortDescending(SortEntry* entries, int size) {
    // Randomized quicksort, pending ranges on an explicit stack; the larger
    // side is pushed, so 50 ranges always suffice.
    struct Range {
        int p, r;
    };
    Range stack[50];
    int top = 0;
    uint32_t seed = 2016473283u;
    stack[top++] = Range{0, size - 1};
    while (top > 0) {
        --top;
        int p = stack[top].p;
        int r = stack[top].r;
        while (r > p + 10) {
            seed = seed * 1539415821u + 1u;
            int i = p + static_cast<int>(seed % static_cast<uint32_t>(r - p + 1));
            const SortEntry pivot = entries[i];
            entries[i] = entries[p];
            entries[p] = pivot;
            i = p - 1;
            int j = r + 1;
            do {
                do {
                    ++i;
                } while (keyGreater(entries[i], pivot));
                do {
                    --j;
                } while (keyLess(entries[j], pivot));
                std::swap(entries[i], entries[j]);
            } while (i < j);
            std::swap(entries[i], entries[j]);  // undo the last swap
            if (i - p < r - j) {
                stack[top++] = Range{j + 1, r};
                r = i - 1;
            } else {
                stack[top++] = Range{p, i - 1};
                p = j + 1;
            }
        }
        // Insertion sort of the short range.
        for (int i = p + 1; i <= r; ++i) {
            const SortEntry pivot = entries[i];
            int j = i;
            for (; j > p && keyLess(entries[j - 1], pivot); --j) entries[j] = entries[j - 1];
            entries[j] = pivot;
        }
    }
}

// Sorts the entries into descending order by merging the runs the input
// already has (a contour's vertices come in long monotone stretches), with
// scratch room for size entries and size + 1 run ends. Tied keys end in
// any order; without ties the order is the only descending one, the one
// quicksortDescending gives.
static SortEntry* mergeRunsDescending(SortEntry* entries, SortEntry* scratch, int* runEnds, int size) {
    int runCount = 0;
    for (int start = 0; start < size;) {
        int end = start + 1;
        if (end < size && keyLess(entries[start], entries[end])) {
            while (end < size && keyLess(entries[end - 1], entries[end])) ++end;
            std::reverse(entries + start, entries + end);
        } else {
            while (end < size && !keyLess(entries[end - 1], entries[end])) ++end;
        }
        runEnds[runCount++] = end;
        start = end;
    }
    SortEntry* from = entries;
    SortEntry* to = scratch;
    while (runCount > 1) {
        int merged = 0;
        int start = 0;
        for (int run = 0; run < runCount; run += 2) {
            const int middle = runEnds[run];
            const int end = run + 1 < runCount ? runEnds[run + 1] : middle;
            int a = start, b = middle, out = start;
            while (a < middle && b < end) {
                // Without a branch: which side comes next is a coin toss.
                const bool takeSecond = keyGreater(from[b], from[a]);
                to[out++] = takeSecond ? from[b] : from[a];
                b += takeSecond;
                a += !takeSecond;
            }
            while (a < middle) to[out++] = from[a++];
            while (b < end) to[out++] = from[b++];
            runEnds[merged++] = end;
            start = end;
        }
        runCount = merged;
        std::swap(from, to);
    }
    return from;
}

static bool hasTies(const SortEntry* sorted, int size) {
    for (int i = 1; i < size; ++i) {
        if (sorted[i].key == sorted[i - 1].key) return true;
    }
    return false;
}

bool pqInit(TessAllocator* allocator, EventQueue* queue) {
    const int size = queue->size;
    // One more entry than needed, so that an empty queue still allocates.
    queue->order =
        static_cast<MeshVertex***>(allocateArray(allocator, int64_t(size) + 1, sizeof(MeshVertex**)));
    SortEntry* entries =
        static_cast<SortEntry*>(allocateArray(allocator, 2 * int64_t(size) + 1, sizeof(SortEntry)));
    int* runEnds = static_cast<int*>(allocateArray(allocator, int64_t(size) + 1, sizeof(int)));
    if (!queue->order || !entries || !runEnds) {
        if (queue->order) allocator->release(allocator->userData, queue->order);
        if (entries) allocator->release(allocator->userData, entries);
        if (runEnds) allocator->release(allocator->userData, runEnds);
        queue->order = nullptr;
        return false;
    }
    for (int i = 0; i < size; ++i) entries[i] = entryOf(&queue->keys[i]);
    const SortEntry* sorted = mergeRunsDescending(entries, entries + size, runEnds, size);
    if (hasTies(sorted, size)) {
        // Tied keys in the order the queue has always given them.
        for (int i = 0; i < size; ++i) entries[i] = entryOf(&queue->keys[i]);
        quicksortDescending(entries, size);
        sorted = entries;
    }
    MeshVertex*** order = queue->order;
    for (int i = 0; i < size; ++i) order[i] = sorted[i].slot;
    allocator->release(allocator->userData, runEnds);
    allocator->release(allocator->userData, entries);
    queue->max = size;
    queue->initialised = true;
    pqHeapInit(queue->heap);
#ifndef NDEBUG
    for (int i = 1; i < size; ++i) assert(VertLeq(*order[i], *order[i - 1]));
#endif
    return true;
}

int pqInsert(TessAllocator* allocator, EventQueue* queue, MeshVertex* key) {
    if (queue->initialised) return pqHeapInsert(allocator, queue->heap, key);
    const int curr = queue->size;
    if (curr + 1 >= queue->max) {
        // Double the storage; on failure the queue stays as it was.
        const int64_t newMax = int64_t(queue->max) * 2;
        if (newMax >= INV_HANDLE) return INV_HANDLE;
        MeshVertex** keys =
            static_cast<MeshVertex**>(reallocateArray(allocator, queue->keys, newMax, sizeof(MeshVertex*)));
        if (!keys) return INV_HANDLE;
        queue->keys = keys;
        queue->max = static_cast<int>(newMax);
    }
    queue->size = curr + 1;
    queue->keys[curr] = key;
    return -(curr + 1);
}

// Drops trailing order entries whose keys were deleted.
static void dropDeletedTail(EventQueue* queue) {
    while (queue->size > 0 && *(queue->order[queue->size - 1]) == nullptr) --queue->size;
}

MeshVertex* pqExtractMin(EventQueue* queue) {
    if (queue->size == 0) return pqHeapExtractMin(queue->heap);
    MeshVertex* sortMin = *(queue->order[queue->size - 1]);
    if (!pqHeapIsEmpty(queue->heap)) {
        MeshVertex* heapMin = pqHeapMinimum(queue->heap);
        if (VertLeq(heapMin, sortMin)) return pqHeapExtractMin(queue->heap);
    }
    --queue->size;
    dropDeletedTail(queue);
    return sortMin;
}

MeshVertex* pqMinimum(EventQueue* queue) {
    if (queue->size == 0) return pqHeapMinimum(queue->heap);
    MeshVertex* sortMin = *(queue->order[queue->size - 1]);
    if (!pqHeapIsEmpty(queue->heap)) {
        MeshVertex* heapMin = pqHeapMinimum(queue->heap);
        if (VertLeq(heapMin, sortMin)) return heapMin;
    }
    return sortMin;
}

void pqDelete(EventQueue* queue, int handle) {
    if (handle >= 0) {
        pqHeapDelete(queue->heap, handle);
        return;
    }
    const int index = -(handle + 1);
    assert(index < queue->max && queue->keys[index] != nullptr);
    queue->keys[index] = nullptr;
    if (queue->initialised) dropDeletedTail(queue);
}

bool pqIsEmpty(EventQueue* queue) { return queue->size == 0 && pqHeapIsEmpty(queue->heap); }

}  // namespace tess2
