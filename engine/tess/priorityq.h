#pragma once

// Event queue of the sweep: the vertices known before the sweep are sorted
// once, and only vertices made at crossings go through a heap. Handles stay
// valid while their key is queued: negative for the sorted part, positive for
// the heap.

namespace tess2 {

struct TessAllocator;
struct MeshVertex;

typedef bool (*EventOrder)(const MeshVertex* u, const MeshVertex* v);

// Returned when an insertion could not grow the storage.
constexpr int INV_HANDLE = 0x0fffffff;

struct EventHandleEntry {
    MeshVertex* key;  // none when the handle is free
    int node;         // heap position; for a free handle, the next free handle
};

// 1-based min-heap in VertLeq order.
struct EventHeap {
    int* nodes;                 // max + 1 entries: the handle at each position
    EventHandleEntry* handles;  // max + 1 entries
    int size;
    int max;
    int freeList;  // first free handle, 0 when none
    bool initialised;
    EventOrder orderFunction;
};

struct EventQueue {
    EventHeap* heap;      // keys inserted after pqInit
    MeshVertex** keys;    // keys inserted before pqInit; deleted ones become none
    MeshVertex*** order;  // pointers into keys, smallest key last
    int size;
    int max;
    bool initialised;
    EventOrder orderFunction;  // tesvertLeq; comparisons call VertLeq directly
};

EventQueue* pqNewPriorityQ(TessAllocator* allocator, int capacity, EventOrder order);
void pqDeletePriorityQ(TessAllocator* allocator, EventQueue* queue);
bool pqInit(TessAllocator* allocator, EventQueue* queue);
int pqInsert(TessAllocator* allocator, EventQueue* queue, MeshVertex* key);
MeshVertex* pqExtractMin(EventQueue* queue);
MeshVertex* pqMinimum(EventQueue* queue);
void pqDelete(EventQueue* queue, int handle);
bool pqIsEmpty(EventQueue* queue);

EventHeap* pqHeapNewPriorityQ(TessAllocator* allocator, int capacity, EventOrder order);
void pqHeapDeletePriorityQ(TessAllocator* allocator, EventHeap* heap);
void pqHeapInit(EventHeap* heap);
int pqHeapInsert(TessAllocator* allocator, EventHeap* heap, MeshVertex* key);
MeshVertex* pqHeapExtractMin(EventHeap* heap);
inline MeshVertex* pqHeapMinimum(EventHeap* heap) { return heap->handles[heap->nodes[1]].key; }
inline bool pqHeapIsEmpty(EventHeap* heap) { return heap->size == 0; }
void pqHeapDelete(EventHeap* heap, int handle);

}  // namespace tess2
