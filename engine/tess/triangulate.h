#pragma once

// Triangulation of the monotone interior faces left by the sweep, and the
// optional edge flips toward a Delaunay triangulation.

namespace tess2 {

struct Mesh;
struct MeshFace;
struct MeshEdge;
struct TessAllocator;
struct BucketPool;

// Triangulates every interior face; false when a connection fails.
bool tessMeshTessellateInterior(Mesh* mesh);
// Triangulates one monotone face of at least three edges.
bool tessMeshTessellateMonoRegion(Mesh* mesh, MeshFace* face);
// Flips interior diagonals that fail the empty-circle test, at most
// (interior faces)^2 tests.
void tessMeshRefineDelaunay(Mesh* mesh, TessAllocator* allocator);

// Work stack of the refinement, its nodes from the pool "CDT nodes".
struct EdgeStackNode {
    MeshEdge* edge;
    EdgeStackNode* next;
};

struct EdgeStack {
    EdgeStackNode* top;
    BucketPool* nodePool;
};

bool stackInit(EdgeStack* stack, TessAllocator* allocator);
bool stackPush(EdgeStack* stack, MeshEdge* edge);
MeshEdge* stackPop(EdgeStack* stack);
bool stackEmpty(EdgeStack* stack);
void stackDelete(EdgeStack* stack);

}  // namespace tess2
