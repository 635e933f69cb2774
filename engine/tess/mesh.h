#pragma once

// Half-edge mesh of the tessellator: vertices, half-edges allocated in pairs
// and faces standing for loops of half-edges. All lists are circular and
// doubly linked through dummy heads; every element comes from an item pool.

namespace tess2 {

struct TessAllocator;
struct BucketPool;
struct Region;
struct MeshEdge;

struct MeshVertex {
    MeshVertex* next;  // circular vertex list
    MeshVertex* prev;
    MeshEdge* anEdge;       // some half-edge with this origin
    double coordinates[3];  // as added (from float input); weighted at crossings
    double s, t;            // projection onto the sweep plane
    int queueHandle;        // handle in the event queue
    int outputIndex;        // number given at output time, NoIndex otherwise
    int inputIndex;         // running number of the input vertex, NoIndex at crossings
};

struct MeshFace {
    MeshFace* next;  // circular face list
    MeshFace* prev;
    MeshEdge* anEdge;  // some half-edge whose left face this is
    int outputIndex;   // number given at output time, NoIndex otherwise
    unsigned char isInterior;
};

struct MeshEdge {
    MeshEdge* next;   // first half: next pair; second half: second half of the previous pair
    MeshEdge* Sym;    // the other half of the pair
    MeshEdge* Onext;  // next half-edge counter-clockwise around the origin
    MeshEdge* Lnext;  // next half-edge counter-clockwise around the left face
    MeshVertex* Org;
    MeshFace* Lface;
    Region* sweepRegion;  // the sweep region whose upper edge this is, if any
    int winding;          // winding change from the right face to the left face
    int queued;           // work-stack mark of the Delaunay refinement

    MeshVertex*& Dst() { return Sym->Org; }
    MeshFace*& Rface() { return Sym->Lface; }
    MeshEdge* Oprev() const { return Sym->Lnext; }
    MeshEdge* leftPrev() const { return Onext->Sym; }
    MeshEdge* rightPrev() const { return Sym->Onext; }
    MeshEdge* dstNext() const { return Sym->Onext->Sym; }
};

// The two halves of an edge, allocated together.
struct EdgePair {
    MeshEdge e;
    MeshEdge eSym;
};

struct Mesh {
    MeshVertex vertexHead;  // dummy; anEdge none
    MeshFace faceHead;      // dummy; anEdge none, not interior
    MeshEdge edgeHead;      // dummy pair with no origins and no faces
    MeshEdge eHeadSym;
    BucketPool* edgePool;    // "Mesh Edges", one item per edge pair
    BucketPool* vertexPool;  // "Mesh Vertices"
    BucketPool* facePool;    // "Mesh Faces"
    long long* loopSteps;    // where its splits and joins count the face-loop edges they walk, or null
};

Mesh* tessMeshNewMesh(TessAllocator* allocator);
void tessMeshDeleteMesh(TessAllocator* allocator, Mesh* mesh);
// A copy of the mesh with its vertex, face and edge lists in the same order
// and every field alike, so that any later step gives the same result on
// either; sweep regions are not copied (none are linked after a sweep).
// Null when an allocation fails.
Mesh* tessMeshCopy(TessAllocator* allocator, Mesh* source);
// Moves all of mesh2's elements into mesh1 and releases mesh2.
Mesh* tessMeshUnion(TessAllocator* allocator, Mesh* mesh1, Mesh* mesh2);

// Each returns the new half-edge or true; null/false when a pool is empty
// (the mesh may then be partly changed and must be discarded).
MeshEdge* tessMeshMakeEdge(Mesh* mesh);
bool tessMeshSplice(Mesh* mesh, MeshEdge* eOrg, MeshEdge* eDst);
bool tessMeshDelete(Mesh* mesh, MeshEdge* eDel);
MeshEdge* tessMeshAddEdgeVertex(Mesh* mesh, MeshEdge* eOrg);
MeshEdge* tessMeshSplitEdge(Mesh* mesh, MeshEdge* eOrg);
MeshEdge* tessMeshConnect(Mesh* mesh, MeshEdge* eOrg, MeshEdge* eDst);
void tessMeshZapFace(Mesh* mesh, MeshFace* face);
bool tessMeshMergeConvexFaces(Mesh* mesh, int maxVertices);
int CountFaceVerts(MeshFace* face);
// Turns an edge between two interior triangles to join their opposite vertices.
void tessMeshFlipEdge(Mesh* mesh, MeshEdge* edge);

// Keeps windings only on edges between interior and exterior: value when
// the left face is interior, -value otherwise; other edges get 0 or, with
// keepOnlyBoundary, are deleted. False when a deletion fails.
bool tessMeshSetWindingNumber(Mesh* mesh, int value, bool keepOnlyBoundary);
// Removes every exterior face.
void tessMeshDiscardExterior(Mesh* mesh);

// True when every invariant of the mesh holds (lists, rings, loops, pairs).
bool tessMeshCheckMesh(Mesh* mesh);

}  // namespace tess2
