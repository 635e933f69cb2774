#pragma once
// Contour routing: when several contours are sewn into one colour block the
// needle jumps from the end of one to the start of the next. The routing
// decides the order in which they are sewn and, on each, the vertex where
// the needle enters and the one where it leaves, so that the jumps stay
// short. The stitch generators then walk each contour from its entry to its
// exit.
//
// FindNearestEnterAndExit orders the contours (an exhaustive tour search up
// to kMaxCities contours, a greedy nearest-neighbour order beyond, or none
// when asked) and picks entries and exits by proximity; FindNormalEnterAndExit
// keeps the order and enters every contour at its first vertex.
#include <cstdint>
#include <vector>

#include "engine/design/PESDataParameter.h"
#include "engine/geometry/GUI_Polyline.h"

class GUI_Path;

// One routed contour, in sewing order.
struct NearestBranchingResult {
    int32_t enterIndex = -1;   // vertex where sewing begins
    int32_t exitIndex = -1;    // vertex where sewing ends
    int32_t contourIndex = 0;  // position in the (reordered) contour list
};

// Contours up to this count are ordered by the exhaustive tour search.
constexpr int kMaxCities = 10;

// Reorders `contours` in place unless keepOrder, then appends one result per
// contour in the new order. The running kinds (stroke types 1 to 4) measure
// between vertices, every other kind from a contour's first vertex to the
// nearest point on the edges of the previous one. Contours without vertices
// cannot be entered: they are removed from the list first.
void FindNearestEnterAndExit(std::vector<GUI_Polyline>& contours,
                             std::vector<NearestBranchingResult>& results, PESDataTypes::StrokeType kind,
                             bool keepOrder);

// Appends {0, vertex count, k} for every contour k: the exit is the vertex
// count, which a closed contour wraps to vertex 0 and an open one takes as
// its last vertex.
void FindNormalEnterAndExit(std::vector<GUI_Polyline>& contours,
                            std::vector<NearestBranchingResult>& results);

// Exhaustive search of the closed tour from `start` through the first n
// cities of the cost table (n at most kMaxCities): `order` gets the cheapest
// visiting order of the other cities (the lexicographically first among
// equals) and the tour's cost is returned.
int tsp(int (*table)[kMaxCities], int n, int start, std::vector<int>& order);

// Recursive tour search from city 0: best becomes the least cost of a
// closed tour that uses only non-zero (connected) entries.
void tsp2(int (*table)[kMaxCities], std::vector<bool>& visited, int position, int n, int count, int cost,
          int& best);

// Signed distance along p from vertex a to vertex b, the shorter way round
// on a closed polyline; positive means increasing vertex indices.
float GetPerimeterDistance(const GUI_Polyline& p, int a, int b);

// Walks closed polyline p the shorter way from vertex `from` to vertex `to`
// (both already wrapped), calling step(j, next) for every edge taken.
// Returns the direction walked, +1 or -1; -1 when there is no way to walk
// (the same vertex, or no length between them).
template <class Step>
int EMBWalkShorterWay(const GUI_Polyline& p, int from, int to, Step step) {
    const float d = GetPerimeterDistance(p, from, to);
    if (from == to || d == 0) {
        return -1;
    }
    const int direction = d > 0 ? 1 : -1;
    const int n = static_cast<int>(p.size());
    int j = from;
    for (int edge = 0; edge < n && j != to; ++edge) {
        const int next = p.getWrappedIndex(j + direction);
        step(j, next);
        j = next;
    }
    return direction;
}

// Index of the contour with the largest absolute area; -1 when there is no
// contour or every area is 0 (ties to the earlier contour).
int FindBiggestContourIndex(GUI_Path* path);
int FindBiggestContourIndex(const std::vector<GUI_Polyline>& contours);

// How a stroke generator routes its contours: with the design-wide
// auto-branching switch on, by FindNearestEnterAndExit (the object's stroke
// type as the kind; TrueType text keeps its glyph order), otherwise by
// FindNormalEnterAndExit.
struct EMBStrokeRouting {
    bool autoBranching = false;
    PESDataTypes::StrokeType kind = PESDataTypes::StrokeNone;
    bool keepOrder = false;
};
void EMBRouteStrokeContours(std::vector<GUI_Polyline>& contours, std::vector<NearestBranchingResult>& results,
                            const EMBStrokeRouting& routing);
