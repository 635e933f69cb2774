#pragma once

// The tessellation context record shared by the sweep and the output stage.

#include <csetjmp>

#include "engine/tess/mesh.h"
#include "engine/tess/tess.h"

namespace tess2 {

struct Mesh;
struct MeshVertex;
struct Dict;
struct EventQueue;
struct BucketPool;

struct TessContext {
    Mesh* pendingMesh;      // receives contours; made by the first tessAddContour of a run
    Mesh* keptMesh;         // the last run's swept interior, kept for tessTesselateKeptInterior
    double planeNormal[3];  // (0, 0, 0): computed in each run
    double sAxis[3];        // projection of the current run
    double tAxis[3];
    double minST[2];  // least s and t of the projected vertices
    double maxST[2];  // greatest s and t
    bool delaunayOn;
    bool reverseOn;
    bool keepInteriorOn;
    int windingRuleOfRun;  // numbered as PolyWindingMode

    Dict* dict;  // sweep state of the current run
    EventQueue* eventQueue;
    MeshVertex* event;       // the vertex being swept
    BucketPool* regionPool;  // "Regions", lives with the context

    int addedCount;  // vertices added since the last run

    float* outVertices;  // the interface's float vertices
    int* outInputIndices;
    int outVertexCount;
    int* outElements;
    int outElementCount;

    bool failed;  // an allocation failed while adding contours or writing output
    // Sweep steps (events and crossing tests) of the current run, and the
    // most a run may take before it is abandoned (0: no limit).
    long long stepsOfRun;
    long long loopStepsOfRun;  // face-loop edges the pending mesh walked in this run
    long long stepLimit;
    bool stepLimitReached;  // the last run was abandoned at the limit
    TessAllocator allocator;
    std::jmp_buf recoveryPoint;  // set at the start of a run's work
};

// Projects the pending mesh's vertices onto the sweep plane (s, t) and
// records their bounds; computes the normal when none was given.
void tessProjectPolygon(TessContext* tess);

// Abandons the current run: jumps back to the run's recovery point, which
// discards the run's mesh and sweep state and makes the run report failure.
[[noreturn]] void tessAbandonRun(TessContext* tess);

// One sweep step of the run; abandons the run past the step limit, so that a
// scribble whose edges cross each other millions of times ends in bounded time.
inline long long tessStepsOfRun(const TessContext* tess) { return tess->stepsOfRun + tess->loopStepsOfRun; }
inline void tessCountStep(TessContext* tess) {
    ++tess->stepsOfRun;
    if (tess->stepLimit > 0 && tessStepsOfRun(tess) > tess->stepLimit) {
        tess->stepLimitReached = true;
        tessAbandonRun(tess);
    }
}

}  // namespace tess2
