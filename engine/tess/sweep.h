#pragma once

// Sweep-line computation of the interior: the contours' edges are split at
// crossings, coinciding vertices merged, and the plane cut into faces that
// are monotone in the sweep direction and marked interior by the winding
// rule. Failures other than the two reported by tessComputeInterior abandon
// the run (tessAbandonRun).

namespace tess2 {

struct TessContext;
struct MeshEdge;
struct MeshVertex;
struct DictEntry;

// The part of the plane between two edges that the sweep line crosses.
struct Region {
    MeshEdge* eUp;         // upper edge, directed right to left
    DictEntry* dictEntry;  // entry in the edge dictionary
    int windingNumber;
    int isInterior;
    int isSentinel;    // the upper edge is a sentinel edge
    int needsCheck;    // an edge changed: the order here is re-checked
    int fixUpperEdge;  // the upper edge is temporary (winding 0), to be replaced
};

// Returns false when the event queue or the final clean-up cannot allocate.
bool tessComputeInterior(TessContext* tess);

// Region operations shared with the order repair.
Region* RegionBelow(Region* reg);
Region* RegionAbove(Region* reg);
Region* AddRegionBelow(TessContext* tess, Region* regAbove, MeshEdge* eNewUp);
void ComputeWinding(TessContext* tess, Region* reg);
bool IsWindingInside(TessContext* tess, int n);
void FinishRegion(TessContext* tess, Region* reg);
void DeleteRegion(TessContext* tess, Region* reg);
bool FixUpperEdge(TessContext* tess, Region* reg, MeshEdge* newEdge);
Region* TopLeftRegion(TessContext* tess, Region* reg);
Region* TopRightRegion(Region* reg);
MeshEdge* FinishLeftRegions(TessContext* tess, Region* regFirst, Region* regLast);
void AddRightEdges(TessContext* tess, Region* regUp, MeshEdge* eFirst, MeshEdge* eLast, MeshEdge* eTopLeft,
                   bool cleanUp);
void SweepEvent(TessContext* tess, MeshVertex* vEvent);
void SpliceMergeVertices(TessContext* tess, MeshEdge* e1, MeshEdge* e2);
// Adds eSrc's windings to eDst's (both halves).
void AddWinding(MeshEdge* eDst, MeshEdge* eSrc);

}  // namespace tess2
