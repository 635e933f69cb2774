#pragma once

// Repair of the sweep's bottom-to-top edge order: endpoints on the wrong
// side of a neighbouring edge are spliced into it, and crossing edges are
// split at a shared new vertex with interpolated coordinates.

namespace tess2 {

struct TessContext;
struct Region;
struct MeshVertex;

// Restores the order around every region marked needsCheck near regUp.
void WalkDirtyRegions(TessContext* tess, Region* regUp);
// Repairs the order at the right (origin) ends; true when it spliced or merged.
bool CheckForRightSplice(TessContext* tess, Region* regUp);
// Repairs the order at the left (destination) ends; true when it spliced.
bool CheckForLeftSplice(TessContext* tess, Region* regUp);
// Handles a crossing of regUp's two edges right of the sweep line; true
// only when it already re-ran the walk itself, so the caller's walk stops.
bool CheckForIntersect(TessContext* tess, Region* regUp);
// Coordinates of a crossing vertex: each edge contributes half, split
// between its ends in inverse proportion to their distance.
void GetIntersectData(MeshVertex* isect, MeshVertex* orgUp, MeshVertex* dstUp, MeshVertex* orgLo,
                      MeshVertex* dstLo);
void VertexWeights(MeshVertex* isect, MeshVertex* org, MeshVertex* dst);

}  // namespace tess2
