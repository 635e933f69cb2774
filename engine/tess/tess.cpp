/*
 * Drives one tessellation run. Contours are added into a pending mesh; tessTesselate projects its
 * vertices onto a plane, runs the sweep to find the interior, and writes either merged polygons or
 * boundary contours into output arrays owned by the context. Failures while adding contours only
 * set a flag, and the run later discards its work. Failures deeper in the run longjmp to a
 * recovery point, whose handler calls discardRun so the next run starts clean. The context also
 * holds the region pool, the sweep state and an optional copy of the computed interior, which
 * tessTesselateKeptInterior can output once more. Expected order: tessNewTess, one or more
 * tessAddContour calls, tessTesselate, then the getters, whose results last until the next output
 * call or tessDeleteTess.
 */
#include "engine/tess/tess.h"

#include <cassert>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/tess/bucketalloc.h"
#include "engine/tess/dict.h"
#include "engine/tess/geom.h"
#include "engine/tess/mesh.h"
#include "engine/tess/priorityq.h"
#include "engine/tess/sweep.h"
#include "engine/tess/tesscontext.h"
#include "engine/tess/triangulate.h"

namespace tess2 {

// Items per pool bucket, used only when the caller's allocator leaves that count at 0.
static constexpr int kDefaultEdgesPerBucket = 512;
static constexpr int kDefaultVerticesPerBucket = 512;
static constexpr int kDefaultFacesPerBucket = 256;
static constexpr int kDefaultDictEntriesPerBucket = 512;
static constexpr int kDefaultRegionsPerBucket = 256;

// Coordinates beyond this magnitude are refused rather than swept into
// garbage (the predicates multiply up to three of them).
static constexpr float kMaxCoordinate = 1e18f;

// The default callbacks ignore the user-data argument; sizes are 32-bit unsigned, which is why
// allocateArray checks the range.
static void* heapAlloc(void*, unsigned int size) { return std::malloc(size); }
static void* heapRealloc(void*, void* block, unsigned int size) { return std::realloc(block, size); }
static void heapFree(void*, void* block) { std::free(block); }

// The system heap with null user data and the remaining fields zero, so tessNewTess fills in every
// default bucket count.
static const TessAllocator defaulAlloc = {
    heapAlloc, heapRealloc, heapFree, nullptr, 0, 0, 0, 0, 0, 0,
};

// Never returns: it jumps to the setjmp in runWithRecovery or keptWithRecovery, so it may only be
// called while one of them is on the stack.
void tessAbandonRun(TessContext* tess) { std::longjmp(tess->recoveryPoint, 1); }

// ---- Allocation helpers ----

// An array of count items of itemSize bytes; null when the size does not fit
// the allocator's 32-bit size or the allocation fails. Empty arrays still
// get a block, so an empty result is not mistaken for a failure.
static void* allocateArray(TessContext* tess, long long count, size_t itemSize) {
    // A negative count can only come from an overflowed caller product, so it is refused.
    if (count < 0) return nullptr;
    uint64_t bytes = static_cast<uint64_t>(count) * itemSize;
    // Detects a wrapped multiply: dividing back must give count again, otherwise the 64-bit
    // product overflowed.
    if (count != 0 && bytes / itemSize != static_cast<uint64_t>(count)) return nullptr;
    // For example, 2^30 ints are 4 GiB, one byte past what an unsigned int size can express, so
    // the request is refused.
    if (bytes > UINT32_MAX) return nullptr;
    // A zero-byte request could legitimately return null; asking for one item keeps null meaning
    // failure only.
    if (bytes == 0) bytes = itemSize;
    return tess->allocator.allocate(tess->allocator.userData, static_cast<unsigned int>(bytes));
}

// Frees the three output arrays and zeroes the counts, so the getters report nothing; a repeated
// call finds null pointers and frees nothing.
static void releaseOutputs(TessContext* tess) {
    TessAllocator& a = tess->allocator;
    if (tess->outVertices) a.release(a.userData, tess->outVertices);
    if (tess->outInputIndices) a.release(a.userData, tess->outInputIndices);
    if (tess->outElements) a.release(a.userData, tess->outElements);
    tess->outVertices = nullptr;
    tess->outInputIndices = nullptr;
    tess->outElements = nullptr;
    tess->outVertexCount = 0;
    tess->outElementCount = 0;
}

// Releases everything a run holds besides the context itself: the sweep
// state, the pending mesh and the outputs. After it the context is ready
// for the next run.
static void discardRun(TessContext* tess) {
    if (tess->dict) {
        // Regions come from the context's pool: give back those still listed.
        for (DictEntry* entry = dictMin(tess->dict); entry != &tess->dict->head; entry = dictSucc(entry)) {
            // Entries with a null key hold no region and are skipped.
            if (entry->key) bucketFree(tess->regionPool, entry->key);
        }
        dictDeleteDict(&tess->allocator, tess->dict);
        tess->dict = nullptr;
    }
    if (tess->eventQueue) {
        pqDeletePriorityQ(&tess->allocator, tess->eventQueue);
        tess->eventQueue = nullptr;
    }
    if (tess->pendingMesh) {
        tessMeshDeleteMesh(&tess->allocator, tess->pendingMesh);
        tess->pendingMesh = nullptr;
    }
    releaseOutputs(tess);
    // Clearing failed and addedCount lets the next tessAddContour start a fresh run with input
    // indices from 0.
    tess->event = nullptr;
    tess->addedCount = 0;
    tess->failed = false;
}

// The kept interior outlives discardRun; it is dropped only here, by the next tessTesselate, or by
// deletion.
static void dropKeptInterior(TessContext* tess) {
    if (tess->keptMesh) tessMeshDeleteMesh(&tess->allocator, tess->keptMesh);
    tess->keptMesh = nullptr;
}

// ---- Context ----

TessContext* tessNewTess(const TessAllocator* allocator) {
    // A null allocator selects the system heap.
    if (!allocator) allocator = &defaulAlloc;
    TessContext* tess =
        static_cast<TessContext*>(allocator->allocate(allocator->userData, sizeof(TessContext)));
    if (!tess) return nullptr;
    // Zeroing makes every pointer null, every flag false and the plane normal (0, 0, 0), which
    // means "compute it".
    std::memset(static_cast<void*>(tess), 0, sizeof(TessContext));
    tess->allocator = *allocator;

    TessAllocator& a = tess->allocator;
    // A count of 0 in the caller's allocator means "use the default".
    if (a.edgesPerBucket == 0) a.edgesPerBucket = kDefaultEdgesPerBucket;
    if (a.verticesPerBucket == 0) a.verticesPerBucket = kDefaultVerticesPerBucket;
    if (a.facesPerBucket == 0) a.facesPerBucket = kDefaultFacesPerBucket;
    if (a.dictEntriesPerBucket == 0) a.dictEntriesPerBucket = kDefaultDictEntriesPerBucket;
    if (a.regionsPerBucket == 0) a.regionsPerBucket = kDefaultRegionsPerBucket;

    // Normal (0, 0, 0), bounds 0, options off and winding rule 0 come from
    // the memset above.
    a.regionsPerBucket = clampItemsPerBucket(a.regionsPerBucket);
    // The region pool belongs to the context and lasts across runs; discardRun returns regions to
    // it.
    tess->regionPool = createBucketAlloc(&tess->allocator, "Regions", sizeof(Region),
                                         static_cast<unsigned int>(a.regionsPerBucket));
    if (!tess->regionPool) {
        // Released through the caller's allocator, the same one that allocated the context.
        allocator->release(allocator->userData, tess);
        return nullptr;
    }
    // No pending mesh, not failed, no outputs: all zero from the memset.
    return tess;
}

void tessDeleteTess(TessContext* tess) {
    if (!tess) return;
    // The context holds the allocator: copy it before releasing anything.
    const TessAllocator allocator = tess->allocator;
    // discardRun runs first because it returns regions to the pool, which is deleted only
    // afterwards.
    discardRun(tess);
    dropKeptInterior(tess);
    if (tess->regionPool) deleteBucketAlloc(tess->regionPool);
    allocator.release(allocator.userData, tess);
}

void tessSetOption(TessContext* tess, int option, int value) {
    // Any value above 0 turns an option on, 0 or a negative value turns it off, and unknown
    // options are ignored.
    switch (option) {
        case OptionDelaunay:
            tess->delaunayOn = value > 0;
            break;
        case OptionReverseContours:
            tess->reverseOn = value > 0;
            break;
        case OptionKeepInterior:
            tess->keepInteriorOn = value > 0;
            break;
        default:
            break;
    }
}

void tessAddContour(TessContext* tess, int size, const void* vertices, int stride, int count) {
    if (tess->failed) return;  // this run already failed; it discards its contours
    // The mesh is created on the first contour of a run; its loopSteps points into the context so
    // mesh loops count toward the run's steps.
    if (!tess->pendingMesh) {
        tess->pendingMesh = tessMeshNewMesh(&tess->allocator);
        if (!tess->pendingMesh) {
            tess->failed = true;
            return;
        }
        tess->pendingMesh->loopSteps = &tess->loopStepsOfRun;
    }
    // Only 2 or 3 floats are read per vertex; with size 2 the z coordinate stays 0.
    if (size < 2) size = 2;
    if (size > 3) size = 3;

    Mesh* mesh = tess->pendingMesh;
    const unsigned char* base = static_cast<const unsigned char*>(vertices);
    MeshEdge* e = nullptr;
    for (int i = 0; i < count; ++i) {
        float coordinates[3] = {0, 0, 0};
        // stride is in bytes and memcpy tolerates unaligned input; vertex i starts at i * stride.
        std::memcpy(coordinates, base + static_cast<ptrdiff_t>(i) * stride,
                    static_cast<size_t>(size) * sizeof(float));
        for (int k = 0; k < size; ++k) {
            // NaN and infinities would break the sweep's orderings.
            if (!(std::fabs(coordinates[k]) <= kMaxCoordinate)) {
                tess->failed = true;
                return;
            }
        }

        if (e == nullptr) {
            // A one-vertex loop: an edge spliced onto itself.
            e = tessMeshMakeEdge(mesh);
            if (!e || !tessMeshSplice(mesh, e, e->Sym)) {
                tess->failed = true;
                return;
            }
        } else {
            // Each further vertex splits the current edge.
            if (!tessMeshSplitEdge(mesh, e)) {
                tess->failed = true;
                return;
            }
            // e moves to the next edge of the loop, whose origin receives this vertex's data
            // below.
            e = e->Lnext;
        }

        e->Org->coordinates[0] = coordinates[0];
        e->Org->coordinates[1] = coordinates[1];
        e->Org->coordinates[2] = coordinates[2];
        // Numbering runs across all contours of a run: contours of 4 and 3 vertices get 0..3 and
        // 4..6.
        e->Org->inputIndex = tess->addedCount++;
        // The half-edge following the contour adds +1 to the region on its left.
        e->winding = tess->reverseOn ? -1 : 1;
        e->Sym->winding = tess->reverseOn ? 1 : -1;
    }
}

// ---- Projection ----

static double Dot(const double* u, const double* v) { return u[0] * v[0] + u[1] * v[1] + u[2] * v[2]; }

// Index of the largest magnitude; ties keep the lower index, e.g. (0, 3, -3) gives 1.
static int LongAxis(const double* v) {
    int i = 0;
    if (std::fabs(v[1]) > std::fabs(v[0])) i = 1;
    if (std::fabs(v[2]) > std::fabs(v[i])) i = 2;
    return i;
}

// Index of the smallest magnitude; ties keep the lower index.
static int ShortAxis(const double* v) {
    int i = 0;
    if (std::fabs(v[1]) < std::fabs(v[0])) i = 1;
    if (std::fabs(v[2]) < std::fabs(v[i])) i = 2;
    return i;
}

static void ComputeNormal(TessContext* tess, double norm[3]) {
    MeshVertex* vHead = &tess->pendingMesh->vertexHead;
    // With no vertices, +z is used.
    if (vHead->next == vHead) {
        norm[0] = norm[1] = 0;
        norm[2] = 1;
        return;
    }

    double maxVal[3], minVal[3];
    MeshVertex* minVert[3];
    MeshVertex* maxVert[3];
    MeshVertex* v = vHead->next;
    // Seeds the extremes from the first vertex, so every axis has a min and a max vertex.
    for (int i = 0; i < 3; ++i) {
        minVal[i] = maxVal[i] = v->coordinates[i];
        minVert[i] = maxVert[i] = v;
    }
    for (v = vHead->next; v != vHead; v = v->next) {
        for (int i = 0; i < 3; ++i) {
            const double c = v->coordinates[i];
            if (c < minVal[i]) {
                minVal[i] = c;
                minVert[i] = v;
            }
            if (c > maxVal[i]) {
                maxVal[i] = c;
                maxVert[i] = v;
            }
        }
    }

    // The axis of largest extent.
    int i = 0;
    // For extents (4, 4, 1) the tie keeps axis 0.
    if (maxVal[1] - minVal[1] > maxVal[0] - minVal[0]) i = 1;
    if (maxVal[2] - minVal[2] > maxVal[i] - minVal[i]) i = 2;
    if (minVal[i] >= maxVal[i]) {
        // All vertices coincide.
        norm[0] = norm[1] = 0;
        norm[2] = 1;
        return;
    }

    // The cross product of largest length between the extreme vertices'
    // difference and any other vertex.
    double maxLen2 = 0;
    MeshVertex* v1 = minVert[i];
    MeshVertex* v2 = maxVert[i];
    // d1 spans the two extreme vertices on the longest axis; each cross product with another
    // vertex's offset measures that vertex's distance from the line.
    double d1[3] = {v1->coordinates[0] - v2->coordinates[0], v1->coordinates[1] - v2->coordinates[1],
                    v1->coordinates[2] - v2->coordinates[2]};
    for (v = vHead->next; v != vHead; v = v->next) {
        const double d2[3] = {v->coordinates[0] - v2->coordinates[0], v->coordinates[1] - v2->coordinates[1],
                              v->coordinates[2] - v2->coordinates[2]};
        const double tNorm[3] = {d1[1] * d2[2] - d1[2] * d2[1], d1[2] * d2[0] - d1[0] * d2[2],
                                 d1[0] * d2[1] - d1[1] * d2[0]};
        const double tLen2 = tNorm[0] * tNorm[0] + tNorm[1] * tNorm[1] + tNorm[2] * tNorm[2];
        if (tLen2 > maxLen2) {
            maxLen2 = tLen2;
            norm[0] = tNorm[0];
            norm[1] = tNorm[1];
            norm[2] = tNorm[2];
        }
    }
    if (maxLen2 <= 0) {
        // All vertices on one line: any normal perpendicular to it.
        norm[0] = norm[1] = norm[2] = 0;
        // A unit vector on the axis where the line moves least; e.g. d1 = (4, 1, 0) gives
        // ShortAxis 2 and the normal (0, 0, 1).
        norm[ShortAxis(d1)] = 1;
    }
}

// Flips t when the contours' summed signed area would be negative.
static void CheckOrientation(TessContext* tess) {
    Mesh* mesh = tess->pendingMesh;
    double area = 0;
    for (MeshFace* f = mesh->faceHead.next; f != &mesh->faceHead; f = f->next) {
        MeshEdge* e = f->anEdge;
        // Only faces whose anEdge has positive winding are summed, i.e. the loops that run along
        // the contours as given.
        if (e->winding <= 0) continue;
        do {
            // Summing (s0 - s1)(t0 + t1) gives twice the signed area; the counterclockwise unit
            // square (0,0), (1,0), (1,1), (0,1) sums to +2.
            area += (e->Org->s - e->Dst()->s) * (e->Org->t + e->Dst()->t);
            e = e->Lnext;
        } while (e != f->anEdge);
    }
    if (area < 0) {
        // Negating both t and tAxis keeps t = coordinates · tAxis true after the flip.
        for (MeshVertex* v = mesh->vertexHead.next; v != &mesh->vertexHead; v = v->next) v->t = -v->t;
        tess->tAxis[0] = -tess->tAxis[0];
        tess->tAxis[1] = -tess->tAxis[1];
        tess->tAxis[2] = -tess->tAxis[2];
    }
}

void tessProjectPolygon(TessContext* tess) {
    double norm[3] = {tess->planeNormal[0], tess->planeNormal[1], tess->planeNormal[2]};
    bool computedNormal = false;
    // A normal given to an earlier tessTesselate stays in planeNormal; a computed one is never
    // stored there.
    if (norm[0] == 0 && norm[1] == 0 && norm[2] == 0) {
        ComputeNormal(tess, norm);
        computedNormal = true;
    }

    // Project onto the coordinate plane perpendicular to the normal's main
    // axis: for 2-D input s and t are exact copies of x and ±y.
    const int i = LongAxis(norm);
    tess->sAxis[i] = 0;
    tess->sAxis[(i + 1) % 3] = 1;
    tess->sAxis[(i + 2) % 3] = 0;
    tess->tAxis[i] = 0;
    tess->tAxis[(i + 1) % 3] = 0;
    tess->tAxis[(i + 2) % 3] = norm[i] > 0 ? 1.0 : -1.0;

    Mesh* mesh = tess->pendingMesh;
    MeshVertex* vHead = &mesh->vertexHead;
    for (MeshVertex* v = vHead->next; v != vHead; v = v->next) {
        v->s = Dot(v->coordinates, tess->sAxis);
        v->t = Dot(v->coordinates, tess->tAxis);
    }
    // Only a computed normal has an arbitrary sign; a caller's normal defines the orientation
    // itself.
    if (computedNormal) CheckOrientation(tess);

    bool first = true;
    // A mesh without vertices leaves the bounds at 0.
    tess->minST[0] = tess->minST[1] = tess->maxST[0] = tess->maxST[1] = 0;
    for (MeshVertex* v = vHead->next; v != vHead; v = v->next) {
        if (first) {
            tess->minST[0] = tess->maxST[0] = v->s;
            tess->minST[1] = tess->maxST[1] = v->t;
            first = false;
        } else {
            if (v->s < tess->minST[0]) tess->minST[0] = v->s;
            if (v->s > tess->maxST[0]) tess->maxST[0] = v->s;
            if (v->t < tess->minST[1]) tess->minST[1] = v->t;
            if (v->t > tess->maxST[1]) tess->maxST[1] = v->t;
        }
    }
}

// ---- Output ----

static int GetNeighbourFace(MeshEdge* edge) {
    // Faces outside the interior and missing faces both report NoIndex; interior faces are
    // numbered before elements are written.
    if (!edge->Rface()) return NoIndex;
    if (!edge->Rface()->isInterior) return NoIndex;
    return edge->Rface()->outputIndex;
}

static void OutputPolymesh(TessContext* tess, Mesh* mesh, int elementType, int polySize, int vertexSize) {
    // Triangles are merged into convex polygons of at most polySize vertices; for polySize 3 the
    // triangles stay as they are.
    if (polySize > 3) {
        if (!tessMeshMergeConvexFaces(mesh, polySize)) {
            tess->failed = true;
            return;
        }
    }

    MeshVertex* vHead = &mesh->vertexHead;
    // Resetting every vertex lets only vertices of interior faces receive output indices.
    for (MeshVertex* v = vHead->next; v != vHead; v = v->next) v->outputIndex = NoIndex;

    long long vertexCount = 0;
    long long faceCount = 0;
    for (MeshFace* f = mesh->faceHead.next; f != &mesh->faceHead; f = f->next) {
        f->outputIndex = NoIndex;
        if (!f->isInterior) continue;
        MeshEdge* edge = f->anEdge;
#ifndef NDEBUG
        int faceVerts = 0;
#endif
        do {
            MeshVertex* v = edge->Org;
            // Numbered on first visit, so a vertex shared by several faces is written once.
            if (v->outputIndex == NoIndex) v->outputIndex = static_cast<int>(vertexCount++);
#ifndef NDEBUG
            ++faceVerts;
#endif
            edge = edge->Lnext;
        } while (edge != f->anEdge);
        assert(faceVerts <= polySize);
        f->outputIndex = static_cast<int>(faceCount++);
    }

    // Connected polygons store polySize vertex indices and then polySize neighbour indices: 6 ints
    // per triangle for polySize 3.
    const long long indicesPerElement = elementType == ElementConnectedPolygons ? 2LL * polySize : polySize;
    // On failure writeOutput sees the flag and discardRun frees whichever arrays were allocated.
    tess->outElements = static_cast<int*>(allocateArray(tess, faceCount * indicesPerElement, sizeof(int)));
    tess->outVertices = static_cast<float*>(allocateArray(tess, vertexCount * vertexSize, sizeof(float)));
    tess->outInputIndices = static_cast<int*>(allocateArray(tess, vertexCount, sizeof(int)));
    if (!tess->outElements || !tess->outVertices || !tess->outInputIndices) {
        tess->failed = true;
        return;
    }
    tess->outElementCount = static_cast<int>(faceCount);
    tess->outVertexCount = static_cast<int>(vertexCount);

    for (MeshVertex* v = vHead->next; v != vHead; v = v->next) {
        if (v->outputIndex == NoIndex) continue;
        float* out = &tess->outVertices[static_cast<size_t>(v->outputIndex) * vertexSize];
        out[0] = static_cast<float>(v->coordinates[0]);
        out[1] = static_cast<float>(v->coordinates[1]);
        if (vertexSize > 2) out[2] = static_cast<float>(v->coordinates[2]);
        tess->outInputIndices[v->outputIndex] = v->inputIndex;
    }

    int* elements = tess->outElements;
    for (MeshFace* f = mesh->faceHead.next; f != &mesh->faceHead; f = f->next) {
        if (!f->isInterior) continue;
        MeshEdge* edge = f->anEdge;
        int faceVerts = 0;
        do {
            *elements++ = edge->Org->outputIndex;
            ++faceVerts;
            edge = edge->Lnext;
        } while (edge != f->anEdge);
        // Short faces are padded: a triangle with polySize 4 becomes [a, b, c, NoIndex].
        for (int i = faceVerts; i < polySize; ++i) *elements++ = NoIndex;

        if (elementType == ElementConnectedPolygons) {
            edge = f->anEdge;
            do {
                *elements++ = GetNeighbourFace(edge);
                edge = edge->Lnext;
            } while (edge != f->anEdge);
            for (int i = faceVerts; i < polySize; ++i) *elements++ = NoIndex;
        }
    }
}

// Each interior face's loop becomes one contour, with its vertices written again for every
// contour; the elements hold [start, count] pairs, e.g. contours of 4 and 3 vertices give [0, 4,
// 4, 3].
static void OutputContours(TessContext* tess, Mesh* mesh, int vertexSize) {
    long long totalVertexCount = 0;
    long long contourCount = 0;
    for (MeshFace* f = mesh->faceHead.next; f != &mesh->faceHead; f = f->next) {
        if (!f->isInterior) continue;
        MeshEdge* edge = f->anEdge;
        do {
            ++totalVertexCount;
            edge = edge->Lnext;
        } while (edge != f->anEdge);
        ++contourCount;
    }

    tess->outElements = static_cast<int*>(allocateArray(tess, contourCount * 2, sizeof(int)));
    tess->outVertices =
        static_cast<float*>(allocateArray(tess, totalVertexCount * vertexSize, sizeof(float)));
    tess->outInputIndices = static_cast<int*>(allocateArray(tess, totalVertexCount, sizeof(int)));
    if (!tess->outElements || !tess->outVertices || !tess->outInputIndices) {
        tess->failed = true;
        return;
    }
    tess->outElementCount = static_cast<int>(contourCount);
    tess->outVertexCount = static_cast<int>(totalVertexCount);

    float* vertices = tess->outVertices;
    int* inputIndices = tess->outInputIndices;
    int* elements = tess->outElements;
    int startVertex = 0;
    for (MeshFace* f = mesh->faceHead.next; f != &mesh->faceHead; f = f->next) {
        if (!f->isInterior) continue;
        int vertexCount = 0;
        MeshEdge* edge = f->anEdge;
        do {
            vertices[0] = static_cast<float>(edge->Org->coordinates[0]);
            vertices[1] = static_cast<float>(edge->Org->coordinates[1]);
            if (vertexSize > 2) vertices[2] = static_cast<float>(edge->Org->coordinates[2]);
            vertices += vertexSize;
            *inputIndices++ = edge->Org->inputIndex;
            ++vertexCount;
            edge = edge->Lnext;
        } while (edge != f->anEdge);
        elements[0] = startVertex;
        elements[1] = vertexCount;
        elements += 2;
        startVertex += vertexCount;
    }
}

// Boundary contours ignore polySize; both polygon types need at least 3.
static bool isValidRequest(int elementType, int polySize) {
    return elementType >= ElementPolygons && elementType <= ElementBoundaryContours &&
           (elementType == ElementBoundaryContours || polySize >= 3);
}

// The output stage of a run, on the pending mesh whose interior is computed:
// boundary contours, or triangles merged up to polySize; the mesh is
// released. Returns 0 when the output could not be written.
static int writeOutput(TessContext* tess, int elementType, int polySize, int vertexSize) {
    Mesh* mesh = tess->pendingMesh;
    bool ok;
    if (elementType == ElementBoundaryContours) {
        // Keep only the edges between interior and exterior.
        ok = tessMeshSetWindingNumber(mesh, 1, true);
    } else {
        ok = tessMeshTessellateInterior(mesh);
        // Delaunay refinement applies only to polygon output.
        if (ok && tess->delaunayOn) tessMeshRefineDelaunay(mesh, &tess->allocator);
    }
    // A mesh failure abandons the run; the recovery handler frees the pending mesh.
    if (!ok) tessAbandonRun(tess);
    assert(tessMeshCheckMesh(mesh));

    if (elementType == ElementBoundaryContours) {
        OutputContours(tess, mesh, vertexSize);
    } else {
        OutputPolymesh(tess, mesh, elementType, polySize, vertexSize);
    }

    // The mesh is gone either way; on failure only the partial output arrays remain for discardRun
    // to free.
    tessMeshDeleteMesh(&tess->allocator, mesh);
    tess->pendingMesh = nullptr;
    if (tess->failed) {
        discardRun(tess);
        return 0;
    }
    return 1;
}

// The work of one run after its recovery point is set.
static int runSteps(TessContext* tess, int elementType, int polySize, int vertexSize) {
    if (tess->failed) {
        // Adding the contours failed: drop what was added.
        discardRun(tess);
        return 0;
    }
    // Nothing was added, so there is nothing to discard; the caller has already released the
    // previous outputs.
    if (!tess->pendingMesh) return 0;  // no contour added

    // Winding rules are accepted in 0..4; an invalid request drops the added contours.
    const bool validRequest =
        tess->windingRuleOfRun >= 0 && tess->windingRuleOfRun <= 4 && isValidRequest(elementType, polySize);
    if (!validRequest) {
        discardRun(tess);
        return 0;
    }

    tessProjectPolygon(tess);
    if (!tessComputeInterior(tess)) tessAbandonRun(tess);
    // A failed copy only means that nothing is kept.
    if (tess->keepInteriorOn) tess->keptMesh = tessMeshCopy(&tess->allocator, tess->pendingMesh);
    return writeOutput(tess, elementType, polySize, vertexSize);
}

// Sets the recovery point; a run abandoned inside returns here, its mesh and
// sweep state are dropped, and the next run starts clean.
static int runWithRecovery(TessContext* tess, int elementType, int polySize, int vertexSize) {
    // A nonzero return means tessAbandonRun jumped here, so the run's partial state is dropped.
    if (setjmp(tess->recoveryPoint) != 0) {
        discardRun(tess);
        return 0;
    }
    return runSteps(tess, elementType, polySize, vertexSize);
}

// For example, 1 becomes 2 and 4 becomes 3.
static int clampVertexSize(int vertexSize) { return vertexSize < 2 ? 2 : vertexSize > 3 ? 3 : vertexSize; }

int tessTesselate(TessContext* tess, int windingRule, int elementType, int polySize, int vertexSize,
                  const float* normal) {
    // The previous outputs and kept interior go first, so a failing run leaves the getters
    // returning null and 0.
    releaseOutputs(tess);
    dropKeptInterior(tess);
    tess->addedCount = 0;  // the next run's contours count from 0
    // A null normal keeps the previous call's normal, or zero, which means computing one.
    if (normal) {
        tess->planeNormal[0] = normal[0];
        tess->planeNormal[1] = normal[1];
        tess->planeNormal[2] = normal[2];
    }
    tess->windingRuleOfRun = windingRule;
    // Step counters restart for each run; the limit set by tessSetStepLimit persists.
    tess->stepsOfRun = 0;
    tess->loopStepsOfRun = 0;
    tess->stepLimitReached = false;
    return runWithRecovery(tess, elementType, polySize, clampVertexSize(vertexSize));
}

// The output stage on the kept interior under a recovery point of its own.
static int keptWithRecovery(TessContext* tess, int elementType, int polySize, int vertexSize) {
    // A fresh setjmp is needed because runWithRecovery's frame has already returned, and jumping
    // into it would be invalid.
    if (setjmp(tess->recoveryPoint) != 0) {
        discardRun(tess);
        return 0;
    }
    return writeOutput(tess, elementType, polySize, vertexSize);
}

int tessTesselateKeptInterior(TessContext* tess, int elementType, int polySize, int vertexSize) {
    // Refused while a new run's contours are pending or their adding failed, so those contours are
    // left untouched.
    if (tess->pendingMesh || tess->failed) return 0;  // contours of the next run are waiting
    releaseOutputs(tess);
    Mesh* kept = tess->keptMesh;
    // The kept mesh is taken out of the context, so it can be output only once.
    tess->keptMesh = nullptr;
    if (!kept) return 0;
    if (!isValidRequest(elementType, polySize)) {
        tessMeshDeleteMesh(&tess->allocator, kept);
        return 0;
    }
    tess->pendingMesh = kept;  // dropped by discardRun should the output fail
    return keptWithRecovery(tess, elementType, polySize, clampVertexSize(vertexSize));
}

// Negative limits become 0.
void tessSetStepLimit(TessContext* tess, long long steps) { tess->stepLimit = steps < 0 ? 0 : steps; }
long long tessGetSteps(TessContext* tess) { return tessStepsOfRun(tess); }
bool tessReachedStepLimit(TessContext* tess) { return tess->stepLimitReached; }
int tessGetVertexCount(TessContext* tess) { return tess->outVertexCount; }
const float* tessGetVertices(TessContext* tess) { return tess->outVertices; }
const int* tessGetVertexIndices(TessContext* tess) { return tess->outInputIndices; }
int tessGetElementCount(TessContext* tess) { return tess->outElementCount; }
const int* tessGetElements(TessContext* tess) { return tess->outElements; }

}  // namespace tess2
