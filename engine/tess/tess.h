#pragma once

// Polygon tessellator: sweep-line computation of the interior of a set of
// closed contours under a winding rule, delivered as triangles (or convex
// polygons) or as boundary contours.
//
// Input range: finite float coordinates; contours may cross themselves and
// each other, share vertices and edges, and be given in either direction.
// Everything runs on the caller's thread; a context is never shared.

namespace tess2 {

// What tessTesselate writes.
enum TessElementType {
    ElementPolygons = 0,           // polygons of at most polygon-size vertices
    ElementConnectedPolygons = 1,  // polygons followed by their neighbour polygons
    ElementBoundaryContours = 2    // (first vertex, vertex count) pairs
};

// Switches of tessSetOption.
enum TessOption {
    OptionDelaunay = 0,         // flip triangle diagonals toward a Delaunay triangulation
    OptionReverseContours = 1,  // contours count -1 instead of +1 for the region they enclose
    OptionKeepInterior = 2      // a run keeps a copy of the interior it swept for tessTesselateKeptInterior
};

// Index value for "no vertex" / "no polygon" in the outputs.
constexpr int NoIndex = -1;

// Memory callbacks and pool sizes of a context; copied into it at creation.
struct TessAllocator {
    void* (*allocate)(void* userData, unsigned int size);
    // Only the event queue grows by reallocation; without it the queue cannot grow.
    void* (*reallocate)(void* userData, void* block, unsigned int size);
    void (*release)(void* userData, void* block);
    void* userData;

    int edgesPerBucket;        // edge pairs per mesh pool bucket; 0 means 512 (16..4096)
    int verticesPerBucket;     // 0 means 512 (16..4096)
    int facesPerBucket;        // 0 means 256 (16..4096)
    int dictEntriesPerBucket;  // 0 means 512 (16..4096)
    int regionsPerBucket;      // 0 means 256 (16..4096)
    int extraQueueSlots;       // spare event-queue capacity; at least 8 is used
};

struct TessContext;

// A new context using the given allocator record, or malloc/realloc/free
// when none is given. Null when the context cannot be allocated.
TessContext* tessNewTess(const TessAllocator* allocator);

// Releases the context with everything it still holds.
void tessDeleteTess(TessContext* tess);

// Adds one closed contour of count vertices, size (2 or 3) floats each,
// stride bytes apart. An open polyline is closed implicitly.
void tessAddContour(TessContext* tess, int size, const void* vertices, int stride, int count);

// Switches an option on (value > 0) or off.
void tessSetOption(TessContext* tess, int option, int value);

// Tessellates the contours added since the last run under the winding rule
// (numbered as PolyWindingMode, 0..4). normal may be null (computed).
// Returns 1 on success, 0 on failure; a failed run discards its contours and
// leaves the context ready for the next run.
int tessTesselate(TessContext* tess, int windingRule, int elementType, int polySize, int vertexSize,
                  const float* normal);

// Writes another output of the interior that the last run kept (it ran with
// OptionKeepInterior on and its sweep succeeded) without sweeping the
// contours again: the result is the one a run over the same contours with
// these arguments gives. The kept interior is used up, and is dropped
// unused by the next tessTesselate. Returns 1 on success, 0 on failure,
// when no interior is kept, or when contours were added since (they stay
// pending). Replaces the outputs like a run.
int tessTesselateKeptInterior(TessContext* tess, int elementType, int polySize, int vertexSize);

// The most sweep steps (events, crossing tests and face-loop edges walked)
// a run may take; a run that needs more fails. 0 (the start) means no limit.
void tessSetStepLimit(TessContext* tess, long long steps);
// Sweep steps of the last run, and whether it failed for reaching the limit.
long long tessGetSteps(TessContext* tess);
bool tessReachedStepLimit(TessContext* tess);

// Outputs of the last successful run, valid until the next run or deletion.
int tessGetVertexCount(TessContext* tess);
const float* tessGetVertices(TessContext* tess);
const int* tessGetVertexIndices(TessContext* tess);
int tessGetElementCount(TessContext* tess);
const int* tessGetElements(TessContext* tess);

}  // namespace tess2
