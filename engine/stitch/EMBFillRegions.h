#pragma once
// Fill regions of one outline path, as the canvas fills it: every outer
// boundary (a contour at even nesting depth) with the holes directly inside
// it (odd depth), whichever way round each was drawn. Regions come largest
// first, each simplified with tolerance 0.3. Shared by the step, pattern and
// motif fills. Logs "Subpath: %i\n" with the number of sub-paths.
#include <vector>

#include "engine/geometry/GUI_Path.h"

constexpr float kFillRegionSimplifyTolerance = 0.3f;  // design units

// Where one contour sits among the others.
struct EMBContourNesting {
    bool usable = false;  // encloses an area (three vertices or more)
    int depth = 0;        // number of other contours around it
    int parent = -1;      // the smallest contour around it, -1 at depth 0
    float area = 0;       // absolute area
};

// Nesting of every contour among the usable ones (even-odd containment of
// a point on its first edge).
std::vector<EMBContourNesting> EMBNestContours(const std::vector<GUI_Polyline>& contours);

std::vector<GUI_Path> EMBFillRegions(const GUI_Path& path);

// Whether straight stitches stay inside one region (its outline contours,
// even-odd), allowing for the rounding of needle points: the stitch is
// checked every unit along, and a point passes inside the region or within
// a unit of its outline. The outline is filed once in cells, so that a
// check costs about the outline near the stitch and the edges across its
// row, however long the outline. The edges looked at are charged to the
// design budget as outline point tests.
class EMBRegionProbe {
public:
    explicit EMBRegionProbe(const GUI_Path& region);

    bool segmentInside(const guiVec2f& a, const guiVec2f& b) const;

private:
    struct Edge {
        guiVec2f from, to;
        int contour;
        bool sewnAlong;  // an edge of the outline, not only of its containment
    };
    bool passes(const guiVec2f& p) const;
    bool nearOutline(const guiVec2f& p) const;
    // Even-odd containment, as GUI_Polyline::inside answers it contour by contour.
    bool inside(const guiVec2f& p) const;
    int columnOf(float x) const;
    int rowOf(float y) const;

    std::vector<guiRectangle> contourBounds;
    std::vector<Edge> edges;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;  // of every edge
    float originX = 0, originY = 0, cell = 1;
    int columns = 0, rows = 0;
    std::vector<std::vector<int>> cells;  // edges passing through each cell, row by row
    // Per row of cells, the edges whose height spans it (for the crossing
    // count), the farthest right first.
    std::vector<std::vector<int>> bands;
    mutable std::vector<char> parity;  // per contour, during one containment test
    mutable std::vector<int> flipped;
    mutable long long tested = 0;  // edges looked at for one stitch
};

// p, or the nearest point of the region's outline when p lies outside it.
guiVec2f EMBClampToRegion(const GUI_Path& region, const guiVec2f& p);
